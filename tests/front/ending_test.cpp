// The ending and the next cycle: what starts over, what is carried over,
// and the way back to the title.
#include <gtest/gtest.h>

#include <cstring>

#include "core/input.h"
#include "data/items.h"
#include "data/spells.h"
#include "front/ending.h"
#include "support/frame.h"
#include "support/front_env.h"
#include "front/title.h"
#include "ui/conversation.h"
#include "world/map_loader.h"

namespace {

// Runs exactly one frame of the ending with the given press, then clears the frame's input so the
// press counts for that frame only; the default Press holds nothing.
void EndingFrame(const Press& p = Press{}) {
    SetInput(p);
    RunEnding();
    ClearFrameInput();
}

int CountOf(const char* item) {
    // Adds up the counts of every inventory slot holding the named item row, so an item spread
    // over two slots is counted in full; with no such slot it returns 0.
    int row = FindItemByName(item), n = 0;
    for (const InventorySlot& s : gs.Inventory)
        if (s.item == row) n += s.count;
    return n;
}

// A game at its end: levels, gold, a bag with key items, story progress.
void LateGame() {
    // Starts from a fresh front end and then sets a value in every kind of field the next cycle
    // either starts over or carries over, so the test can tell the two kinds apart.
    FrontFresh();
    gs.Gold = 65432;
    gs.clearCount = 2;
    for (const char* item : {"薬草", "水晶玉", "盗賊の鍵", "ラーの鏡", "王者の剣"}) AddItem(FindItemByName(item));
    // 水晶玉 is added a second time, so the check that it is gone after the cycle covers more than a
    // single unit.
    AddItem(FindItemByName("水晶玉"));
    gs.party[0].level = 40;
    gs.party[0].exp = 99999;
    gs.party[0].equipment[kSlotWeapon] = FindItemByName("王者の剣");
    // The hero knows spells 0 to 7 in order, so after the cycle the test can check spells[k] == k
    // and that entry 8 is the empty -1.
    const int spells[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int k = 0; k < 8; ++k) gs.party[0].spells[k] = spells[k];
    gs.party[0].spellCount = 8;
    // Every other row joins at level 45, so the starting levels checked after the cycle cannot be
    // kept values.
    for (int r = 1; r < kPartySize; ++r) {
        gs.party[r].joined = 2;
        gs.party[r].level = 45;
    }
    gs.partyMode = 2;
    gs.companionRow = 4;
    gs.married = 1;
    gs.row5Stage = 2;
    gs.warpCount = 5;
    // Entry 0 keeps what FrontFresh gave it; entries 1 to 4 become maps 11 to 14, which the cycle
    // must drop.
    for (int i = 1; i < 5; ++i) gs.warpMaps[i] = 10 + i;
    gs.ship.available = gs.ship.onBoard = 1;
    gs.ship.x = 1;
    gs.airship.available = 1;
    // Every event flag is set, the one that keeps row 8 in the party among them.
    for (int& f : gs.eventFlags) f = 1;
    gs.treasureStates[3][4].available = 0;
    gs.repelEffect = 1;
    gs.repelSteps = 50;
    gs.playHours = 30;
}

}  // namespace

TEST(NextCycle, ResetsTheStoryAndLevelsAndKeepsGoldItemsEquipmentAndSpells) {
    LateGame();
    // One cycle raises the clear count from 2 to 3 and keeps gold, the bag's ordinary items,
    // equipment and spells, while levels, key items and story state start over.
    StartNextCycle();
    EXPECT_EQ(gs.clearCount, 3);
    EXPECT_EQ(gs.Gold, 65432);
    EXPECT_EQ(CountOf("薬草"), 1);
    EXPECT_EQ(CountOf("王者の剣"), 1);
    for (const char* key : {"水晶玉", "盗賊の鍵", "ラーの鏡", "魔法の鍵"}) EXPECT_EQ(CountOf(key), 0) << key;
    EXPECT_EQ(gs.party[0].equipment[kSlotWeapon], FindItemByName("王者の剣"));
    EXPECT_EQ(gs.party[0].level, 1);
    EXPECT_EQ(gs.party[0].exp, 0);
    EXPECT_EQ(gs.party[0].hp, gs.party[0].maxHp);
    EXPECT_EQ(gs.party[0].spellCount, 8);  // the same eight, no duplicates
    for (int k = 0; k < 8; ++k) EXPECT_EQ(gs.party[0].spells[k], k);
    EXPECT_EQ(gs.party[0].spells[8], -1);
    // The level each row starts at after a cycle, whatever level it had reached (40 or 45 here).
    const int levels[kPartySize] = {1, 3, 5, 5, 8, 10, 13, 15, 18};
    for (int r = 0; r < kPartySize; ++r) {
        EXPECT_EQ(gs.party[r].level, levels[r]) << r;
        EXPECT_EQ(gs.party[r].facing, 3) << r;
    }
    EXPECT_EQ(gs.party[8].joined, 1) << "flag 67 was set: ピサコ stays";
    for (int r = 1; r < 8; ++r) EXPECT_EQ(gs.party[r].joined, 0) << r;
    EXPECT_EQ(gs.partyMode, 1);
    EXPECT_EQ(gs.companionRow, -1);
    EXPECT_EQ(gs.married, 0);
    EXPECT_EQ(gs.row5Stage, 0);
    EXPECT_EQ(gs.warpCount, 1);
    EXPECT_EQ(gs.warpMaps[0], 1);
    EXPECT_EQ(gs.warpMaps[1], -1);
    // A sum of zero shows that all three vehicle flags were cleared.
    EXPECT_EQ(gs.ship.available + gs.ship.onBoard + gs.airship.available, 0);
    EXPECT_EQ(gs.ship.x, 208);
    EXPECT_EQ(gs.airship.y, 232);
    EXPECT_EQ(gs.repelEffect, 0);
    EXPECT_EQ(gs.repelSteps, 0);
    for (int f : gs.eventFlags) EXPECT_EQ(f, 0);
    EXPECT_EQ(gs.treasureStates[3][4].available, 1);
    EXPECT_EQ(gs.playHours, 30);

    // The count stops at 99; spells learned again by level are not doubled.
    int heroineSpells = gs.party[8].spellCount;
    EXPECT_GT(heroineSpells, 0);
    // 98 becomes 99 and then stays at 99, which shows the clear count is capped.
    gs.clearCount = 98;
    StartNextCycle();
    EXPECT_EQ(gs.party[8].spellCount, heroineSpells);
    EXPECT_EQ(gs.clearCount, 99);
    StartNextCycle();
    EXPECT_EQ(gs.clearCount, 99);
    EXPECT_EQ(gs.party[8].joined, 0) << "flag 67 was cleared by the cycle before";
}

TEST(Ending, YesStartsTheNextCycleAtTheHideout) {
    LateGame();
    gs.endingState = EndingStep::Start;
    EndingFrame();
    EXPECT_EQ(gs.endingState, EndingStep::Picture);
    EXPECT_EQ(gs.sound.currentMusic, 19);
    EndingFrame();
    KeepFrame("ending-credits");
    // Deciding on the credits picture moves on to the question.
    EndingFrame(Press{.decide = true});
    EXPECT_EQ(gs.endingState, EndingStep::Question);
    EndingFrame();
    KeepFrame("ending-question");
    EXPECT_STREQ(gs.DialogueLines[gs.LineIndex], "クリアすると得られる経験値とゴールドがクリア回数＋１");
    // Deciding without moving the cursor picks yes: the cycle starts, the map becomes the hideout
    // and a scripted conversation takes over.
    EndingFrame(Press{.decide = true});
    EXPECT_EQ(gs.endingState, 0);
    EXPECT_EQ(gs.clearCount, 3);
    EXPECT_STREQ(CurrentMapDef().name, "アジト");
    EXPECT_EQ(gs.conversationState, ConversationStep::Scripted);
    EXPECT_EQ(gs.endingPicture, -1);
    EXPECT_EQ(gs.titleState, 0);
}

TEST(Ending, NoOrCancelReturnsToTheTitle) {
    // Each answer is tried from a fresh late game. Moving down only moves the cursor and leaves
    // the step at Question, so the if below confirms with decide; cancel can leave the question at
    // once.
    for (Press answer : {Press{.dirY = kDirDown}, Press{.cancel = true}}) {
        LateGame();
        gs.endingState = EndingStep::Start;
        EndingFrame();
        EndingFrame(Press{.decide = true});
        EndingFrame();
        EndingFrame(answer);
        if (gs.endingState == EndingStep::Question) EndingFrame(Press{.decide = true});
        EXPECT_EQ(gs.endingState, EndingStep::ToTitle);
        // ToTitle takes one more frame to hand over to the title's Enter step with music 0.
        EndingFrame();
        EXPECT_EQ(gs.endingState, 0);
        EXPECT_EQ(gs.titleState, TitleStep::Enter);
        EXPECT_EQ(gs.sound.currentMusic, 0);
        // The clear count stays at 2 because no cycle was started.
        EXPECT_EQ(gs.clearCount, 2);
        EXPECT_EQ(gs.endingPicture, -1);
        RunTitle();
        EXPECT_EQ(gs.cursorIndex, 0);  // on "ＮＥＷ　ＧＡＭＥ": nothing was saved
    }
}
