// The enemy's actions: the roll for its own statuses, then for each action
// a fresh draw between a blow, one of its spells and running away.
#include "core/audio.h"
#include "core/rng.h"
#include "battle/battle.h"
#include "battle/formulas.h"
#include "data/spells.h"

namespace {

// Written into enemySpell when a status spell misses; EnemyActionLines checks for it before the
// spell's own line.
constexpr int kFailed = 100;

BattleState& B() { return gs.battle; }

bool Takes(int chance) { return chance > 0 && percentChance(chance); }

void PickEnemyTarget() {
    BattleState& b = B();
    int side = 0;
    if (TwoMembers()) {
        // 51 of the 100 draws (0..50) prefer member 0 and the rest prefer member 1. A fallen
        // preferred member sends the blow to the other. With one member the side is always 0.
        int r = Rand() % 100;
        if (r <= 50)
            side = Member(0).hp > 0 ? 0 : 1;
        else
            side = Member(1).hp > 0 ? 1 : 0;
    }
    b.enemyTargetSide = side;
    b.enemyTarget = MemberRow(side);
}

// lastDamageToParty keeps the full damage even when HP runs out: 7 HP hit for 10 shows 10 and
// leaves 0.
void Hurt(int damage) {
    BattleState& b = B();
    CharacterRecord& t = Member(b.enemyTargetSide);
    b.lastDamageToParty = damage;
    t.hp = t.hp > damage ? t.hp - damage : 0;
}

void Decide() {
    BattleState& b = B();
    EnemyDef& e = b.enemy;
    b.enemySpell = -1;
    b.enemyCriticalBlow = 0;
    // A spell count above kEnemySpells is capped, so the random index stays inside e.spells.
    int known = e.spellCount > kEnemySpells ? kEnemySpells : e.spellCount;
    int step = EnemyStep::Swing;
    // With odds.enemyPrefersAttack the enemy swings. Otherwise it draws one known spell, and an
    // invalid or unaffordable draw falls back to a swing.
    if (known > 0 && !Takes(b.odds.enemyPrefersAttack)) {
        int spell = e.spells[Rand() % known];
        if (spell >= 0 && spell < kSpellCount && SpellTable[spell].cost <= e.mp) {
            e.mp -= SpellTable[spell].cost;
            b.enemySpell = spell;
            step = EnemyStep::Casts;
        }
    }
    // Whatever it chose, it may run instead (spent MP stays spent).
    if (Takes(b.odds.enemyFlee)) step = EnemyStep::Flees;
    b.enemyStep = step;
}

// Compared by name. Any name other than the first two gives the strongest range, so this is only
// called with the three lightning names.
int SpellPower(const char* name) {
    if (SameText(name, "ギーラ")) return 10 + Rand() % 3;
    if (SameText(name, "ベギーラ")) return 30 + Rand() % 6;
    return 60 + Rand() % 9;
}

void CastOnParty() {
    BattleState& b = B();
    EnemyDef& e = b.enemy;
    const int side = b.enemyTargetSide;
    CharacterRecord& t = Member(side);
    const char* name = SpellTable[b.enemySpell].name;
    // Heals the enemy with a cap at maxHp: 50 of 70 HP plus 25 gives 70.
    auto heal = [&](int amount) {
        e.hp = e.hp + amount > e.maxHp ? e.maxHp : e.hp + amount;
        PlayEffectIfIdle(kSoundHeal);
    };
    // Rolls odds.enemySpellHits instead of a resistance. A miss overwrites enemySpell with
    // kFailed, which the checks below and the message rely on.
    auto status = [&](int index) {
        if (Takes(b.odds.enemySpellHits))
            t.status[index] = 1;
        else
            b.enemySpell = kFailed;
    };
    if (SameText(name, "ホホイミ")) {
        heal(25);
    } else if (SameText(name, "ベホホイミ")) {
        heal(60);
    } else if (SameText(name, "ベホホマ")) {
        heal(999);
    } else if (SameText(name, "ギーラ") || SameText(name, "ベギーラ") || SameText(name, "ベギーラゴン")) {
        int damage = SpellDamage(SpellPower(name));
        // Enemy lightning ignores the member's defence; only defending reduces it.
        if (b.defending[side] == 1) damage = DefendedDamage(damage);
        Hurt(damage);
        StartMemberHit(false);
    } else if (SameText(name, "マヌッサ")) {
        status(kIllusion);
        if (b.enemySpell != kFailed) b.hitRate[side] = 20;
    } else if (SameText(name, "ラーリホ")) {
        status(kAsleep);
    } else if (SameText(name, "マッホトン")) {
        status(kSealed);
    } else if (SameText(name, "ルッカナン")) {
        status(kDefenceDown);
        if (b.enemySpell != kFailed) {
            t.status[kDefenceUp] = 0;
            // Clears a raised defence and sets the side's scale to 0.25, replacing the 2.0 from
            // スクルット.
            b.defenceScale[side] = 0.25f;
        }
    } else if (SameText(name, "ピオリーム")) {
        e.agilityDoubled = 1;
        b.enemyAgilityScale = 2.0f;
    } else if (SameText(name, "スクルット")) {
        e.defenceDoubled = 1;
        e.defenceQuartered = 0;
        b.enemyDefenceScale = 2.0f;
    } else if (SameText(name, "バイキルン")) {
        e.attackDoubled = 1;
        b.enemyAttackScale = 2.0f;
    }
    // "キアッリ" and "ザオーリク" do nothing for an enemy.
}

// Runs one step of the action per call. A step that waits on Confirm returns until the player
// confirms, and Idle marks the action as done.
void RunEnemyStep() {
    BattleState& b = B();
    int& step = b.enemyStep;
    switch (step) {
        case EnemyStep::Decide: Decide(); return;
        case EnemyStep::Swing:
            PlayEffectOnce(kSoundAttack);
            if (!Confirm()) return;
            // The hit chance is enemyHitRate: 90 normally, 20 under the party's マヌッサ. The critical
            // roll is made only for a blow that hits.
            if (b.enemyHitRate <= 0 || !percentChance(b.enemyHitRate))
                step = EnemyStep::Miss;
            else if (Takes(b.odds.enemyCritical))
                step = EnemyStep::Critical;
            else
                step = EnemyStep::Hit;
            return;
        case EnemyStep::Critical:
            PlayEffectOnce(kSoundCritical);
            if (!Confirm()) return;
            b.enemyCriticalBlow = 1;
            step = EnemyStep::Hit;
            return;
        case EnemyStep::Hit:
            StartMemberHit(false);
            step = EnemyStep::Damage;
            return;
        case EnemyStep::Damage: {
            // The target is drawn at the damage step, fresh for each blow.
            PickEnemyTarget();
            const int side = b.enemyTargetSide;
            // A critical blow passes an extra 1.5 to Scaled on top of the enemy's attack scale.
            int attack = b.enemyCriticalBlow == 1 ? Scaled(b.enemy.attack, b.enemyAttackScale, 1.5f)
                                                  : Scaled(b.enemy.attack, b.enemyAttackScale);
            int defence = Scaled(Member(side).defence, b.defenceScale[side]);
            int damage = BlowDamage(attack, defence);
            if (b.defending[side] == 1) damage = DefendedDamage(damage);
            Hurt(damage);
            step = EnemyStep::Damaged;
            return;
        }
        case EnemyStep::Damaged:
            if (!Confirm()) return;
            // Poison can only follow a blow that landed, because Damaged is reached only through
            // Hit.
            if (b.enemy.poisonousAttack == 1 && Takes(b.odds.poisonOnHit)) {
                Member(b.enemyTargetSide).poisoned = 1;
                step = EnemyStep::Poisoned;
            } else {
                step = EnemyStep::Idle;
            }
            return;
        case EnemyStep::Miss:
            PlayEffectOnce(kSoundMiss);
            if (Confirm()) step = EnemyStep::Idle;
            return;
        case EnemyStep::Poisoned:
            if (Confirm()) step = EnemyStep::Idle;
            return;
        case EnemyStep::Flees:
            PlayEffectOnce(kSoundEscape);
            // Fleeing ends the battle at once, with no rewards step.
            if (Confirm()) gs.battleStep = BattleStep::End;
            return;
        case EnemyStep::Casts:
            if (!Confirm()) return;
            StartCastEffect();
            step = EnemyStep::Casting;
            return;
        case EnemyStep::Casting:
            // The target is drawn before the seal check, so a sealed cast still names a member.
            PickEnemyTarget();
            if (b.enemy.sealed == 1) {
                step = EnemyStep::SpellSealed;
                return;
            }
            if (b.enemySpell >= 0 && b.enemySpell < kSpellCount) CastOnParty();
            step = EnemyStep::SpellResult;
            return;
        case EnemyStep::SpellResult:
        case EnemyStep::SpellSealed:
            if (Confirm()) step = EnemyStep::Idle;
            return;
        // Any unexpected step ends the action.
        default: step = EnemyStep::Idle; return;
    }
}

// The action is over: the turn passes, a member may have fallen, and the
// next of the enemy's actions gets ready.
void EndEnemyAction() {
    BattleState& b = B();
    PassTurn();
    FallenMemberRule();
    // Counts the enemy's actions for this turn; at 0 the step rests at Idle.
    --b.enemyActionsLeft;
    b.enemyStep = b.enemyActionsLeft > 0 ? EnemyStep::Decide : EnemyStep::Idle;
}

bool IsNotice(int n) {
    return n == StatusNotice::InIllusion || n == StatusNotice::IllusionOver || n == StatusNotice::Asleep ||
           n == StatusNotice::WokeUp || n == StatusNotice::Sealed || n == StatusNotice::SealOver;
}

}  // namespace

// Mirrors MemberStatusRoll for the enemy with odds.enemyStatusKeep: one status per turn, in the
// order sleep, illusion, seal.
void EnemyStatusRoll() {
    BattleState& b = B();
    EnemyDef& e = b.enemy;
    int& notice = b.enemyStatusStep;
    const int keep = b.odds.enemyStatusKeep;
    notice = StatusNotice::None;
    if (e.asleep == 1) {
        if (Takes(keep)) {
            notice = StatusNotice::Asleep;
        } else {
            notice = StatusNotice::WokeUp;
            e.asleep = 0;
        }
    } else if (e.illusion == 1) {
        if (Takes(keep)) {
            notice = StatusNotice::InIllusion;
        } else {
            notice = StatusNotice::IllusionOver;
            e.illusion = 0;
            // Back to 90, undoing the 20 set by the party's マヌッサ.
            b.enemyHitRate = 90;
        }
    } else if (e.sealed == 1) {
        if (Takes(keep)) {
            notice = StatusNotice::Sealed;
        } else {
            notice = StatusNotice::SealOver;
            e.sealed = 0;
        }
    }
}

// Called once per frame of the enemy's turn. A pending status notice blocks until Confirm, and
// only sleep or waking ends the action there.
void EnemyAction() {
    BattleState& b = B();
    int& notice = b.enemyStatusStep;
    if (IsNotice(notice)) {
        if (Confirm()) {
            bool lost = notice == StatusNotice::Asleep || notice == StatusNotice::WokeUp;
            notice = StatusNotice::None;
            if (lost) EndEnemyAction();
        }
        return;
    }
    // A sleeping enemy, or a battle with surprise set, uses up one action per call without acting.
    if (b.enemy.asleep == 1 || b.surprise == 1) {
        EndEnemyAction();
        return;
    }
    RunEnemyStep();
    // The action ends once its last step has returned to Idle.
    if (b.enemyStep == EnemyStep::Idle) EndEnemyAction();
}

void EnemyActionLines(BattleLines& out) {
    const BattleState& b = gs.battle;
    const char* enemy = EnemyName();
    // Status notices take the place of the action's own lines.
    switch (b.enemyStatusStep) {
        case StatusNotice::InIllusion: Say(out, "%sは幻に包まれている！", enemy); return;
        case StatusNotice::IllusionOver: Say(out, "%sは幻から目覚めた！", enemy); return;
        case StatusNotice::Asleep: Say(out, "%sは眠っている！", enemy); return;
        case StatusNotice::WokeUp: Say(out, "%sは目を覚ました！", enemy); return;
        case StatusNotice::Sealed: Say(out, "%sは魔法を封じられている！", enemy); return;
        case StatusNotice::SealOver: Say(out, "%sはマッホトンの効果が切れた！", enemy); return;
        default: break;
    }
    // Falls back to row 0 while enemyTarget is out of range.
    const char* target = gs.party[b.enemyTarget >= 0 && b.enemyTarget < kPartySize ? b.enemyTarget : 0].name;
    const bool spell = b.enemySpell >= 0 && b.enemySpell < kSpellCount;
    switch (b.enemyStep) {
        case EnemyStep::Swing: Say(out, "%sの攻撃！", enemy); return;
        case EnemyStep::Hit:
        case EnemyStep::Damage:
            if (b.enemyCriticalBlow == 1)
                Say(out, "痛恨の一撃！");
            else
                Say(out, "%sの攻撃！", enemy);
            return;
        case EnemyStep::Critical: Say(out, "痛恨の一撃！"); return;
        case EnemyStep::Damaged: Say(out, "%sは%dポイントのダメージを受けた！", target, b.lastDamageToParty); return;
        case EnemyStep::Miss:
            Say(out, "ミス！");
            Say(out, "%sは攻撃を外してしまった！", enemy);
            return;
        case EnemyStep::Poisoned: Say(out, "%sは毒に犯されてしまった！", target); return;
        case EnemyStep::Flees: Say(out, "%sは逃げてしまった！", enemy); return;
        case EnemyStep::Casts:
        case EnemyStep::Casting:
            if (spell) Say(out, "%sは%sの呪文を唱えた！", enemy, SpellTable[b.enemySpell].name);
            return;
        case EnemyStep::SpellSealed: Say(out, "しかし%sは魔法を封じられている！", enemy); return;
        case EnemyStep::SpellResult: break;
        default: return;
    }
    // A miss is checked before the spell's own line.
    if (b.enemySpell == kFailed) {
        Say(out, "しかし%sには効かなかった！", target);
        return;
    }
    if (!spell) return;
    const char* name = SpellTable[b.enemySpell].name;
    if (SameText(name, "ホホイミ")) {
        // The healing lines print the fixed amounts 25 and 60, not a value kept from CastOnParty.
        Say(out, "%sはＨＰが%dポイント回復した！", enemy, 25);
    } else if (SameText(name, "ベホホイミ")) {
        Say(out, "%sはＨＰが%dポイント回復した！", enemy, 60);
    } else if (SameText(name, "ベホホマ")) {
        Say(out, "%sはＨＰが完全に回復した！", enemy);
    } else if (SameText(name, "ギーラ") || SameText(name, "ベギーラ") || SameText(name, "ベギーラゴン")) {
        Say(out, "%sに%dポイントのダメージを与えた！", target, b.lastDamageToParty);
    } else if (SameText(name, "マヌッサ")) {
        Say(out, "%sは幻に包まれた！", target);
    } else if (SameText(name, "ラーリホ")) {
        Say(out, "%sは眠ってしまった！", target);
    } else if (SameText(name, "マッホトン")) {
        Say(out, "%sの魔法は封じ込められた！", target);
    } else if (SameText(name, "ルッカナン")) {
        Say(out, "%sは守備力が1/4に下がった！", target);
    } else if (SameText(name, "ピオリーム")) {
        Say(out, "%sは素早さが2倍になった！", enemy);
    } else if (SameText(name, "スクルット")) {
        Say(out, "%sは守備力が2倍になった！", enemy);
    } else if (SameText(name, "バイキルン")) {
        Say(out, "%sは攻撃力が2倍になった！", enemy);
    }
}
