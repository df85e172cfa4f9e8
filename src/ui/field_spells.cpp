// Casting spells from the command menu: the caster's list, the checks that
// refuse a cast before any MP is paid, the flash, the effect and its line.
#include "core/audio.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/party.h"
#include "data/spells.h"
#include "data/stats.h"
#include "ui/field_menu.h"
#include "world/map_loader.h"
#include "world/movement.h"
#include "story/story_rules.h"
#include "platform/platform.h"
#include "ui/windows.h"
#include "world/transition.h"

namespace {

// Spell ids in SpellTable that Choose, TargetCheck, Cast or ResultMessage treat by name. Any other
// id still pays its MP in Cast but changes nothing there and draws no result line.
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


// Uses gs.ActorRow when it is valid and the hero's row otherwise, so the page never indexes
// outside the party.
CharacterRecord& Caster() { return gs.party[ValidRow(gs.ActorRow) ? gs.ActorRow : 0]; }

// Maps a list position to a spell id. A position outside kMaxKnownSpells, or a slot holding no
// valid spell, gives -1, which callers treat as an empty row.
int SpellAt(int index) {
    if (index < 0 || index >= kMaxKnownSpells) return -1;
    int spell = Caster().spells[index];
    return spell >= 0 && spell < kSpellCount ? spell : -1;
}

// Starts the flash as a transition, while the page state already points at the step that follows
// it, normally Using.
void WithFlash(int state) {
    StartTransition(TransitionStep::FieldMagic, TransitionKind::SpellFlash);
    gs.fieldSpellState = state;
}

// Runs once an ally has been picked and decides, before any MP is paid, whether the cast may go
// on. An invalid target row drops back to the list.
void TargetCheck() {
    if (!ValidRow(gs.TargetRow)) {
        gs.fieldSpellState = PageStep::List;
        return;
    }
    const CharacterRecord& t = gs.party[gs.TargetRow];
    switch (gs.SelectedSpell) {
        // Cure needs a living, poisoned target: a dead one is refused first, then one whose
        // poisoned flag is not 1.
        case kCure:
            if (t.hp <= 0)
                gs.fieldSpellState = SpellPageStep::TargetDown;
            else if (t.poisoned == 1)
                WithFlash(PageStep::Using);
            else
                gs.fieldSpellState = SpellPageStep::NotPoisoned;
            return;
        // Revive is the reverse of the other spells: it is refused for anyone still alive.
        case kRevive:
            if (t.hp > 0)
                gs.fieldSpellState = SpellPageStep::TargetUp;
            else
                WithFlash(PageStep::Using);
            return;
        default:
            if (t.hp <= 0)
                gs.fieldSpellState = SpellPageStep::TargetDown;
            else
                WithFlash(PageStep::Using);
            return;
    }
}

// Saving cursor slot 2 first lets every refusal put the list cursor back on this spell. The checks
// run in order, so a spell that is both too costly and battle-only reports NoMp.
void Choose(int spell) {
    SaveCursor(2);
    gs.SelectedSpell = spell;
    const SpellDef& d = SpellTable[spell];
    if (Caster().mp < d.cost) {
        gs.fieldSpellState = SpellPageStep::NoMp;
    } else if (d.use == kUseBattle) {
        gs.fieldSpellState = SpellPageStep::BattleOnly;
    } else if (d.target == 1) {
        switch (spell) {
            case kWarp: OpenWarpPick(SpellPageStep::NotHere, gs.fieldSpellState); break;
            case kEscape:
                // Escape is allowed only inside a dungeon; anywhere else it shows the NotHere
                // refusal.
                if (InDungeon())
                    WithFlash(PageStep::Using);
                else
                    gs.fieldSpellState = SpellPageStep::NotHere;
                break;
            default: WithFlash(PageStep::Using); break;
        }
    } else if (StartAllyPick(gs.fieldSpellState)) {
        TargetCheck();
    }
}

// Clears the caster, the warp and the page, then returns to the command list with cursor slot 0
// when partyMode is below 2, or to the caster pick otherwise.
void LeaveList() {
    RestoreCursor(1);
    gs.ActorRow = -1;
    ResumePick();
    gs.warpState = WarpStep::Idle;
    gs.fieldSpellState = PageStep::Idle;
    if (gs.partyMode < 2) {
        RestoreCursor(0);
        gs.menuState = MenuStep::Commands;
    } else {
        gs.menuState = MenuStep::CasterPick;
    }
}

// The only place MP is paid, once the Using message has been confirmed. For spells with no target,
// the target falls back to row 0.
void Cast() {
    CharacterRecord& caster = Caster();
    caster.mp -= SpellTable[gs.SelectedSpell].cost;
    CharacterRecord& t = gs.party[ValidRow(gs.TargetRow) ? gs.TargetRow : 0];
    switch (gs.SelectedSpell) {
        case kHeal:
            // The value RaiseCapped returns is kept in gs.HealAmount, which the result line prints
            // as the points recovered.
            gs.HealAmount = RaiseCapped(t.hp, 25, t.maxHp);
            PlayEffectIfIdle(kSoundHeal);
            break;
        case kMoreHeal:
            gs.HealAmount = RaiseCapped(t.hp, 60, t.maxHp);
            PlayEffectIfIdle(kSoundHeal);
            break;
        case kFullHeal:
            RaiseCapped(t.hp, 999, t.maxHp);
            PlayEffectIfIdle(kSoundHeal);
            break;
        case kCure:
            t.poisoned = 0;
            PlayEffectIfIdle(kSoundHeal);
            break;
        case kRevive:
            RaiseCapped(t.hp, 999, t.maxHp);
            ApplyPeopleRules();
            PlayEffectIfIdle(kSoundHeal);
            break;
        case kEscape:
            // Escape has no result line: its transition takes over, and ResultMessage draws
            // nothing for it.
            StartTransition(TransitionStep::Warp, TransitionKind::EscapeToWorld);
            break;
        case kRepel:
            // The effect is set and its step counter zeroed, so a repeat cast restarts the count
            // from this cast.
            gs.repelEffect = 3;
            gs.repelSteps = 0;
            break;
        case kFloat:
            gs.floatEffect = 1;
            gs.floatSteps = 0;
            break;
        default: break;
    }
    gs.fieldSpellState = PageStep::Result;
}

// True for spells that went through the ally pick, so the pick window stays drawn behind their
// later messages.
bool NeedsTarget(int spell) { return spell >= 0 && spell < kSpellCount && SpellTable[spell].target == 0; }

const char* TargetName() { return ValidRow(gs.TargetRow) ? gs.party[gs.TargetRow].name : ""; }

// Heal, cure and revive lines use the message box and name the target; repel and float use the
// menu message instead.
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
        case PageStep::List: {
            // A caster with no spells sees only the empty line, and either button leaves the page.
            if (Caster().spellCount <= 0) {
                if (ButtonPressed(kDecideButton) || ButtonPressed(kCancelButton)) LeaveList();
                return;
            }
            // Shows 10 rows at a time over kMaxKnownSpells and reads the spell under the cursor.
            // Decide on an empty row does nothing; cancel still leaves.
            int spell = SpellAt(MoveListCursor(10, 44, kMaxKnownSpells));
            if (spell >= 0 && ButtonPressed(kDecideButton))
                Choose(spell);
            else if (ButtonPressed(kCancelButton))
                LeaveList();
            return;
        }
        case PageStep::AllyPick:
            if (RunAllyPick(2, gs.fieldSpellState)) TargetCheck();
            return;
        case PageStep::WarpPick:
            RunWarpPick(2, gs.fieldSpellState);
            return;
        case PageStep::Using:
            if (ButtonPressed(kDecideButton)) Cast();
            return;
        case PageStep::Result:
            // Decide goes back to the list with the cursor from slot 2, so another spell can be
            // cast at once.
            if (ButtonPressed(kDecideButton)) {
                RestoreCursor(2);
                gs.fieldSpellState = PageStep::List;
            }
            return;
        // Every refusal goes back to the list on either button, with the cursor restored to the
        // spell that was chosen.
        case SpellPageStep::BattleOnly:
        case SpellPageStep::NoMp:
        case SpellPageStep::NotHere:
        case SpellPageStep::TargetDown:
        case SpellPageStep::TargetUp:
        case SpellPageStep::NotPoisoned:
            if (ButtonPressed(kDecideButton) || ButtonPressed(kCancelButton)) {
                RestoreCursor(2);
                gs.fieldSpellState = PageStep::List;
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
    // In the list the live scroll is used; in later steps the list uses the scroll Choose saved in
    // cursor slot 2, so it stays still while the pick moves the cursor.
    int scroll = s == PageStep::List ? gs.cursorScroll : gs.CursorStack[2].scroll;
    for (int r = 0; r < 10; ++r) {
        int spell = SpellAt(scroll + r);
        if (spell < 0) continue;
        DrawString(270, 45 + 20 * r, SpellTable[spell].name, gs.TextColour);
        DrawFormatString(422, 45 + 20 * r, gs.TextColour, "%2d", SpellTable[spell].cost);
    }
    // In the list the description follows the cursor; in later steps it stays on the chosen spell.
    int described = s == PageStep::List ? SpellAt(gs.cursorIndex) : gs.SelectedSpell;
    if (described >= 0 && described < kSpellCount) DrawString(90, 264, SpellTable[described].description, gs.TextColour);
    DrawCursor();

    const bool target = NeedsTarget(gs.SelectedSpell);
    const int c = gs.TextColour;
    switch (s) {
        case PageStep::AllyPick: DrawPartyPickWindow(); return;
        case PageStep::Using:
            if (target) DrawPartyPickWindow();
            MessageWindow(352, 80, 480, 116, 0);
            DrawFormatString(kMessageTextX, kMessageTextY, c, "%sは%sを使った", caster.name,
                             SpellTable[gs.SelectedSpell].name);
            return;
        case PageStep::Result:
            if (target) DrawPartyPickWindow();
            ResultMessage();
            return;
        case SpellPageStep::BattleOnly: DrawMenuMessage("フィールドでは使用出来ません！"); return;
        case SpellPageStep::NoMp: DrawMenuMessage("ＭＰが足りない！"); return;
        case SpellPageStep::NotHere: DrawMenuMessage("ここでは使用出来ません！"); return;
        case SpellPageStep::TargetDown:
            if (target) DrawPartyPickWindow();
            DrawMenuMessage("死亡しているので回復出来ません！");
            return;
        case SpellPageStep::TargetUp:
            if (target) DrawPartyPickWindow();
            DrawMenuMessage("死亡してないので使用できません。");
            return;
        case SpellPageStep::NotPoisoned:
            if (target) DrawPartyPickWindow();
            DrawMenuMessage("毒に犯されないので使用できません。");
            return;
        default: return;
    }
}
