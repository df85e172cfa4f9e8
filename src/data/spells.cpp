/*
 * LearnSpell puts a spell in a member's first -1 slot, refusing out-of-range rows or spells, a
 * spell already known, and a full list.
 */
#include "data/spells.h"

#include "core/game_state.h"

static_assert(FindSpellByName("トラマッナ") == 18, "the spell rows must stay in save-file order");

bool LearnSpell(int row, int spell) {
    if (row < 0 || row >= kPartySize || spell < 0 || spell >= kSpellCount) return false;
    CharacterRecord& c = gs.party[row];
    for (int s : c.spells)
        if (s == spell) return false;
    // spellCount grows only here, on a successful learn.
    for (int& s : c.spells) {
        if (s == -1) {
            s = spell;
            ++c.spellCount;
            return true;
        }
    }
    return false;
}
