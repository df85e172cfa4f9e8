// Doors, searching, damage floors and poison, through real input.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"
#include "ui/field_messages.h"
#include "world/field_events.h"

namespace {

const char kHero[] = "hp 0 50 50\n";

// "祠３": no people, no treasure; the hero at cell (10, 7) with scroll (0, 0).
std::string Shrine(const std::string& more) { return "map 12\nscroll 0 0\n" + std::string(kHero) + more; }

// Scans every entry of the state dump's "Inventory" array and compares its "item" field, so an
// empty inventory gives false and duplicate entries change nothing.
bool BagHolds(const Json& j, int item) {
    for (int i = 0; i < j["Inventory"].size(); ++i)
        if (*j["Inventory"][i]["item"] == item) return true;
    return false;
}

}  // namespace

TEST(FieldEvents, LockedDoorNeedsItsKeyWhichIsNeverUsedUp) {
    Scenario s;
    TestMap shrine(20, 20, 37);
    shrine.Over(11, 7, 158);  // a "盗賊の鍵" door right of the hero
    s.WriteMap("0060.dat", shrine);
    // Frames 0, 10 and 20 each get their own input; the last one tries to walk right into the door
    // once the message is gone, so a scroll that stays 0 means the door held.
    std::string input = "0 z\n1\n10 z\n11\n20 right\n28\n";
    Json refused = s.Run(Shrine("face 1\n"), "0 z\n1\n", 3);
    EXPECT_EQ(*refused["ModeFlags"]["FieldMessageState"], FieldMessageStep::DoorLocked);
    Json shut = s.Run(Shrine("face 1\n"), input, 40);
    EXPECT_EQ(*shut["ModeFlags"]["FieldMessageState"], 0);
    EXPECT_EQ(*shut["scrollX"], 0);
    // Without the key the door overlay is still in front of the hero after the walk attempt.
    EXPECT_EQ(*shut["map"]["overlayAhead"], 158);

    Json opened = s.Run(Shrine("face 1\nitem 盗賊の鍵\n"), "0 z\n1\n", 3);
    EXPECT_EQ(*opened["ModeFlags"]["FieldMessageState"], FieldMessageStep::DoorOpened);
    Json through = s.Run(Shrine("face 1\nitem 盗賊の鍵\n"), input, 40);
    // With the key the walk goes through: one step moves the scroll by 8, the same step size the
    // poison test shows with three steps giving 24.
    EXPECT_EQ(*through["scrollX"], 8);
    // The key is still in the bag after opening, so the door does not use it up.
    EXPECT_TRUE(BagHolds(through, 14));
}

TEST(FieldEvents, ChestPotAndDrawerGiveTheirGoldOnceEach) {
    Scenario s;
    // "カンダタの洞窟" (treasure 800 G, 400 G, 500 G in slot order): markers
    // are given to the slots row by row.
    TestMap cave(20, 20, 48);
    cave.Over(10, 6, 186);  // pot above the hero: slot 0
    cave.Over(9, 7, 187);   // drawer left: slot 1
    cave.Over(11, 7, 184);  // chest right: slot 2
    s.WriteMap("0130.dat", cave);
    std::string start = "map 31\nscroll 0 0\nface 1\n" + std::string(kHero);
    Json opening = s.Run(start, "0 z\n1\n", 3);
    EXPECT_EQ(*opening["ModeFlags"]["SearchState"], SearchStep::OpenChest);
    // Facing right points at the chest, which is slot 2 by the row-by-row order: pot at row 6
    // first, then drawer and chest at row 7 from left to right.
    EXPECT_EQ(*opening["foundTreasure"], 2);
    std::string all =
        "0 z\n1\n10 z\n11\n20 z\n21\n"         // chest: opened, gold, taken
        "30 up\n31\n40 z\n41\n50 z\n51\n60 z\n61\n"  // pot
        "70 left\n71\n80 z\n81\n90 z\n91\n100 z\n101\n"  // drawer
        "110 right\n111\n120 z\n121\n";         // the chest again
    Json j = s.Run(start, all, 125);
    // 800 + 400 + 500 = 1700: each slot pays exactly once even though the chest is searched twice.
    EXPECT_EQ(*j["Gold"], 1700);
    // The fourth search, at the chest again, finds nothing because its slot is already emptied.
    EXPECT_EQ(*j["ModeFlags"]["SearchState"], SearchStep::FoundNothing);  // an emptied chest has nothing
    // Every slot is marked unavailable after its gold is taken.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(*j["treasure"][i]["available"], 0) << i;
    // Each slot keeps its own kind, in slot order pot, drawer, chest.
    EXPECT_EQ(*j["treasure"][0]["kind"], 1);
    EXPECT_EQ(*j["treasure"][1]["kind"], 2);
    EXPECT_EQ(*j["treasure"][2]["kind"], 0);
    // The last step right is blocked by the chest, so the scroll stays at 0.
    EXPECT_EQ(*j["scrollX"], 0);  // the treasure blocks the way
}

TEST(FieldEvents, FullGoldAndFullBagLeaveTheTreasureInPlace) {
    Scenario s;
    TestMap cave(20, 20, 48);
    cave.Over(11, 7, 184);  // the first marker: slot 0 (800 G; "魔王の杖" one floor down)
    s.WriteMap("0130.dat", cave);
    s.WriteMap("0131.dat", cave);
    std::string keys = "0 z\n1\n10 z\n11\n20 z\n21\n";
    Json exact = s.Run("map 31\nscroll 0 0\nface 1\ngold 99199\n" + std::string(kHero), keys, 25);
    // 99199 + 800 = 99999 exactly, which is still accepted and empties the slot.
    EXPECT_EQ(*exact["Gold"], 99999);
    EXPECT_EQ(*exact["treasure"][0]["available"], 0);
    Json over = s.Run("map 31\nscroll 0 0\nface 1\ngold 99200\n" + std::string(kHero), keys, 25);
    EXPECT_EQ(*over["ModeFlags"]["SearchState"], SearchStep::PurseFull);
    // 99200 + 800 = 100000 would pass 99999, so the search stops at PurseFull, leaves the gold
    // unchanged and keeps the treasure available.
    EXPECT_EQ(*over["Gold"], 99200);
    EXPECT_EQ(*over["treasure"][0]["available"], 1);
    // One floor down the same slot holds an item instead of gold, and the start line fills the bag
    // so that item cannot be added.
    Json full = s.Run("map 32\nscroll 0 0\nface 1\nitem 魔王の杖 9\n" + std::string(kHero), keys, 25);
    EXPECT_EQ(*full["ModeFlags"]["SearchState"], SearchStep::BagFull);
    EXPECT_EQ(*full["treasure"][0]["available"], 1);
}

TEST(FieldEvents, HiddenSpotOfTheWorldIsFoundOnce) {
    Scenario s;
    s.WriteMap("0000.dat", TestMap(128, 128, 1, 3));
    // Table 0's first spot, "世界樹の葉" at (392, 152): the hero stands on it.
    std::string start = "map 0\nscroll 312 96\n" + std::string(kHero);
    // Three searches: the first finds the spot at the hero's feet, and the later inputs step
    // through the messages until the search state returns to 0.
    Json found = s.Run(start, "0 z\n1\n10 z\n11\n20 z\n21\n", 25);
    EXPECT_EQ(*found["ModeFlags"]["SearchState"], 0);
    EXPECT_TRUE(BagHolds(found, 4));
    EXPECT_EQ(*found["treasure"][0]["available"], 0);
    // The "taken" start line marks table 0's spot 0 as already collected before the run begins.
    Json again = s.Run(start + "taken 0 0\n", "0 z\n1\n", 3);
    EXPECT_EQ(*again["ModeFlags"]["SearchState"], SearchStep::SearchFeet);  // "足元を調べた！"
    // With the spot taken no treasure is selected, shown as -1.
    EXPECT_EQ(*again["foundTreasure"], -1);
    Json nothing = s.Run(start + "taken 0 0\n", "0 z\n1\n10 z\n11\n", 15);
    EXPECT_EQ(*nothing["ModeFlags"]["SearchState"], SearchStep::FoundNothing);
}

TEST(FieldEvents, PoisonCostsTwoHpPerFinishedStepOnly) {
    Scenario s;
    s.WriteMap("0060.dat", TestMap(20, 20, 37));
    Json still = s.Run(Shrine("poison 0\n"), "", 60);
    // Standing still for 60 frames costs nothing.
    EXPECT_EQ(*still["party"][0]["hp"], 50);
    Json walked = s.Run(Shrine("poison 0\nface 1\n"), "0 right\n8\n20 right\n28\n40 right\n48\n", 70);
    EXPECT_EQ(*walked["scrollX"], 24);
    // Three finished steps cost 3 × 2 = 6, leaving 44 HP.
    EXPECT_EQ(*walked["party"][0]["hp"], 44);
    // After the steps the sequence state and frame wait are back to their normal values.
    EXPECT_EQ(*walked["ModeFlags"]["subSequenceState"], 0);
    EXPECT_EQ(*walked["FrameWait"], 16);
}

TEST(FieldEvents, DamageFloorsHurtOncePerCellAndNeverBelowZero) {
    Scenario s;
    TestMap shrine(20, 20, 37);
    for (int c = 11; c <= 13; ++c) shrine.Over(c, 7, 16);
    shrine.Over(15, 7, 17);
    s.WriteMap("0060.dat", shrine);
    std::string fiveSteps = "0 right\n8\n20 right\n28\n40 right\n48\n60 right\n68\n80 right\n88\n";
    Json j = s.Run(Shrine("face 1\n"), fiveSteps, 130);
    EXPECT_EQ(*j["scrollX"], 40);
    // Cells 11 to 13 cost 2 each and cell 15 costs 15: 50 - 6 - 15 = 29 HP after five steps.
    EXPECT_EQ(*j["party"][0]["hp"], 50 - 3 * 2 - 15);

    Json floated = s.Run(Shrine("face 1\nfloat 1\npoison 0\n"), fiveSteps, 130);
    // Floating skips all five floor hits, but poison still takes 2 per step: 50 - 10 = 40.
    EXPECT_EQ(*floated["party"][0]["hp"], 50 - 5 * 2);  // "トラマッナ" stops the floors, not poison

    Json fallen = s.Run(Shrine("face 1\nhp 0 10 50\n"), "0 right\n8\n20 right\n28\n40 right\n48\n"
                                                         "60 right\n68\n80 right\n88\n",
                        100);
    // 10 - 3 × 2 = 4 HP before the 15-damage cell, so the result is held at 0 and does not go to
    // -11.
    EXPECT_EQ(*fallen["party"][0]["hp"], 0);
    EXPECT_EQ(*fallen["ModeFlags"]["FieldMessageState"], FieldMessageStep::HeroDownWait);
}

TEST(FieldEvents, AFlashDoesNotStopAMapChangeStartedInTheSameFrame) {
    Scenario s;
    s.WriteMap("0000.dat", TestMap(128, 128, 1, 3));
    s.WriteMap("0010.dat", TestMap(24, 32, 32));
    // A poisoned hero steps off the village's edge: the poison flash and the
    // exit start together.
    Json j = s.Run("map 1\nscroll -80 56\nface 0\npoison 0\n" + std::string(kHero), "0 left\n8\n", 140);
    // The exit still reaches map 0 even though the flash started in the same frame.
    EXPECT_EQ(*j["mapNumber"], 0);
    // One poisoned step costs 2, leaving 48 HP.
    EXPECT_EQ(*j["party"][0]["hp"], 48);
    EXPECT_EQ(*j["ModeFlags"]["transitionState"], 0);
    EXPECT_EQ(*j["ModeFlags"]["subSequenceState"], 0);
    EXPECT_EQ(*j["FrameWait"], 16);
}
