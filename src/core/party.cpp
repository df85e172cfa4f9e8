/*
 * Answers party questions from the shared store gs: partyMode and companionRow pick the companion.
 */
#include "core/party.h"

#include "core/game_state.h"

bool HasCompanion() { return gs.partyMode >= 2 && gs.companionRow >= 1 && gs.companionRow < kPartySize; }
bool ValidRow(int row) { return row >= 0 && row < kPartySize; }
bool CompanionAlive(int row) {
    return gs.partyMode >= 2 && gs.companionRow == row && ValidRow(row) && gs.party[row].hp > 0;
}
