#include "front/new_game.h"

#include "core/game_state.h"
#include "data/roster.h"
#include "world/transition.h"
#include "world/treasure_state.h"

void ResetNewGame() {
    gs.TextColour = gs.ColorWhite;
    gs.menuHintMs = 0;
    gs.galleryMode = 0;
    BuildRoster();
    for (int& f : gs.eventFlags) f = 0;
    InitTreasureStates();
    gs.Gold = 0;
    gs.married = 0;
    gs.row5Stage = 0;
    gs.clearCount = 0;
    ResetTransitions();
    gs.repelSteps = 0;
    gs.floatSteps = 0;
    // A stale repellent or floor protection must not survive into a new game.
    gs.repelEffect = 0;
    gs.floatEffect = 0;
    gs.encounterSteps = 0;
    gs.warpCount = 1;
    gs.warpMaps[0] = 1;
    // Empty warp entries are -1, or the warp list would never accept a town.
    for (int i = 1; i < kWarpSlots; ++i) gs.warpMaps[i] = -1;
    gs.partyMode = 1;
    gs.companionRow = -1;
    gs.landingLock = 1;
    gs.stairsLock = 1;
    gs.floorDamageDone[0] = 1;
    gs.floorDamageDone[1] = 1;
    gs.encounterChecked = 1;
}
