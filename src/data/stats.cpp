/*
 * Rebuilds a member's effective attack, defence and agility from the base values, passing every
 * equipment entry, -1 slots included, to ItemBonus.
 */
#include "data/stats.h"

#include "core/game_state.h"
#include "data/items.h"

void RecomputeStats(int row) {
    CharacterRecord& c = gs.party[row];
    c.attack = c.baseAttack;
    c.defence = c.baseDefence;
    c.agility = c.baseAgility;
    for (int item : c.equipment) {
        ItemBonuses b = ItemBonus(item);
        c.attack += b.attack;
        c.defence += b.defence;
        c.agility += b.agility;
    }
}
