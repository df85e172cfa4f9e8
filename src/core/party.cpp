#include "core/party.h"

#include "core/game_state.h"

bool HasCompanion() {
    return gs.partyMode >= PartyMode::WithCompanion && gs.companionRow >= 1 && gs.companionRow < kPartySize;
}
bool ValidRow(int row) { return row >= 0 && row < kPartySize; }
bool CompanionAlive(Heroine h) {
    const int row = RowOf(h);
    return gs.partyMode >= PartyMode::WithCompanion && gs.companionRow == row && ValidRow(row) && gs.party[row].hp > 0;
}
bool IsCompanion(Heroine h) { return gs.companionRow == RowOf(h); }
