// A member's "戦　う" and "防  御": hit, critical blow and damage, one blow
// after another for weapons that strike more than once.
#include "app/audio.h"
#include "app/rng.h"
#include "battle/battle.h"
#include "battle/formulas.h"

namespace {

constexpr int kAttackSound = 11, kMissSound = 13, kCriticalSound = 15;

void EndTurn(int member) {
    gs.battle.attackStep[member] = 0;
    PassTurn();
}

}  // namespace

void MemberAttack(int member) {
    BattleState& b = gs.battle;
    int& step = b.attackStep[member];
    switch (step) {
        case 10:
            PlayEffectOnce(kAttackSound);
            if (!Confirm()) return;
            if (b.hitRate[member] <= 0 || !percentChance(b.hitRate[member])) {
                step = 24;
            } else if (b.odds.partyCritical > 0 && percentChance(b.odds.partyCritical)) {
                step = 14;
            } else {
                StartEnemyHit(false);
                step = 20;
            }
            return;
        case 14:
            PlayEffectOnce(kCriticalSound);
            if (!Confirm()) return;
            StartEnemyHit(true);
            step = 20;
            return;
        case 20: {
            // The blow lands once the blink is over.
            const CharacterRecord& c = Member(member);
            int attack = b.criticalBlow == 1 ? Scaled(c.attack, b.attackScale[member], 2.0f)
                                             : Scaled(c.attack, b.attackScale[member]);
            int defence = Scaled(b.enemy.defence, b.enemyDefenceScale);
            int damage = BlowDamage(attack, defence);
            b.enemy.hp -= damage;
            --b.attacksLeft[member];
            b.lastDamageToEnemy = damage;
            step = 30;
            return;
        }
        case 24:
            PlayEffectOnce(kMissSound);
            if (!Confirm()) return;
            if (--b.attacksLeft[member] > 0)
                step = 10;
            else
                EndTurn(member);
            return;
        case 30:
            if (!Confirm()) return;
            if (b.enemy.hp <= 0 || b.attacksLeft[member] <= 0)
                EndTurn(member);
            else
                step = 10;
            return;
        case 100:  // defending; the mark itself was set with the command
            if (Confirm()) EndTurn(member);
            return;
        default: EndTurn(member); return;
    }
}

void AttackLines(int member, BattleLines& out) {
    const BattleState& b = gs.battle;
    const char* name = Member(member).name;
    switch (b.attackStep[member]) {
        case 10: Say(out, "%sの攻撃！", name); return;
        case 14: Say(out, "会心の一撃！"); return;
        case 20:
            if (b.criticalBlow == 1)
                Say(out, "会心の一撃！");
            else
                Say(out, "%sの攻撃！", name);
            return;
        case 24:
            Say(out, "ミス！");
            Say(out, "%sは攻撃を外してしまった！", name);
            return;
        case 30: Say(out, "%sに%dポイントのダメージを与えた！", EnemyName(), b.lastDamageToEnemy); return;
        case 100: Say(out, "%sは防御をしている！", name); return;
        default: return;
    }
}
