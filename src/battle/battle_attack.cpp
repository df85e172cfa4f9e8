// A member's "戦　う" and "防  御": hit, critical blow and damage, one blow
// after another for weapons that strike more than once.
#include "core/audio.h"
#include "core/rng.h"
#include "battle/battle.h"
#include "battle/formulas.h"

namespace {

// Sets this member's attack step back to Idle before PassTurn, so the member is not left
// mid-attack when its next turn comes.
void EndTurn(int member) {
    gs.battle.attackStep[member] = AttackStep::Idle;
    PassTurn();
}

}  // namespace

// Moves one member's attack on by one step per call and waits on Confirm at each shown message.
// Swing rolls hit and then critical, and Critical shows its notice. Hit applies the damage once
// the hit effect is over. Miss and Damage swing again while blows remain, or else end the turn.
void MemberAttack(int member) {
    BattleState& b = gs.battle;
    int& step = b.attackStep[member];
    switch (step) {
        case AttackStep::Swing:
            PlayEffectOnce(kSoundAttack);
            if (!Confirm()) return;
            // A hit rate of 0 or less always misses without a roll. The critical roll only happens
            // when partyCritical is above 0.
            if (b.hitRate[member] <= 0 || !percentChance(b.hitRate[member])) {
                step = AttackStep::Miss;
            } else if (b.odds.partyCritical > 0 && percentChance(b.odds.partyCritical)) {
                step = AttackStep::Critical;
            } else {
                StartEnemyHit(false);
                step = AttackStep::Hit;
            }
            return;
        case AttackStep::Critical:
            PlayEffectOnce(kSoundCritical);
            if (!Confirm()) return;
            StartEnemyHit(true);
            step = AttackStep::Hit;
            return;
        case AttackStep::Hit: {
            // The blow lands once the blink is over.
            const CharacterRecord& c = Member(member);
            // A critical blow passes an extra factor of 2.0 to Scaled. The enemy's defence is
            // scaled by its own factor before BlowDamage.
            int attack = b.criticalBlow == 1 ? Scaled(c.attack, b.attackScale[member], 2.0f)
                                             : Scaled(c.attack, b.attackScale[member]);
            int defence = Scaled(b.enemy.defence, b.enemyDefenceScale);
            int damage = BlowDamage(attack, defence);
            // Each landed blow uses up one of attacksLeft. A weapon with several hits therefore
            // swings again from Damage until the blows run out or the enemy hp drops to 0 or
            // below.
            b.enemy.hp -= damage;
            --b.attacksLeft[member];
            b.lastDamageToEnemy = damage;
            step = AttackStep::Damage;
            return;
        }
        case AttackStep::Miss:
            PlayEffectOnce(kSoundMiss);
            if (!Confirm()) return;
            // A miss also uses a blow, so a two-hit weapon that misses once still swings one more
            // time.
            if (--b.attacksLeft[member] > 0)
                step = AttackStep::Swing;
            else
                EndTurn(member);
            return;
        case AttackStep::Damage:
            if (!Confirm()) return;
            if (b.enemy.hp <= 0 || b.attacksLeft[member] <= 0)
                EndTurn(member);
            else
                step = AttackStep::Swing;
            return;
        case AttackStep::Defend:  // defending; the mark itself was set with the command
            if (Confirm()) EndTurn(member);
            return;
        // Any unknown step ends the turn instead of leaving the battle stuck.
        default: EndTurn(member); return;
    }
}

// Fills the message lines for the member's current attack step. Hit repeats the Swing or Critical
// line, so the text stays up during the hit effect.
void AttackLines(int member, BattleLines& out) {
    const BattleState& b = gs.battle;
    const char* name = Member(member).name;
    switch (b.attackStep[member]) {
        case AttackStep::Swing: Say(out, "%sの攻撃！", name); return;
        case AttackStep::Critical: Say(out, "会心の一撃！"); return;
        case AttackStep::Hit:
            if (b.criticalBlow == 1)
                Say(out, "会心の一撃！");
            else
                Say(out, "%sの攻撃！", name);
            return;
        case AttackStep::Miss:
            Say(out, "ミス！");
            Say(out, "%sは攻撃を外してしまった！", name);
            return;
        case AttackStep::Damage: Say(out, "%sに%dポイントのダメージを与えた！", EnemyName(), b.lastDamageToEnemy); return;
        case AttackStep::Defend: Say(out, "%sは防御をしている！", name); return;
        default: return;
    }
}
