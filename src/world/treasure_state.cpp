/*
 * Fills each table's slots in gs.treasureStates with the compiled-in TreasureTables values.
 */
#include "world/treasure_state.h"

#include "core/game_state.h"
#include "world/treasure_tables.h"

void InitTreasureStates() {
    for (int t = 0; t < kTreasureTableCount; ++t)
        for (int s = 0; s < kTreasureSlots; ++s) gs.treasureStates[t][s] = TreasureTables[t][s];
}
