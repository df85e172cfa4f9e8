// A member's "呪　文": the choice from the member's list, the cast at the
// member's turn with every battle spell's effect, and the statuses of the
// members: the roll at the start of each turn and the poison damage.
#include "core/audio.h"
#include "core/rng.h"
#include "battle/battle.h"
#include "battle/formulas.h"
#include "data/spells.h"
#include "data/stats.h"
#include "platform/platform.h"
#include "ui/windows.h"

namespace {

// Rows of the spell table. chosenSpell holds an index into SpellTable, and Apply and CastLines
// compare it with these rows, so each value names the table entry at that index.
enum SpellRow {
    kHeal = 0,       // ホホイミ
    kMoreHeal = 1,   // ベホホイミ
    kFullHeal = 2,   // ベホホマ
    kCure = 3,       // キアッリ
    kRevive = 4,     // ザオーリク
    kZap = 5,        // ギーラ
    kMoreZap = 6,    // ベギーラ
    kMostZap = 7,    // ベギーラゴン
    kIllusionSpell = 8,   // マヌッサ
    kSleepSpell = 9,      // ラーリホ
    kSealSpell = 10,      // マッホトン
    kDefenceDownSpell = 11,  // ルッカナン
    kAgilityUpSpell = 12,    // ピオリーム
    kDefenceUpSpell = 13,    // スクルット
    kAttackUpSpell = 14,     // バイキルン
};
// Written over chosenSpell when a status spell does not take. CastLines then shows the no-effect
// line instead of that spell's result line.
constexpr int kFailed = 100;

// Gives the spell id in one of the member's known-spell slots. It gives -1 for an index outside
// 0..kMaxKnownSpells-1, or for a slot whose entry is not a valid SpellTable index. Callers can
// then skip empty slots and index SpellTable without further checks.
int SpellAt(int member, int index) {
    if (index < 0 || index >= kMaxKnownSpells) return -1;
    int spell = Member(member).spells[index];
    return spell >= 0 && spell < kSpellCount ? spell : -1;
}

// The picked member itself, for a revival: no falling back to the caster.
int PickedRow(int member) {
    int row = gs.battle.spellTarget[member];
    // Row 0 or the companion's row is taken even when that member has 0 HP, unlike
    // ResolveAllyTarget, because a revival has to reach a fallen member. Any other stored row
    // gives the caster's own row.
    if (row == 0 || (TwoMembers() && row == gs.companionRow)) return row;
    return MemberRow(member);
}

// Lightning power by the spell's strength: 0 ギーラ, 1 ベギーラ, 2 ベギーラゴン.
int LightningPower(int strength) {
    // Strength 0 adds Rand() % 3 to 10, strength 1 adds Rand() % 6 to 30, and any other value adds
    // Rand() % 9 to 60. The result is the power passed to SpellDamage.
    switch (strength) {
        case 0: return 10 + Rand() % 3;
        case 1: return 30 + Rand() % 6;
        default: return 60 + Rand() % 9;
    }
}

// True only for a positive chance that percentChance then passes, so a resistance or odds value of
// 0 or below never takes.
bool Takes(int chance) { return chance > 0 && percentChance(chance); }

// Carries out the spell at the member's cast. It sets actionTarget before the switch so that
// CastLines names the member the spell landed on. A status spell that fails reports it by
// overwriting chosenSpell with kFailed, not by a return value.
void Apply(int member, int spell) {
    BattleState& b = gs.battle;
    EnemyDef& e = b.enemy;
    // The target is the picked ally if that ally is alive, otherwise the caster; with one member
    // it is always row 0.
    const int row = ResolveAllyTarget(member);
    CharacterRecord& t = gs.party[row];
    const int side = SideOfRow(row);
    b.actionTarget = row;
    switch (spell) {
        case kHeal:
        case kMoreHeal:
        case kFullHeal:
            // The amount is 25, 60 or 999 by spell, and maxHp is passed as the cap. The value
            // RaiseCapped returns is kept in lastHeal, which CastLines prints only for the two
            // smaller heals.
            b.lastHeal = RaiseCapped(t.hp, spell == kHeal ? 25 : spell == kMoreHeal ? 60 : 999, t.maxHp);
            PlayEffectIfIdle(kSoundHeal);
            return;
        case kCure:
            t.poisoned = 0;
            // Clearing the side's poison notice too means damage already marked Due does not land
            // after the cure.
            b.poisonNotice[side] = PoisonNotice::None;
            PlayEffectIfIdle(kSoundHeal);
            return;
        case kRevive: {
            int picked = PickedRow(member);
            CharacterRecord& p = gs.party[picked];
            // Repointed to the picked row, because the revive may target a fallen member that
            // ResolveAllyTarget would have replaced with the caster.
            b.actionTarget = picked;
            // A target with HP left is not revived. The MP was already taken in CastSpell, and
            // reviveFailed chooses the no-effect message.
            if (p.hp > 0) {
                b.reviveFailed = 1;
                return;
            }
            b.reviveFailed = 0;
            RaiseCapped(p.hp, 999, p.maxHp);
            b.downFlag[SideOfRow(picked)] = 2;
            PlayEffectIfIdle(kSoundHeal);
            return;
        }
        case kZap:
        case kMoreZap:
        case kMostZap: {
            // spell - kZap maps the three lightning rows to strengths 0, 1 and 2.
            int power = LightningPower(spell - kZap);
            // The lightning resistance is a percentage with integer division. If SpellDamage gives
            // 40 and the resistance is 50, damage is 40*50/100 = 20. A resistance of 0 gives 0
            // damage, which skips the hit effect and shows the no-effect line.
            int damage = SpellDamage(power) * e.resist[kResistLightning] / 100;
            e.hp -= damage;
            b.lastDamageToEnemy = damage;
            if (damage > 0) StartEnemyHit(false);
            return;
        }
        case kIllusionSpell:
            if (Takes(e.resist[kResistIllusion])) {
                e.illusion = 1;
                // enemyHitRate is the percent chance used by the enemy's Swing step.
                // EnemyStatusRoll sets it back to 90 when the illusion ends.
                b.enemyHitRate = 20;
            } else {
                b.chosenSpell[member] = kFailed;
            }
            return;
        case kSleepSpell:
            if (Takes(e.resist[kResistSleep]))
                e.asleep = 1;
            else
                b.chosenSpell[member] = kFailed;
            return;
        case kSealSpell:
            if (Takes(e.resist[kResistSeal]))
                e.sealed = 1;
            else
                b.chosenSpell[member] = kFailed;
            return;
        case kDefenceDownSpell:
            if (Takes(e.resist[kResistDefenceDown])) {
                // Clearing defenceDoubled as well means a defence raise the enemy cast earlier no
                // longer counts once its defence is quartered.
                b.enemyDefenceScale = 0.25f;
                e.defenceQuartered = 1;
                e.defenceDoubled = 0;
            } else {
                b.chosenSpell[member] = kFailed;
            }
            return;
        case kAgilityUpSpell:
            // These three raises need no roll: they always take and set the side's scale to 2.0.
            t.status[kAgilityUp] = 1;
            b.agilityScale[side] = 2.0f;
            return;
        case kDefenceUpSpell:
            // Clears a lowered defence first, and the 2.0 overwrites the 0.25 set by the enemy's
            // ルッカナン.
            t.status[kDefenceDown] = 0;
            t.status[kDefenceUp] = 1;
            b.defenceScale[side] = 2.0f;
            return;
        case kAttackUpSpell:
            t.status[kAttackUp] = 1;
            b.attackScale[side] = 2.0f;
            return;
        default: return;  // the field spells cannot be chosen in battle
    }
}

// The six status notices that MemberNotices holds the turn on until Confirm. None and any other
// value let the turn go on.
bool IsNotice(int n) {
    return n == StatusNotice::InIllusion || n == StatusNotice::IllusionOver || n == StatusNotice::Asleep ||
           n == StatusNotice::WokeUp || n == StatusNotice::Sealed || n == StatusNotice::SealOver;
}

}  // namespace

// With one member every ally spell lands on row 0. With two, the picked row is kept only if it is
// row 0 or the companion's row and that member is alive. Otherwise it falls back to the caster's
// row, so a heal never lands on a fallen member.
int ResolveAllyTarget(int member) {
    if (!TwoMembers()) return 0;
    int row = gs.battle.spellTarget[member];
    if ((row == 0 || row == gs.companionRow) && gs.party[row].hp > 0) return row;
    return MemberRow(member);
}

// Runs one step of the spell menu per call, driven by spellStep. The step ends at Idle when the
// choice is abandoned, or at Chosen when CastSpell has a spell to cast.
void ChooseSpell(int member) {
    BattleState& b = gs.battle;
    int& step = b.spellStep[member];
    switch (step) {
        case ChoiceListStep::Open:
            ResetCursor(255, 44);
            step = ChoiceListStep::List;
            return;
        case ChoiceListStep::List: {
            // With no known spells, the list only waits for Confirm or Cancel to close it;
            // DrawSpellChoice shows the empty line meanwhile.
            if (Member(member).spellCount <= 0) {
                if (Confirm() || Cancel()) step = ChoiceListStep::Idle;
                return;
            }
            // The cursor index goes through SpellAt, so Confirm on an empty slot gives -1 and does
            // nothing.
            int spell = SpellAt(member, MoveListCursor(10, 44, kMaxKnownSpells));
            if (spell >= 0 && Confirm()) {
                const SpellDef& d = SpellTable[spell];
                b.chosenSpell[member] = spell;
                // Reset so that an earlier pick does not carry over to this spell.
                b.spellTarget[member] = 0;
                // The field-only check comes before the MP check, so a field spell never reports
                // missing MP. MP is only checked here; CastSpell spends it.
                if (d.use == kUseField) {
                    step = SpellStep::FieldOnly;
                } else if (Member(member).mp < d.cost) {
                    step = SpellStep::NoMp;
                } else if (!TwoMembers() || d.target == 1) {
                    step = ChoiceListStep::Chosen;
                } else {
                    // The list cursor is saved in slot 2, and DrawSpellChoice reads its scroll
                    // back from there to keep the list in place during the pick.
                    SaveCursor(2);
                    StartPick();
                    step = ChoiceListStep::AllyPick;
                }
            } else if (Cancel()) {
                step = ChoiceListStep::Idle;
            }
            return;
        }
        // Both error notices go back to the list on Confirm, not out of the menu.
        case SpellStep::NoMp:
        case SpellStep::FieldOnly:
            if (Confirm()) step = ChoiceListStep::List;
            return;
        case ChoiceListStep::AllyPick:
            PickAllyTarget(member, 2, step);
            return;
        default: return;
    }
}

// Runs one step of the member's cast per call. The seal check comes before the MP cost, so a
// sealed caster keeps their MP.
void CastSpell(int member) {
    BattleState& b = gs.battle;
    int& step = b.spellStep[member];
    switch (step) {
        case ChoiceListStep::Chosen:
            StartCastEffect();
            step = SpellStep::Casting;
            return;
        case SpellStep::Casting: {
            if (!Confirm()) return;
            CharacterRecord& caster = Member(member);
            if (caster.status[kSealed] == 1) {
                step = SpellStep::Sealed;
                return;
            }
            int spell = b.chosenSpell[member];
            // MP is taken before Apply, so a status spell that fails or a revive on a living
            // member still costs its MP.
            if (spell >= 0 && spell < kSpellCount) caster.mp -= SpellTable[spell].cost;
            Apply(member, spell);
            step = SpellStep::Result;
            return;
        }
        case SpellStep::Sealed:
        case SpellStep::Result:
            if (!Confirm()) return;
            step = ChoiceListStep::Idle;
            PassTurn();
            return;
        // Any other step, such as Idle after a cancelled choice, ends the turn at once with no
        // cast.
        default:
            step = ChoiceListStep::Idle;
            PassTurn();
            return;
    }
}

// Rolls at most one status per turn, in the order sleep, illusion, seal; any later status waits
// for a later turn. odds.partyStatusKeep is the percent chance that the status stays. The notice
// is reset first so no earlier notice remains.
void MemberStatusRoll(int member) {
    BattleState& b = gs.battle;
    CharacterRecord& c = Member(member);
    int& notice = b.statusNotice[member];
    const int keep = b.odds.partyStatusKeep;
    notice = StatusNotice::None;
    if (c.status[kAsleep] == 1) {
        if (Takes(keep)) {
            notice = StatusNotice::Asleep;
        } else {
            notice = StatusNotice::WokeUp;
            c.status[kAsleep] = 0;
        }
    } else if (c.status[kIllusion] == 1) {
        if (Takes(keep)) {
            notice = StatusNotice::InIllusion;
        } else {
            notice = StatusNotice::IllusionOver;
            c.status[kIllusion] = 0;
            // Back to 90 when the illusion ends, replacing the 20 set by the enemy's マヌッサ.
            b.hitRate[member] = 90;
        }
    } else if (c.status[kSealed] == 1) {
        if (Takes(keep)) {
            notice = StatusNotice::Sealed;
        } else {
            notice = StatusNotice::SealOver;
            c.status[kSealed] = 0;
        }
    }
}

// Returns true while a notice is up, and the caller must hold the member's turn until it returns
// false. Poison is handled before any status notice.
bool MemberNotices(int member) {
    BattleState& b = gs.battle;
    int& poison = b.poisonNotice[member];
    if (poison == PoisonNotice::Due) {
        CharacterRecord& c = Member(member);
        // The loss is 2 HP with a floor of 0: 5 HP becomes 3, and 1 HP becomes 0.
        c.hp = c.hp > 2 ? c.hp - 2 : 0;
        StartMemberHit(true);
        poison = PoisonNotice::Shown;
        return true;
    }
    if (poison == PoisonNotice::Shown) {
        if (Confirm()) {
            poison = PoisonNotice::None;
            // Run after the player has seen the damage, so a member brought to 0 HP by poison
            // falls only then.
            FallenMemberRule();
        }
        return true;
    }
    int& notice = b.statusNotice[member];
    if (!IsNotice(notice)) return false;
    if (Confirm()) {
        // Asleep or just woken: the turn is gone.
        bool over = notice == StatusNotice::Asleep || notice == StatusNotice::WokeUp;
        notice = StatusNotice::None;
        if (over) PassTurn();
    }
    return true;
}

void MemberNoticeLines(int member, BattleLines& out) {
    const BattleState& b = gs.battle;
    const char* name = Member(member).name;
    // The poison line is checked first, in the same order MemberNotices uses, so only one notice
    // line shows at a time.
    if (b.poisonNotice[member] == PoisonNotice::Shown) {
        Say(out, "%sは毒による2ポイントのダメージ！", name);
        return;
    }
    switch (b.statusNotice[member]) {
        case StatusNotice::InIllusion: Say(out, "%sは幻に包まれている！", name); return;
        case StatusNotice::IllusionOver: Say(out, "%sは幻から目覚めた！", name); return;
        case StatusNotice::Asleep: Say(out, "%sは眠っている！", name); return;
        case StatusNotice::WokeUp: Say(out, "%sは目を覚ました！", name); return;
        case StatusNotice::Sealed: Say(out, "%sの魔法は封じられている！", name); return;
        case StatusNotice::SealOver: Say(out, "%sはマッホトンの効果が切れた！", name); return;
        default: return;
    }
}

void SpellChoiceLines(int member, BattleLines& out) {
    switch (gs.battle.spellStep[member]) {
        case SpellStep::NoMp: Say(out, "ＭＰが足りない！"); return;
        case SpellStep::FieldOnly: Say(out, "戦闘中は使用出来ない！"); return;
        default: return;
    }
}

void CastLines(int member, BattleLines& out) {
    const BattleState& b = gs.battle;
    const int spell = b.chosenSpell[member];
    // Falls back to row 0 while actionTarget is out of range; only the Result lines use the target
    // name.
    const char* target = gs.party[b.actionTarget >= 0 && b.actionTarget < kPartySize ? b.actionTarget : 0].name;
    switch (b.spellStep[member]) {
        case ChoiceListStep::Chosen:
        case SpellStep::Casting:
            if (spell >= 0 && spell < kSpellCount)
                Say(out, "%sは%sの呪文を唱えた！", Member(member).name, SpellTable[spell].name);
            return;
        case SpellStep::Sealed: Say(out, "しかし呪文は封じられている！"); return;
        case SpellStep::Result: break;
        default: return;
    }
    // Reached only at Result, after Apply has set chosenSpell, lastHeal, reviveFailed and
    // lastDamageToEnemy.
    switch (spell) {
        case kFailed: Say(out, "しかし%sには効かなかった！", EnemyName()); return;
        case kHeal:
        case kMoreHeal: Say(out, "%sはＨＰが%dポイント回復した！", target, b.lastHeal); return;
        case kFullHeal: Say(out, "%sはＨＰが完全に回復した！", target); return;
        case kCure: Say(out, "%sは毒が消え去った！", target); return;
        case kRevive:
            if (b.reviveFailed == 1)
                Say(out, "しかし効果が無かった！");
            else
                Say(out, "なんと%sは蘇った！", target);
            return;
        case kZap:
        case kMoreZap:
        case kMostZap:
            if (b.lastDamageToEnemy > 0)
                Say(out, "%sに%dポイントのダメージを与えた！", EnemyName(), b.lastDamageToEnemy);
            else
                Say(out, "しかし%sには効かなかった！", EnemyName());
            return;
        case kIllusionSpell: Say(out, "%sは幻に包まれた！", EnemyName()); return;
        case kSleepSpell: Say(out, "%sは眠ってしまった！", EnemyName()); return;
        case kSealSpell: Say(out, "%sの魔法は封じ込められた！", EnemyName()); return;
        case kDefenceDownSpell: Say(out, "%sは守備力が1/4に下がった！", EnemyName()); return;
        case kAgilityUpSpell: Say(out, "%sは素早さが2倍になった！", target); return;
        case kDefenceUpSpell: Say(out, "%sは守備力が2倍になった！", target); return;
        case kAttackUpSpell: Say(out, "%sは攻撃力が2倍になった！", target); return;
        default: return;
    }
}

void DrawSpellChoice(int member) {
    const BattleState& b = gs.battle;
    const int step = b.spellStep[member];
    MessageWindow(32, 246, 200, 222, 0);
    MessageWindow(256, 80, 480, 32, 0);
    const CharacterRecord& c = Member(member);
    if (c.spellCount <= 0) {
        DrawEmptyListLine(kNoSpellLine);
        return;
    }
    // During the ally pick the live cursor belongs to the pick window, so the list scroll is read
    // from the cursor saved in slot 2.
    const int scroll = step == ChoiceListStep::AllyPick ? gs.CursorStack[2].scroll : gs.cursorScroll;
    // Ten rows are drawn, the same count passed to MoveListCursor; empty slots leave a blank row.
    for (int r = 0; r < 10; ++r) {
        int spell = SpellAt(member, scroll + r);
        if (spell < 0) continue;
        DrawString(270, 45 + 20 * r, SpellTable[spell].name, gs.TextColour);
        DrawFormatString(422, 45 + 20 * r, gs.TextColour, "%2d", SpellTable[spell].cost);
    }
    // While browsing, the description follows the cursor; after a choice it stays on the chosen
    // spell.
    int described = step == ChoiceListStep::List ? SpellAt(member, gs.cursorIndex) : b.chosenSpell[member];
    if (described >= 0 && described < kSpellCount) DrawString(90, 264, SpellTable[described].description, gs.TextColour);
    if (step == ChoiceListStep::AllyPick)
        DrawPartyPickWindow();
    else
        DrawCursor();
}
