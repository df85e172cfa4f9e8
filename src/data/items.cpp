/*
 * Keeps the bag gs.Inventory and the party's gold gs.Gold. The bag stays sorted: filled slots
 * first, in ascending item row, one slot per item. AddItem fills the first empty slot, and
 * UseUpOne and DropItem lower counts; each of them then calls CompactInventory to restore that
 * order and remove emptied slots.
 */
#include "data/items.h"

#include "core/game_state.h"

static_assert(FindItemByName("阿修羅の剣") == 87, "the item rows must stay in save-file order");
static_assert(FindItemByName("") == -1);

namespace {

bool IsItem(int item) { return item >= 0 && item < kItemCount; }

int SlotOf(int item) {
    for (int i = 0; i < kInventorySize; ++i)
        if (gs.Inventory[i].item == item) return i;
    return -1;
}

}  // namespace

ItemBonuses ItemBonus(int item) {
    if (!IsItem(item)) return {0, 0, 0};
    const ItemDef& d = ItemTable[item];
    return {d.attackBonus, d.defenceBonus, d.agilityBonus};
}

bool SlotHolds(int slot) {
    return slot >= 0 && slot < kInventorySize && gs.Inventory[slot].item >= 0 && gs.Inventory[slot].count > 0;
}

bool HasItem(const char* name) {
    int item = FindItemByName(name);
    return item >= 0 && SlotOf(item) >= 0;
}

bool AddItem(int item) {
    if (!IsItem(item)) return false;
    for (InventorySlot& s : gs.Inventory) {
        // In a compacted bag a held item's slot comes before the first empty slot, so an existing
        // stack is found first.
        if (s.item == item) {
            if (s.count >= kStackLimit) return false;
            ++s.count;
            return true;
        }
        if (s.item < 0) {
            s = {item, 1};
            CompactInventory();  // sorts the new slot into place
            return true;
        }
    }
    return false;  // cannot happen: there are more slots than items
}

void UseUpOne(int item) {
    int i = IsItem(item) ? SlotOf(item) : -1;
    if (i < 0) return;
    if (--gs.Inventory[i].count <= 0) CompactInventory();
}

void DropItem(int item) {
    int i = IsItem(item) ? SlotOf(item) : -1;
    if (i < 0) return;
    gs.Inventory[i].count = 0;
    CompactInventory();
}

// A repeated selection: each pass takes the smallest item row above the last one picked. Example:
// items 5 (count 1) and 2 (count 0) give the pick 2, dropped for its zero count, then 5, written
// to slot 0.
void CompactInventory() {
    InventorySlot copy[kInventorySize];
    for (int i = 0; i < kInventorySize; ++i) {
        copy[i] = gs.Inventory[i];
        gs.Inventory[i] = {-1, -1};
    }
    // Pick filled slots only, in ascending item order; an empty slot's -1
    // must never count as the smallest item, or the largest one is lost.
    int out = 0;
    int previous = -1;
    for (;;) {
        int pick = -1;
        for (int i = 0; i < kInventorySize; ++i) {
            int item = copy[i].item;
            if (item < 0 || item <= previous) continue;
            if (pick < 0 || item < copy[pick].item) pick = i;
        }
        if (pick < 0) break;
        previous = copy[pick].item;
        if (copy[pick].count > 0) gs.Inventory[out++] = copy[pick];
    }
}

void AddGold(int amount) {
    // Summed in long long so a large amount cannot overflow int; for example 99990 + 20 = 100010
    // is held at 99999.
    long long sum = static_cast<long long>(gs.Gold) + amount;
    if (sum > kGoldLimit) sum = kGoldLimit;
    if (sum < 0) sum = 0;
    gs.Gold = static_cast<int>(sum);
}
