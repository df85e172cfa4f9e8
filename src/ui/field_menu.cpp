// The field command menu: six commands, the owner and caster picks, and
// the pages they open. Every page returns to the command it came from.
#include "ui/field_menu.h"

#include "app/game_state.h"
#include "app/input.h"
#include "app/party.h"
#include "app/screens.h"
#include "ui/equipment_page.h"
#include "platform/platform.h"
#include "ui/windows.h"
#include "world/map_loader.h"
#include "world/map_table.h"

namespace {

const char* const kCommands[6] = {"道　具", "呪　文", "装　備", "強　さ", "セーブ", "ロード"};
const char kDeadCaster[] = "死亡しているので呪文は使用できません。";

void CommandList() {
    MoveListCursor(6, 44, 0);
    if (ButtonPressed(0)) {
        switch (gs.cursorIndex) {
            case 0:
                SaveCursor(0);
                ResetCursor(255, 44);
                gs.fieldItemState = 10;
                gs.menuState = 20;
                break;
            case 1:
                SaveCursor(0);
                ResetCursor(255, 44);
                gs.PickState = 1;
                gs.fieldSpellState = 10;
                gs.warpState = 0;
                gs.menuState = 30;
                break;
            case 2:
                SaveCursor(0);
                ResetCursor(255, 44);
                gs.PickState = 1;
                gs.equipState = 1;
                gs.menuState = 40;
                break;
            case 3:
                SaveCursor(0);  // the status page keeps the command cursor
                gs.PickState = 1;
                gs.menuState = 50;
                break;
            case 4: gs.saveState = 1; break;
            case 5: gs.loadState = 1; break;
            default: break;
        }
    }
    if (ButtonPressed(1)) gs.menuState = 100;
}

void CasterPick() {
    PickPartyMember(0);
    if (gs.PickState == 20) {
        if (ValidRow(gs.ActorRow) && gs.party[gs.ActorRow].hp > 0) {
            SaveCursor(1);
            gs.fieldSpellState = 10;
            ResetCursor(255, 44);
            gs.menuState = 35;
        } else {
            gs.menuState = 32;
        }
    } else if (ButtonPressed(1)) {
        RestoreCursor(0);
        gs.fieldSpellState = 0;
        gs.menuState = 10;
    }
}

void DeadCaster() {
    if (!ButtonPressed(1)) return;
    if (gs.partyMode < 2) {
        // Alone, the pick would choose the fallen hero again at once: back
        // to the command list instead.
        RestoreCursor(0);
        gs.fieldSpellState = 0;
        gs.menuState = 10;
        return;
    }
    gs.PickState = 10;
    gs.menuState = 30;
}

void OwnerPick() {
    PickPartyMember(0);
    if (gs.PickState == 20) {
        SaveCursor(1);
        gs.equipState = 1;
        gs.menuState = 45;
    } else if (ButtonPressed(1)) {
        RestoreCursor(0);
        gs.equipState = 0;
        gs.menuState = 10;
    }
}

void StatusPick() {
    PickPartyMember(0);
    if (gs.PickState == 20) {
        SaveCursor(1);
        gs.menuState = 55;
    } else if (ButtonPressed(1)) {
        RestoreCursor(0);
        gs.menuState = 10;
    }
}

void StatusPage() {
    if (!ButtonPressed(1)) return;
    RestoreCursor(1);
    gs.PickState = 10;
    gs.menuState = gs.partyMode < 2 ? 10 : 50;
}

}  // namespace

bool InDungeon() {
    if (gs.mapNumber < 0 || gs.mapNumber >= kMapTableRows) return false;
    int kind = MapTable[gs.mapNumber].kind;
    return kind == CaveTop || kind == Floor || kind == TowerBase;
}

void DrawMenuMessage(const char* line) {
    MessageWindow(352, 80, 480, 116, 0);
    DrawString(kMessageTextX, kMessageTextY, line, gs.TextColour);
}

bool StartAllyPick(int& pageState) {
    gs.PickState = 1;
    pageState = 20;
    if (gs.partyMode >= 2) return false;
    gs.TargetRow = 0;
    gs.PickState = 20;
    return true;
}

bool RunAllyPick(int cursorSlot, int& pageState) {
    PickPartyMember(1);
    if (gs.PickState == 20) return true;
    if (ButtonPressed(1)) {
        RestoreCursor(cursorSlot);
        gs.PickState = 0;
        pageState = 10;
    }
    return false;
}

void OpenWarpPick(int refusedState, int& pageState) {
    if (InDungeon() || OnMap("ルドマン城Ｂ１")) {
        pageState = refusedState;
    } else {
        gs.warpState = 10;
        pageState = 25;
    }
}

void RunWarpPick(int cursorSlot, int& pageState) {
    RunWarpPage();
    if (gs.warpState == 20 && ButtonPressed(1)) {
        RestoreCursor(cursorSlot);
        gs.warpState = 0;
        pageState = 10;
    }
}

void RunFieldMenu() {
    if (gs.conversationState > 0 || gs.FieldMessageState > 0 || gs.SearchState > 0 || gs.transitionState > 0 ||
        gs.subSequenceState > 0)
        return;
    switch (gs.menuState) {
        case 1:
            ResetCursor(535, 44);
            gs.FrameWait = 96;
            gs.menuState = 10;
            return;
        case 10: CommandList(); return;
        case 20: RunItemPage(); return;
        case 30: CasterPick(); return;
        case 32: DeadCaster(); return;
        case 35: RunSpellPage(); return;
        case 40: OwnerPick(); return;
        case 45: RunEquipPage(); return;
        case 50: StatusPick(); return;
        case 55: StatusPage(); return;
        case 100:
            gs.fieldItemState = 0;
            gs.fieldSpellState = 0;
            gs.equipState = 0;
            gs.FrameWait = 16;
            gs.menuState = 0;
            return;
        default: return;
    }
}

void DrawFieldMenuPages() {
    const int s = gs.menuState;
    MessageWindow(32, 520, 95, 142, 0);
    for (int i = 0; i < 6; ++i) DrawString(550, 45 + 20 * i, kCommands[i], gs.TextColour);
    if (s != 55) DrawCursor();
    DrawPartyStatusWindow();
    DrawGoldWindow();
    switch (s) {
        case 20:
            if (gs.warpState != 0)
                DrawWarpPage();
            else
                DrawItemPage();
            return;
        case 32:
            DrawPartyPickWindow();
            DrawMenuMessage(kDeadCaster);
            return;
        case 30:
        case 40:
        case 50: DrawPartyPickWindow(); return;
        case 35:
            if (gs.warpState != 0)
                DrawWarpPage();
            else
                DrawSpellPage();
            return;
        case 45: DrawEquipPage(); return;
        case 55: DrawStatusPage(gs.ActorRow); return;
        default: return;
    }
}
