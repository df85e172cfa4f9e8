// The list of towns a wing or "ルルーラ" can reach, and the warp itself:
// the flash first, then the sequence that carries the party there.
#include "core/game_state.h"
#include "core/input.h"
#include "data/items.h"
#include "data/spells.h"
#include "ui/field_menu.h"
#include "platform/platform.h"
#include "ui/windows.h"
#include "world/map_table.h"
#include "world/transition.h"

namespace {

constexpr int kWarpRows = 10;

bool FromItemPage() { return gs.menuState == MenuStep::ItemPage; }

// A row gives -1 when it is past warpCount or kWarpRows, or holds a map outside MapTable; such
// rows are neither drawn nor accepted on decide.
int Destination(int row) {
    if (row < 0 || row >= kWarpRows || row >= gs.warpCount) return -1;
    int map = gs.warpMaps[row];
    return map >= 0 && map < kMapTableRows ? map : -1;
}

// Falls back to party row 0 when ActorRow is out of range.
CharacterRecord& Caster() { return gs.party[gs.ActorRow >= 0 && gs.ActorRow < kPartySize ? gs.ActorRow : 0]; }

}  // namespace

void RunWarpPage() {
    switch (gs.warpState) {
        case WarpStep::Open:
            ResetCursor(255, 44);
            gs.warpState = WarpStep::Towns;
            return;
        case WarpStep::Towns: {
            // A fixed, non-scrolling list of 10 rows from y 44; decide on a row with no
            // destination does nothing.
            int map = Destination(MoveListCursor(kWarpRows, 44, 0));
            if (map >= 0 && ButtonPressed(kDecideButton)) {
                gs.WarpDestination = map;
                gs.warpState = WarpStep::Chosen;
            }
            return;
        }
        // A second decide confirms, and only then is the cost paid: one of the selected inventory
        // slot, then a compaction, or the spell's MP from the caster.
        case WarpStep::Chosen:
            if (!ButtonPressed(kDecideButton)) return;
            if (FromItemPage()) {
                if (gs.SelectedSlot >= 0 && gs.SelectedSlot < kInventorySize) --gs.Inventory[gs.SelectedSlot].count;
                CompactInventory();
            } else {
                Caster().mp -= SpellTable[gs.SelectedSpell].cost;
            }
            StartTransition(TransitionStep::FieldMagic, TransitionKind::WarpFlash);
            gs.warpState = WarpStep::Flashing;
            return;
        case WarpStep::Flashing:
            // The flash is over: the warp itself.
            StartTransition(TransitionStep::Warp, TransitionKind::WarpToTown);
            return;
        default: return;
    }
}

void DrawWarpPage() {
    MessageWindow(32, 246, 200, 222, 0);
    int shown = gs.warpCount < kWarpRows ? gs.warpCount : kWarpRows;
    for (int i = 0; i < shown; ++i) {
        int map = Destination(i);
        if (map >= 0) DrawString(270, 45 + 20 * i, MapTable[map].name, gs.TextColour);
    }
    DrawCursor();
    // The "used" line shows only while the choice waits for confirmation.
    if (gs.warpState != WarpStep::Chosen) return;
    MessageWindow(352, 80, 480, 116, 0);
    // From the item page the hero in row 0 is named as the user; otherwise the caster is named.
    if (FromItemPage())
        DrawFormatString(kMessageTextX, kMessageTextY, gs.TextColour, "%sは%sを使った", gs.party[0].name,
                         ItemTable[gs.SelectedItem].name);
    else
        DrawFormatString(kMessageTextX, kMessageTextY, gs.TextColour, "%sは%sを使った", Caster().name,
                         SpellTable[gs.SelectedSpell].name);
}
