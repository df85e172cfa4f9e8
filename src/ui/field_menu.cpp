// The field command menu: six commands, the owner and caster picks, and
// the pages they open. Every page returns to the command it came from.
#include "ui/field_menu.h"

#include "core/game_state.h"
#include "core/input.h"
#include "core/party.h"
#include "core/starts.h"
#include "ui/equipment_page.h"
#include "platform/platform.h"
#include "ui/windows.h"
#include "world/map_loader.h"
#include "world/map_table.h"

namespace {

// The order matches kCommands and the command cursor's index.
enum Command { kCommandItems, kCommandSpells, kCommandEquip, kCommandStatus, kCommandSave, kCommandLoad };
const char* const kCommands[6] = {"道　具", "呪　文", "装　備", "強　さ", "セーブ", "ロード"};
const char kDeadCaster[] = "死亡しているので呪文は使用できません。";

void CommandList() {
    MoveListCursor(6, 44, 0);
    if (ButtonPressed(kDecideButton)) {
        switch (gs.cursorIndex) {
            case kCommandItems:
                // Each page saves the command cursor in slot 0. Every return to Commands restores
                // it.
                SaveCursor(0);
                ResetCursor(255, 44);
                gs.fieldItemState = PageStep::List;
                gs.menuState = MenuStep::ItemPage;
                break;
            case kCommandSpells:
                SaveCursor(0);
                ResetCursor(255, 44);
                StartPick();
                gs.fieldSpellState = PageStep::List;
                // Clearing warpState makes the spell page draw itself, not the warp page.
                gs.warpState = WarpStep::Idle;
                gs.menuState = MenuStep::CasterPick;
                break;
            case kCommandEquip:
                SaveCursor(0);
                ResetCursor(255, 44);
                StartPick();
                // Start is set here and again when the owner is picked.
                gs.equipState = EquipStep::Start;
                gs.menuState = MenuStep::OwnerPick;
                break;
            case kCommandStatus:
                SaveCursor(0);  // the status page keeps the command cursor
                StartPick();
                gs.menuState = MenuStep::StatusPick;
                break;
            case kCommandSave: OpenSaveScreen(); break;
            case kCommandLoad: OpenLoadScreen(); break;
            default: break;
        }
    }
    // Cancel closes the whole menu.
    if (ButtonPressed(kCancelButton)) gs.menuState = MenuStep::Closing;
}

void CasterPick() {
    PickPartyMember(kPickActor);
    if (gs.PickState == PickStep::Done) {
        // Only a living member in a valid row opens the spell page.
        if (ValidRow(gs.ActorRow) && gs.party[gs.ActorRow].hp > 0) {
            // Slot 1 keeps the pick cursor for the spell page's returns.
            SaveCursor(1);
            gs.fieldSpellState = PageStep::List;
            ResetCursor(255, 44);
            gs.menuState = MenuStep::SpellPage;
        } else {
            gs.menuState = MenuStep::DeadCaster;
        }
    } else if (ButtonPressed(kCancelButton)) {
        RestoreCursor(0);
        gs.fieldSpellState = PageStep::Idle;
        gs.menuState = MenuStep::Commands;
    }
}

void DeadCaster() {
    // The message holds until cancel.
    if (!ButtonPressed(kCancelButton)) return;
    if (gs.partyMode < 2) {
        // Alone, the pick would choose the fallen hero again at once: back
        // to the command list instead.
        RestoreCursor(0);
        gs.fieldSpellState = PageStep::Idle;
        gs.menuState = MenuStep::Commands;
        return;
    }
    // With others in the party, the pick runs again.
    ResumePick();
    gs.menuState = MenuStep::CasterPick;
}

void OwnerPick() {
    PickPartyMember(kPickActor);
    if (gs.PickState == PickStep::Done) {
        // Any member may be an owner; there is no HP check.
        SaveCursor(1);
        gs.equipState = EquipStep::Start;
        gs.menuState = MenuStep::EquipPage;
    } else if (ButtonPressed(kCancelButton)) {
        RestoreCursor(0);
        gs.equipState = EquipStep::Idle;
        gs.menuState = MenuStep::Commands;
    }
}

void StatusPick() {
    PickPartyMember(kPickActor);
    if (gs.PickState == PickStep::Done) {
        SaveCursor(1);
        gs.menuState = MenuStep::StatusPage;
    } else if (ButtonPressed(kCancelButton)) {
        RestoreCursor(0);
        gs.menuState = MenuStep::Commands;
    }
}

void StatusPage() {
    if (!ButtonPressed(kCancelButton)) return;
    RestoreCursor(1);
    ResumePick();
    // Below party mode 2, the pick has no one else to offer.
    gs.menuState = gs.partyMode < 2 ? MenuStep::Commands : MenuStep::StatusPick;
}

}  // namespace

bool InDungeon() {
    // A map number out of range counts as not a dungeon.
    if (gs.mapNumber < 0 || gs.mapNumber >= kMapTableRows) return false;
    int kind = MapTable[gs.mapNumber].kind;
    return kind == CaveTop || kind == Floor || kind == TowerBase;
}

void DrawMenuMessage(const char* line) {
    MessageWindow(352, 80, 480, 116, 0);
    DrawString(kMessageTextX, kMessageTextY, line, gs.TextColour);
}

bool StartAllyPick(int& pageState) {
    StartPick();
    // AllyPick is set even when the hero is alone; TargetCheck overwrites it then.
    pageState = PageStep::AllyPick;
    if (gs.partyMode >= 2) return false;
    // Alone, row 0 is the target and the pick finishes at once.
    gs.TargetRow = 0;
    FinishPick();
    return true;
}

bool RunAllyPick(int cursorSlot, int& pageState) {
    PickPartyMember(kPickTarget);
    if (gs.PickState == PickStep::Done) return true;
    if (ButtonPressed(kCancelButton)) {
        RestoreCursor(cursorSlot);
        // The pick is ended so it does not stay open on the list.
        EndPick();
        pageState = PageStep::List;
    }
    return false;
}

void OpenWarpPick(int refusedState, int& pageState) {
    if (InDungeon() || OnMap("ルドマン城Ｂ１")) {
        // A refusal takes the page's own refusal step.
        pageState = refusedState;
    } else {
        // Open starts the warp page, which is drawn instead of the page until warpState is Idle
        // again.
        gs.warpState = WarpStep::Open;
        pageState = PageStep::WarpPick;
    }
}

void RunWarpPick(int cursorSlot, int& pageState) {
    RunWarpPage();
    if (gs.warpState == WarpStep::Towns && ButtonPressed(kCancelButton)) {
        RestoreCursor(cursorSlot);
        // Idle returns the drawing to the page.
        gs.warpState = WarpStep::Idle;
        pageState = PageStep::List;
    }
}

void RequestFieldMenu() { gs.menuState = MenuStep::Requested; }

void CloseMenuAfterWarp() {
    gs.warpState = WarpStep::Idle;
    gs.menuState = MenuStep::Closing;
}

void CloseFieldMenu() { gs.menuState = MenuStep::Idle; }

void RunFieldMenu() {
    // The menu waits while a conversation, field message, search, transition or sub-sequence runs.
    if (gs.conversationState > 0 || gs.FieldMessageState > 0 || gs.SearchState > 0 || gs.transitionState > 0 ||
        gs.subSequenceState > 0)
        return;
    switch (gs.menuState) {
        case MenuStep::Requested:
            ResetCursor(535, 44);
            gs.FrameWait = 96;
            gs.menuState = MenuStep::Commands;
            return;
        case MenuStep::Commands: CommandList(); return;
        case MenuStep::ItemPage: RunItemPage(); return;
        case MenuStep::CasterPick: CasterPick(); return;
        case MenuStep::DeadCaster: DeadCaster(); return;
        case MenuStep::SpellPage: RunSpellPage(); return;
        case MenuStep::OwnerPick: OwnerPick(); return;
        case MenuStep::EquipPage: RunEquipPage(); return;
        case MenuStep::StatusPick: StatusPick(); return;
        case MenuStep::StatusPage: StatusPage(); return;
        case MenuStep::Closing:
            // Every page state is cleared, so the next opening starts clean.
            gs.fieldItemState = PageStep::Idle;
            gs.fieldSpellState = PageStep::Idle;
            gs.equipState = EquipStep::Idle;
            gs.FrameWait = 16;
            gs.menuState = MenuStep::Idle;
            return;
        default: return;
    }
}

void DrawFieldMenuPages() {
    const int s = gs.menuState;
    // The command window stays under every page.
    MessageWindow(32, 520, 95, 142, 0);
    for (int i = 0; i < 6; ++i) DrawString(550, 45 + 20 * i, kCommands[i], gs.TextColour);
    // The status page has no cursor of its own.
    if (s != MenuStep::StatusPage) DrawCursor();
    DrawPartyStatusWindow();
    DrawGoldWindow();
    switch (s) {
        case MenuStep::ItemPage:
            // While warping, the warp page replaces the item page.
            if (gs.warpState != WarpStep::Idle)
                DrawWarpPage();
            else
                DrawItemPage();
            return;
        case MenuStep::DeadCaster:
            DrawPartyPickWindow();
            DrawMenuMessage(kDeadCaster);
            return;
        case MenuStep::CasterPick:
        case MenuStep::OwnerPick:
        case MenuStep::StatusPick: DrawPartyPickWindow(); return;
        case MenuStep::SpellPage:
            if (gs.warpState != WarpStep::Idle)
                DrawWarpPage();
            else
                DrawSpellPage();
            return;
        case MenuStep::EquipPage: DrawEquipPage(); return;
        case MenuStep::StatusPage: DrawStatusPage(gs.ActorRow); return;
        default: return;
    }
}
