// Casting spells from the command menu: the caster's list, the checks that
// refuse a cast before any MP is paid, the flash, the effect and its line.
#include "app/audio.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/party.h"
#include "data/spells.h"
#include "data/stats.h"
#include "ui/field_menu.h"
#include "world/map_loader.h"
#include "world/movement.h"
#include "world/story_rules.h"
#include "platform/platform.h"
#include "ui/windows.h"

namespace {

enum SpellRow {
    kHeal = 0,      // ホホイミ
    kMoreHeal = 1,  // ベホホイミ
    kFullHeal = 2,  // ベホホマ
    kCure = 3,      // キアッリ
    kRevive = 4,    // ザオーリク
    kWarp = 15,     // ルルーラ
    kEscape = 16,   // リレミット
    kRepel = 17,    // ヘトロス
    kFloat = 18,    // トラマッナ
};

constexpr int kHealEffect = 24;

CharacterRecord& Caster() { return gs.party[ValidRow(gs.ActorRow) ? gs.ActorRow : 0]; }

int SpellAt(int index) {
    if (index < 0 || index >= kMaxKnownSpells) return -1;
    int spell = Caster().spells[index];
    return spell >= 0 && spell < kSpellCount ? spell : -1;
}

void WithFlash(int state) {
    gs.transitionState = 40;
    gs.transitionKind = 0;
    gs.fieldSpellState = state;
}

void TargetCheck() {
    if (!ValidRow(gs.TargetRow)) {
        gs.fieldSpellState = 10;
        return;
    }
    const CharacterRecord& t = gs.party[gs.TargetRow];
    switch (gs.SelectedSpell) {
        case kCure:
            if (t.hp <= 0)
                gs.fieldSpellState = 80;
            else if (t.poisoned == 1)
                WithFlash(30);
            else
                gs.fieldSpellState = 100;
            return;
        case kRevive:
            if (t.hp > 0)
                gs.fieldSpellState = 90;
            else
                WithFlash(30);
            return;
        default:
            if (t.hp <= 0)
                gs.fieldSpellState = 80;
            else
                WithFlash(30);
            return;
    }
}

void Choose(int spell) {
    SaveCursor(2);
    gs.SelectedSpell = spell;
    const SpellDef& d = SpellTable[spell];
    if (Caster().mp < d.cost) {
        gs.fieldSpellState = 60;
    } else if (d.use == kUseBattle) {
        gs.fieldSpellState = 50;
    } else if (d.target == 1) {
        switch (spell) {
            case kWarp: OpenWarpPick(70, gs.fieldSpellState); break;
            case kEscape:
                if (InDungeon())
                    WithFlash(30);
                else
                    gs.fieldSpellState = 70;
                break;
            default: WithFlash(30); break;
        }
    } else if (StartAllyPick(gs.fieldSpellState)) {
        TargetCheck();
    }
}

void LeaveList() {
    RestoreCursor(1);
    gs.ActorRow = -1;
    gs.PickState = 10;
    gs.warpState = 0;
    gs.fieldSpellState = 0;
    if (gs.partyMode < 2) {
        RestoreCursor(0);
        gs.menuState = 10;
    } else {
        gs.menuState = 30;
    }
}

void Cast() {
    CharacterRecord& caster = Caster();
    caster.mp -= SpellTable[gs.SelectedSpell].cost;
    CharacterRecord& t = gs.party[ValidRow(gs.TargetRow) ? gs.TargetRow : 0];
    switch (gs.SelectedSpell) {
        case kHeal:
            gs.HealAmount = RaiseCapped(t.hp, 25, t.maxHp);
            PlayEffectIfIdle(kHealEffect);
            break;
        case kMoreHeal:
            gs.HealAmount = RaiseCapped(t.hp, 60, t.maxHp);
            PlayEffectIfIdle(kHealEffect);
            break;
        case kFullHeal:
            RaiseCapped(t.hp, 999, t.maxHp);
            PlayEffectIfIdle(kHealEffect);
            break;
        case kCure:
            t.poisoned = 0;
            PlayEffectIfIdle(kHealEffect);
            break;
        case kRevive:
            RaiseCapped(t.hp, 999, t.maxHp);
            ApplyPeopleRules();
            PlayEffectIfIdle(kHealEffect);
            break;
        case kEscape:
            gs.transitionState = 20;
            gs.transitionKind = 1;
            break;
        case kRepel:
            gs.repelEffect = 3;
            gs.repelSteps = 0;
            break;
        case kFloat:
            gs.floatEffect = 1;
            gs.floatSteps = 0;
            break;
        default: break;
    }
    gs.fieldSpellState = 40;
}

bool NeedsTarget(int spell) { return spell >= 0 && spell < kSpellCount && SpellTable[spell].target == 0; }

const char* TargetName() { return ValidRow(gs.TargetRow) ? gs.party[gs.TargetRow].name : ""; }

void ResultMessage() {
    const int x = kMessageTextX, y = kMessageTextY, c = gs.TextColour;
    switch (gs.SelectedSpell) {
        case kHeal:
        case kMoreHeal:
            MessageWindow(352, 80, 480, 116, 0);
            DrawFormatString(x, y, c, "%sはＨＰが%dポイント回復した！", TargetName(), gs.HealAmount);
            return;
        case kFullHeal:
            MessageWindow(352, 80, 480, 116, 0);
            DrawFormatString(x, y, c, "%sはＨＰが完全に回復した！", TargetName());
            return;
        case kCure:
            MessageWindow(352, 80, 480, 116, 0);
            DrawFormatString(x, y, c, "%sは毒が身体から消え去った！", TargetName());
            return;
        case kRevive:
            MessageWindow(352, 80, 480, 116, 0);
            DrawFormatString(x, y, c, "なんと%sは蘇った！", TargetName());
            return;
        case kRepel: DrawMenuMessage("魔物の気配が遠ざかった！"); return;
        case kFloat: DrawMenuMessage("ダメージゾーンが無効化になった！"); return;
        default: return;  // the escape fades out instead
    }
}

}  // namespace

void RunSpellPage() {
    switch (gs.fieldSpellState) {
        case 10: {
            if (Caster().spellCount <= 0) {
                if (ButtonPressed(0) || ButtonPressed(1)) LeaveList();
                return;
            }
            int spell = SpellAt(MoveListCursor(10, 44, kMaxKnownSpells));
            if (spell >= 0 && ButtonPressed(0))
                Choose(spell);
            else if (ButtonPressed(1))
                LeaveList();
            return;
        }
        case 20:
            if (RunAllyPick(2, gs.fieldSpellState)) TargetCheck();
            return;
        case 25:
            RunWarpPick(2, gs.fieldSpellState);
            return;
        case 30:
            if (ButtonPressed(0)) Cast();
            return;
        case 40:
            if (ButtonPressed(0)) {
                RestoreCursor(2);
                gs.fieldSpellState = 10;
            }
            return;
        case 50:
        case 60:
        case 70:
        case 80:
        case 90:
        case 100:
            if (ButtonPressed(0) || ButtonPressed(1)) {
                RestoreCursor(2);
                gs.fieldSpellState = 10;
            }
            return;
        default: return;
    }
}

void DrawSpellPage() {
    const int s = gs.fieldSpellState;
    MessageWindow(32, 246, 200, 222, 0);
    MessageWindow(256, 80, 480, 32, 0);
    const CharacterRecord& caster = Caster();
    if (caster.spellCount <= 0) {
        DrawEmptyListLine(kNoSpellLine);
        return;
    }
    int scroll = s == 10 ? gs.cursorScroll : gs.CursorStack[2].scroll;
    for (int r = 0; r < 10; ++r) {
        int spell = SpellAt(scroll + r);
        if (spell < 0) continue;
        DrawString(270, 45 + 20 * r, SpellTable[spell].name, gs.TextColour);
        DrawFormatString(422, 45 + 20 * r, gs.TextColour, "%2d", SpellTable[spell].cost);
    }
    int described = s == 10 ? SpellAt(gs.cursorIndex) : gs.SelectedSpell;
    if (described >= 0 && described < kSpellCount) DrawString(90, 264, SpellTable[described].description, gs.TextColour);
    DrawCursor();

    const bool target = NeedsTarget(gs.SelectedSpell);
    const int c = gs.TextColour;
    switch (s) {
        case 20: DrawPartyPickWindow(); return;
        case 30:
            if (target) DrawPartyPickWindow();
            MessageWindow(352, 80, 480, 116, 0);
            DrawFormatString(kMessageTextX, kMessageTextY, c, "%sは%sを使った", caster.name,
                             SpellTable[gs.SelectedSpell].name);
            return;
        case 40:
            if (target) DrawPartyPickWindow();
            ResultMessage();
            return;
        case 50: DrawMenuMessage("フィールドでは使用出来ません！"); return;
        case 60: DrawMenuMessage("ＭＰが足りない！"); return;
        case 70: DrawMenuMessage("ここでは使用出来ません！"); return;
        case 80:
            if (target) DrawPartyPickWindow();
            DrawMenuMessage("死亡しているので回復出来ません！");
            return;
        case 90:
            if (target) DrawPartyPickWindow();
            DrawMenuMessage("死亡してないので使用できません。");
            return;
        case 100:
            if (target) DrawPartyPickWindow();
            DrawMenuMessage("毒に犯されないので使用できません。");
            return;
        default: return;
    }
}
