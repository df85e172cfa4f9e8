// Every stored field of a save slot set to INT_MIN, -1, 0 and INT_MAX, one
// at a time: the slot is either listed as empty or it loads and plays a
// thousand frames of random input cleanly (under the sanitizers in their
// build), and the game it leaves behind is one the slot check accepts.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "shell/headless.h"
#include "front/new_game.h"
#include "data/growth.h"
#include "data/items.h"
#include "data/roster.h"
#include "front/save_slots.h"
#include "front/save_screens.h"
#include "front/title.h"
#include "platform/files.h"
#include "support/in_game.h"
#include "support/monkey_input.h"
#include "support/test_util.h"
#include "world/map_loader.h"
#include "world/story_flags.h"

namespace {

const int kValues[4] = {INT_MIN, -1, 0, INT_MAX};
constexpr int kPlayFrames = 1000;

void PutEntry(std::vector<uint8_t>& image, int entry, int value) {
    for (int b = 0; b < 4; ++b)
        image[kSlotTableOffset + 4 * entry + b] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * b));
}

// The game as it boots, with a save folder of the running test's own (a
// test's folders are removed when it ends).
void StartInProcess() {
    static const testing::TestInfo* owner = nullptr;
    static std::string saves;
    const testing::TestInfo* running = testing::UnitTest::GetInstance()->current_test_info();
    if (running != owner) {
        owner = running;
        saves = MakeTempDir();
    }
    in_game::Start(TAMBERLO_DATA_DIR, saves);
    SetSaveDir(saves);
}

// A game well under way, saved on the world map where クエール村 is left:
// a companion, the ship parked, a bag of things, story flags, taken
// treasure, a repellent running.
const std::vector<uint8_t>& BaseImage() {
    static std::vector<uint8_t> image;
    if (!image.empty()) return image;
    StartInProcess();
    SkipTitle();
    ResetNewGame();
    SetName(0, "ミキ");
    gs.mapNumber = 0;
    gs.scrollX = 152;
    gs.scrollY = 128;
    SetLevel(12, 0, 0);
    gs.party[1].joined = 1;
    SetLevel(10, 1, 0);
    gs.partyMode = 2;
    gs.companionRow = 1;
    gs.party[1].poisoned = 1;
    gs.party[0].hp -= 7;
    gs.Gold = 1234;
    for (const char* name : {"薬草", "薬草", "毒消し草", "キラメの翼", "聖水", "ラーの鏡"}) AddItem(FindItemByName(name));
    gs.ship.available = 1;
    gs.ship.x = 200;
    gs.ship.y = 256;
    for (int flag : {kFlagMarisaNight, kFlagMarisaBlessed, kFlagHenchmanBeaten, kFlagMineaNight}) gs.eventFlags[flag] = 1;
    gs.eventFlags[kFlagHeroinesWon] = 1;
    gs.warpCount = 2;
    gs.warpMaps[1] = 8;
    gs.treasureStates[1][0].available = 0;
    gs.treasureStates[0][3].available = 0;
    gs.playHours = 1;
    gs.playMinutes = 23;
    gs.playSeconds = 45;
    gs.repelEffect = 1;
    gs.repelSteps = 40;
    image.resize(kSlotFileBytes);
    PackSlot(image.data(), 2013, 1, 4);
    EXPECT_TRUE(SlotImageValid(image.data(), kSlotFileBytes)) << "the base game itself";
    return image;
}

bool FrameInput(int padBits) {
    VirtualInput in;
    in.padBits = padBits;
    StepHeadlessFrame(in);
    return gs.quitRequested == 0;
}

// Loads slot 1 through the load screen; false when it did not load.
bool LoadSlotOne() {
    SkipTitle();
    OpenLoadScreen();
    for (int i = 0; i < 40 && gs.loadState != 0; ++i)
        if (!FrameInput(i % 3 == 1 ? PAD_INPUT_1 : 0)) return false;
    return gs.loadState == 0 && gs.loadCancelled == 0;
}

struct Outcome {
    int listedEmpty = 0, played = 0;
};

// One field set to each value in turn. play: whether a slot that loads is
// played (the check itself is always tried).
void TryField(const std::string& what, int entry, bool play, Outcome* out) {
    const std::vector<uint8_t>& base = BaseImage();
    for (int v = 0; v < 4; ++v) {
        std::vector<uint8_t> image = base;
        PutEntry(image, entry, kValues[v]);
        if (image == base) continue;  // the base game plays as it is
        SCOPED_TRACE(what + " = " + std::to_string(kValues[v]));
        bool valid = SlotImageValid(image.data(), kSlotFileBytes);
        if (!valid) {
            ++out->listedEmpty;
            continue;
        }
        if (!play) continue;
        StartInProcess();
        WriteFileBytes(SavePath("Save01.dat"), std::string(image.begin(), image.end()));
        ASSERT_TRUE(LoadSlotOne()) << "a slot the check accepts must load";
        MonkeyInput monkey(static_cast<uint32_t>(entry * 4 + v + 1));
        for (int f = 0; f < kPlayFrames; ++f) {
            StepHeadlessFrame(monkey.Next());
            ASSERT_EQ(gs.quitRequested, 0) << "frame " << f;
        }
        EXPECT_TRUE(in_game::StateFitsASlot()) << "the game left a state the slot check refuses";
        ++out->played;
    }
}

std::string Entry(const char* group, int index) { return std::string(group) + "[" + std::to_string(index) + "]"; }

}  // namespace

TEST(SlotFields, AnEmptyListingIsWhatARefusedSlotShows) {
    // The check and the list agree: a refused slot is listed as empty.
    std::vector<uint8_t> image = BaseImage();
    StartInProcess();
    WriteFileBytes(SavePath("Save01.dat"), std::string(image.begin(), image.end()));
    PutEntry(image, kEntryScrollX, INT_MAX);
    WriteFileBytes(SavePath("Save02.dat"), std::string(image.begin(), image.end()));
    ReadSlotSummaries();
    EXPECT_EQ(gs.slotSummaries[0].present, 0);
    EXPECT_EQ(gs.slotSummaries[1].present, 255);
}

TEST(SlotFields, TheBaseGamePlays) {
    StartInProcess();
    const std::vector<uint8_t>& base = BaseImage();
    WriteFileBytes(SavePath("Save01.dat"), std::string(base.begin(), base.end()));
    ASSERT_TRUE(LoadSlotOne());
    MonkeyInput monkey(7);
    for (int f = 0; f < kPlayFrames; ++f) StepHeadlessFrame(monkey.Next());
    EXPECT_EQ(gs.quitRequested, 0);
    EXPECT_TRUE(in_game::StateFitsASlot());
}

TEST(SlotFields, Scalars) {
    const char* names[20] = {"map",     "scrollX",   "scrollY",    "partyMode",  "gold",        "companion", "warpCount",
                             "married", "row5",      "seconds",    "minutes",    "hours",       "day",       "month",
                             "year",    "clearCount", "repelEffect", "floatEffect", "repelSteps", "floatSteps"};
    Outcome out;
    for (int e = 0; e < 20; ++e) TryField(names[e], e, true, &out);
    EXPECT_GT(out.listedEmpty, 0);
    EXPECT_GT(out.played, 0);
}

// The hero and the companion, who are on screen and in every battle.
TEST(SlotFields, TheTravellers) {
    Outcome out;
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 43; ++k)
            TryField(Entry(r == 0 ? "hero" : "companion", k), kEntryCharacters + kCharacterEntries * r + k, true, &out);
    EXPECT_GT(out.played, 0);
}

// The heroines at home: their records wait, read by nothing the frames
// played reach, until one is taken along. Every row is checked; row 2 plays
// for them all.
TEST(SlotFields, TheOtherRows) {
    Outcome out;
    for (int r = 2; r < kPartySize; ++r)
        for (int k = 0; k < 43; ++k)
            TryField(Entry(("row" + std::to_string(r)).c_str(), k), kEntryCharacters + kCharacterEntries * r + k,
                     r == 2, &out);
    EXPECT_GT(out.played, 0);
}

TEST(SlotFields, BagVehiclesAndWarps) {
    Outcome out;
    for (int i = 0; i < kInventorySize; ++i) {
        bool play = i < 8 || i == kInventorySize - 1;  // the filled entries, the first empty ones, the last
        TryField(Entry("bag item", i), kEntryBagItems + i, play, &out);
        TryField(Entry("bag count", i), kEntryBagCounts + i, play, &out);
    }
    for (int k = 0; k < 5; ++k) {
        TryField(Entry("ship", k), kEntryShip + k, true, &out);
        TryField(Entry("airship", k), kEntryAirship + k, true, &out);
    }
    for (int i = 0; i < kSavedWarpMaps; ++i) TryField(Entry("warp", i), kEntryWarpMaps + i, true, &out);
}

TEST(SlotFields, StoryFlags) {
    Outcome out;
    for (int i = 0; i < kEventFlagCount; ++i) TryField(Entry("flag", i), kEntryEventFlags + i, true, &out);
}

TEST(SlotFields, TreasureBytes) {
    // Five thousand bytes read by the same lines: every one is checked, the
    // tables of the maps around the base game and a spread of others play.
    Outcome out;
    for (int i = 0; i < kTreasureTableCount * kTreasureSlots; ++i) {
        int table = i / kTreasureSlots;
        bool play = table <= 2 || i % 211 == 0;
        TryField(Entry("treasure", i), kEntryTreasure + i, play, &out);
    }
}
