// The shared bag and the gold counter.
#include <gtest/gtest.h>

#include <vector>

#include "core/game_state.h"
#include "data/items.h"

namespace {

// An item index and its count; the defaulted == compares both members, which lets EXPECT_EQ
// compare whole vectors of them and print the mismatch.
struct Held {
    int item, count;
    bool operator==(const Held&) const = default;
};

// Reads every filled slot of gs.Inventory in slot order and skips slots whose item is negative, so
// a comparison with an expected vector checks order and counts at once.
std::vector<Held> Bag() {
    std::vector<Held> v;
    for (const InventorySlot& s : gs.Inventory)
        if (s.item >= 0) v.push_back({s.item, s.count});
    return v;
}

// Filled slots first, ascending, one per item, counts 1-9, empties -1.
void ExpectInvariants() {
    // Turns true at the first empty slot; any filled slot found after it fails, which is how a gap
    // inside the bag is caught.
    bool seenEmpty = false;
    int last = -1;
    for (const InventorySlot& s : gs.Inventory) {
        if (s.item < 0) {
            seenEmpty = true;
            continue;
        }
        EXPECT_FALSE(seenEmpty) << "gap before item " << s.item;
        // Strictly greater: this also catches a second slot holding the same item. Since last
        // starts at -1, item 0 passes in the first slot.
        EXPECT_GT(s.item, last);
        EXPECT_GE(s.count, 1);
        EXPECT_LE(s.count, 9);
        last = s.item;
    }
}

// Resets the whole game state, then adds each item one copy at a time. An ASSERT_TRUE failure here
// returns only from Fill, so the calling test goes on.
void Fill(std::vector<Held> items) {
    InitGameState();
    for (const Held& h : items)
        for (int i = 0; i < h.count; ++i) ASSERT_TRUE(AddItem(h.item));
}

}  // namespace

TEST(Bag, AddKeepsItemOrderAndStacksUpToNine) {
    Fill({{0, 1}, {7, 1}});
    EXPECT_TRUE(AddItem(5));
    EXPECT_EQ(Bag(), (std::vector<Held>{{0, 1}, {5, 1}, {7, 1}}));

    // Items go in as 87, 3, 45 and come out ascending, so AddItem places each new item in order
    // rather than appending it.
    Fill({{87, 1}, {3, 8}, {45, 1}});
    EXPECT_EQ(Bag(), (std::vector<Held>{{3, 8}, {45, 1}, {87, 1}}));
    EXPECT_TRUE(AddItem(3));  // the ninth
    EXPECT_FALSE(AddItem(3));  // the tenth is refused, nothing changes
    EXPECT_EQ(Bag(), (std::vector<Held>{{3, 9}, {45, 1}, {87, 1}}));
    // Both indices lie outside 0 to kItemCount-1 and are refused.
    EXPECT_FALSE(AddItem(-1));
    EXPECT_FALSE(AddItem(kItemCount));
    ExpectInvariants();
}

TEST(Bag, RemovingCopies) {
    Fill({{0, 2}, {29, 1}, {86, 1}});
    UseUpOne(0);
    EXPECT_EQ(Bag(), (std::vector<Held>{{0, 1}, {29, 1}, {86, 1}}));
    UseUpOne(29);  // the last copy: the slot goes and the gap closes
    EXPECT_EQ(Bag(), (std::vector<Held>{{0, 1}, {86, 1}}));
    ExpectInvariants();

    // Dropping an item that is not held, or dropping or using up -1, leaves the bag as it was.
    DropItem(50);  // not held
    DropItem(-1);
    UseUpOne(-1);
    EXPECT_EQ(Bag(), (std::vector<Held>{{0, 1}, {86, 1}}));
    // HasItem looks items up by name; dropping item 86 turns this name's answer false.
    EXPECT_TRUE(HasItem("飛空石"));
    DropItem(86);
    EXPECT_FALSE(HasItem("飛空石"));
    EXPECT_FALSE(HasItem("存在しない物"));
    EXPECT_EQ(Bag(), (std::vector<Held>{{0, 1}}));
    ExpectInvariants();
}

TEST(Bag, CompactAfterCountsLoweredInPlaceKeepsTheHighestItem) {
    Fill({{2, 3}, {40, 1}, {87, 2}});
    // Lowering a count to 0 in place leaves a zero-count slot in the middle of the bag, breaking
    // the invariants until CompactInventory runs.
    gs.Inventory[1].count = 0;  // a sale lowered it in place
    CompactInventory();
    EXPECT_EQ(Bag(), (std::vector<Held>{{2, 3}, {87, 2}}));
    ExpectInvariants();

    // Slots written out of order (as a loaded bag might be) come out sorted.
    InitGameState();
    // Slots are unsorted, and slot 2 has a count of 0, so compaction must both drop it and sort
    // the rest.
    gs.Inventory[0] = {60, 1};
    gs.Inventory[1] = {4, 2};
    gs.Inventory[2] = {30, 0};
    CompactInventory();
    EXPECT_EQ(Bag(), (std::vector<Held>{{4, 2}, {60, 1}}));
    // A freed slot is marked -1 in both item and count.
    EXPECT_EQ(gs.Inventory[2].item, -1);
    EXPECT_EQ(gs.Inventory[2].count, -1);
}

TEST(Gold, ClampsAtBothEnds) {
    InitGameState();
    // 99989 + 20 = 100009 is held at 99999. The huge addition is held there too, and 30 - 50 gives
    // 0 rather than -20.
    gs.Gold = 99989;
    AddGold(20);
    EXPECT_EQ(gs.Gold, 99999);
    AddGold(2000000000);
    EXPECT_EQ(gs.Gold, 99999);
    gs.Gold = 30;
    AddGold(-50);
    EXPECT_EQ(gs.Gold, 0);
}

TEST(ItemBonus, EmptySlotGivesNothing) {
    ItemBonuses none = ItemBonus(-1);
    EXPECT_EQ(none.attack + none.defence + none.agility, 0);
    ItemBonuses b = ItemBonus(FindItemByName("聖なる腕輪"));
    EXPECT_EQ(b.attack, 20);
    EXPECT_EQ(b.defence, 20);
    EXPECT_EQ(b.agility, 20);
}
