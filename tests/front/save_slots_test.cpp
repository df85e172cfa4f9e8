// Save slots: the file layout, a round trip of every saved field through the
// save and load screens, damaged files and failed writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "core/input.h"
#include "data/items.h"
#include "data/roster.h"
#include "data/spells.h"
#include "front/ending.h"
#include "front/option_file.h"
#include "front/save_screens.h"
#include "front/save_slots.h"
#include "platform/files.h"
#include "support/frame.h"
#include "support/front_env.h"
#include "world/map_loader.h"
#include "world/map_table.h"
#include "world/story_flags.h"
#include "story/story_rules.h"

namespace {

// One frame of the save or load screen with this input.
void SaveFrame(const Press& p = Press{}) {
    // Runs one frame of the save screen with this press, then clears the input so the press lasts
    // that frame only.
    SetInput(p);
    RunSaveScreen();
    ClearFrameInput();
}
// Runs one frame of the load screen, with the same one-frame input rule as SaveFrame.
void LoadFrame(const Press& p = Press{}) {
    SetInput(p);
    RunLoadScreen();
    ClearFrameInput();
}

// Saves into slot `slot` the way a player does: list, cursor, yes.
void SaveThroughTheScreen(int slot) {
    // The first frame opens the list and sets cursorIndex. The loop only moves down, so the slot
    // must be at or below where the cursor starts.
    gs.saveState = SaveStep::Open;
    SaveFrame();
    for (int i = gs.cursorIndex; i < slot; ++i) SaveFrame(Press{.dirY = kDirDown});
    SaveFrame(Press{.decide = true});
    ASSERT_EQ(gs.saveState, SaveStep::Question);
    SaveFrame();                       // the question opens
    SaveFrame(Press{.decide = true});  // yes
    // The frame after yes does the write; callers then check for Saved or Failed.
    SaveFrame();                       // written
}

void LoadThroughTheScreen(int slot) {
    gs.loadState = LoadStep::Open;
    LoadFrame();
    // The cursor is moved up or down, since it may start past the wanted slot when the option file
    // remembers a later one.
    for (int i = gs.cursorIndex; i < slot; ++i) LoadFrame(Press{.dirY = kDirDown});
    for (int i = gs.cursorIndex; i > slot; --i) LoadFrame(Press{.dirY = kDirUp});
    LoadFrame(Press{.decide = true});
    ASSERT_EQ(gs.loadState, LoadStep::Question);
    LoadFrame();
    LoadFrame(Press{.decide = true});
    // After yes the screen is at Read, and two more frames read the slot and close the screen back
    // to 0.
    ASSERT_EQ(gs.loadState, LoadStep::Read);
    LoadFrame();
    LoadFrame();
    ASSERT_EQ(gs.loadState, 0);
}

// A small deterministic generator for filling the store.
struct Filler {
    unsigned state = 12345;
    int Next(int lo, int hi) {
        // A linear congruential step in unsigned arithmetic that wraps mod 2^32. The low 8 bits
        // are dropped and the rest is reduced into [lo, hi], both ends included. For example,
        // Next(0, 3) gives lo + (state >> 8) % 4. hi must not be below lo. The fixed seed makes
        // every run fill the same values.
        state = state * 1103515245u + 12345u;
        return lo + static_cast<int>((state >> 8) % static_cast<unsigned>(hi - lo + 1));
    }
};

// Gives every saved field of the store a value of its own, each one a
// value the game itself could have saved.
void FillSavedFields() {
    Filler f;
    SetName(0, "ミキ");
    gs.mapNumber = 0;  // the world map: no people rule moves the party away
    gs.scrollX = 312;
    gs.scrollY = 40;
    gs.partyMode = 2;
    gs.companionRow = 3;
    gs.Gold = 54321;
    gs.warpCount = 3;
    gs.warpMaps[1] = 5;
    gs.warpMaps[2] = 9;
    gs.married = 1;
    gs.row5Stage = 2;
    gs.playSeconds = 33;
    gs.playMinutes = 5;
    gs.playHours = 12;
    gs.clearCount = 7;
    gs.repelEffect = 1;
    gs.floatEffect = 1;
    gs.repelSteps = 17;
    gs.floatSteps = 42;
    for (int r = 0; r < kPartySize; ++r) {
        CharacterRecord& c = gs.party[r];
        c.facing = static_cast<uint8_t>(f.Next(0, 3));
        c.joined = static_cast<uint8_t>(f.Next(r == 3 ? 1 : 0, 2));  // row 3 travels
        // All 14 stats first get 1 to 999. Level, HP and MP are then drawn again into their
        // ranges: level 1 to 50, HP and MP no more than their maximums.
        int* stats[14] = {&c.x,     &c.y,          &c.level,  &c.exp,         &c.hp,      &c.maxHp,        &c.mp,
                          &c.maxMp, &c.baseAttack, &c.attack, &c.baseDefence, &c.defence, &c.baseAgility, &c.agility};
        for (int* s : stats) *s = f.Next(1, 999);
        if (r == 0) c.x = 80, c.y = 56;
        c.level = f.Next(1, 50);
        c.hp = f.Next(0, c.maxHp);
        c.mp = f.Next(0, c.maxMp);
        for (int k = 0; k < kEquipSlots; ++k) {
            // An item of the slot's kind, or none.
            int item = f.Next(-1, kItemCount - 1);
            while (item >= 0 && ItemTable[item].kind != k + 1) item = (item + 1) % kItemCount;
            c.equipment[k] = item;
        }
        // The known spells form one run of consecutive rows from first, wrapping modulo
        // kSpellCount, with -1 after the count, so there are no holes or repeats. For example, a
        // count of 3 with first = kSpellCount - 1 gives kSpellCount - 1, 0, 1.
        c.spellCount = f.Next(0, kSpellCount);
        int first = f.Next(0, kSpellCount - 1);
        for (int k = 0; k < kMaxKnownSpells; ++k) c.spells[k] = k < c.spellCount ? (first + k) % kSpellCount : -1;
        c.poisoned = static_cast<uint8_t>(f.Next(0, 1));
        c.status[2] = 1;  // battle statuses are not saved
    }
    int filled = 0;
    // The bag is filled from slot 0 with no gaps, in rising item order, each item kept with chance
    // 3 in 4 and a count of 1 to 9. Load refuses holes, disorder and counts of 0 or 10.
    for (int item = 0; item < kItemCount && filled < 60; ++item)
        if (f.Next(0, 3) != 0) gs.Inventory[filled++] = InventorySlot{item, f.Next(1, 9)};
    gs.ship = VehicleRecord{1, 1, 0, 1016, 488, 120, 126};
    // The airship, not the ship, has its on-board flag set here; the speed checked after the load
    // depends on that.
    gs.airship = VehicleRecord{0, 1, 1, 512, 304, 128, 134};
    // Flags get 0 to 9, the range load accepts; 10 and -1 are refused.
    for (int& flag : gs.eventFlags) flag = f.Next(0, 9);
    gs.eventFlags[kFlagFinalEvent] = 0;  // nothing is saved while the final event plays
    for (auto& table : gs.treasureStates)
        for (TreasureSlot& t : table) t.available = static_cast<uint8_t>(f.Next(0, 1));
}

// Holds a copy of every saved field, so the store can be compared with itself after it has been
// reloaded. ints holds 17 scalars and three zero pads, and only the first 17 are compared. ints[5]
// is companionRow.
struct Snapshot {
    char name[kNameBytes];
    int ints[20];
    CharacterRecord party[kPartySize];
    InventorySlot bag[kInventorySize];
    VehicleRecord ship, airship;
    int warpMaps[10];
    int flags[kEventFlagCount];
    std::vector<uint8_t> treasure;
};

Snapshot Take() {
    Snapshot s;
    std::memcpy(s.name, gs.party[0].name, kNameBytes);
    const int ints[20] = {gs.mapNumber, gs.scrollX,     gs.scrollY,     gs.partyMode,   gs.Gold,
                          gs.companionRow, gs.warpCount, gs.married,     gs.row5Stage,   gs.playSeconds,
                          gs.playMinutes, gs.playHours, gs.clearCount,  gs.repelEffect, gs.floatEffect,
                          gs.repelSteps,  gs.floatSteps, 0,             0,              0};
    std::memcpy(s.ints, ints, sizeof ints);
    // Whole records are copied, unsaved fields such as status among them, which is why the
    // comparison goes field by field and not record by record.
    std::memcpy(s.party, gs.party, sizeof s.party);
    std::memcpy(s.bag, gs.Inventory, sizeof s.bag);
    s.ship = gs.ship;
    s.airship = gs.airship;
    std::memcpy(s.warpMaps, gs.warpMaps, sizeof s.warpMaps);
    std::memcpy(s.flags, gs.eventFlags, sizeof s.flags);
    // The treasure tables are flattened in table order, so a single vector comparison covers all
    // of them.
    for (const auto& table : gs.treasureStates)
        for (const TreasureSlot& t : table) s.treasure.push_back(t.available);
    return s;
}

// A new game as saved at once: in the hideout, where it starts.
std::vector<uint8_t> ImageOfNewGame() {
    // The hideout at scroll (-64, 0) is a view the validity check accepts; most damage cases
    // change only one entry of this image.
    FrontFresh();
    gs.mapNumber = FindMapByName("アジト");
    gs.scrollX = -64;
    gs.scrollY = 0;
    std::vector<uint8_t> image(kSlotFileBytes);
    // The date is passed as year, month, day; the layout test finds the day at byte 58, the month
    // at 62 and the year at 66.
    PackSlot(image.data(), 2013, 1, 4);
    return image;
}

void PutEntry(std::vector<uint8_t>& image, int entry, int value) {
    // Writes the value little-endian into the four bytes of the entry. Negative values go through
    // uint32 as two's complement: -1 becomes FF FF FF FF, and 256 becomes 00 01 00 00, whose low
    // byte is 0.
    for (int b = 0; b < 4; ++b) image[kSlotTableOffset + 4 * entry + b] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * b));
}

std::string Bytes(const std::vector<uint8_t>& image, size_t size) {
    // Takes the first size bytes only, which lets the tests write truncated files; the image must
    // hold at least size bytes.
    return std::string(reinterpret_cast<const char*>(image.data()), size);
}

}  // namespace

TEST(SaveSlots, FileLayoutIsPinned) {
    FrontFresh();
    SetName(0, "ミキ");
    gs.mapNumber = 5;
    gs.Gold = 0x01020304;
    gs.clearCount = 98;
    gs.married = 1;
    gs.party[0].level = 12;
    gs.Inventory[0] = {17, 2};
    gs.ship.x = 1016;
    gs.warpMaps[0] = 1;
    gs.eventFlags[0] = 5;    // bare: the first slot of the flag block
    gs.eventFlags[99] = -2;  // bare: the last slot of the flag block
    gs.treasureStates[0][0].available = 0;
    gs.treasureStates[99][49].available = 1;
    gs.party[8].poisoned = 1;
    // The image is pre-filled with 0xAA, so any byte PackSlot left unwritten would show up in the
    // checks.
    std::vector<uint8_t> image(kSlotFileBytes, 0xAA);
    PackSlot(image.data(), 2013, 1, 4);
    // Turns a byte offset into an entry index: at(70) reads entry (70 - 10) / 4 = 15, the table
    // starting after the 10-byte name field.
    auto at = [&](int offset) { return SlotEntryAt(image.data(), (offset - kSlotTableOffset) / 4); };
    EXPECT_EQ(image[0], 0x83);  // "ミ" in Shift_JIS
    EXPECT_EQ(image[1], 0x7E);
    EXPECT_EQ(image[2], 0x83);  // "キ"
    EXPECT_EQ(image[3], 0x4C);
    for (int b = 4; b < 10; ++b) EXPECT_EQ(image[b], 0) << b;
    EXPECT_EQ(at(10), 5);          // map
    // Gold 0x01020304 lies at bytes 26 to 29 with the low byte first, which is entry 4.
    EXPECT_EQ(image[26], 0x04);    // gold, little-endian
    EXPECT_EQ(image[29], 0x01);
    EXPECT_EQ(at(38), 1);          // married
    EXPECT_EQ(at(58), 4);          // day, month, year
    EXPECT_EQ(at(62), 1);
    EXPECT_EQ(at(66), 2013);
    EXPECT_EQ(at(70), 98);         // clear count
    EXPECT_EQ(at(106), 12);        // the hero's level, entry 24
    // Character rows start at entry 20 with 50 entries each, and field 42 is poison, so row 8's
    // flag is entry 462.
    EXPECT_EQ(at(10 + 4 * (20 + 50 * 8 + 42)), 1);  // the last heroine's poison
    // The bag items take entries 500 to 599 and their counts take 600 to 699, so slot 0's count is
    // at byte 2410.
    EXPECT_EQ(at(2010), 17);       // bag slot 0
    EXPECT_EQ(at(2410), 2);
    EXPECT_EQ(at(2822), 1016);     // ship x
    EXPECT_EQ(at(2890), 1);        // warp map 0
    EXPECT_EQ(at(3210), 5);        // flag 0
    EXPECT_EQ(at(3606), -2);       // flag 99
    EXPECT_EQ(at(3610), 0);        // treasure 0/0 taken
    // Treasure runs from entry 900 for 100 × 50 entries, so table 99, slot 49 is entry 5899. With
    // the padding up to entry 6143, the file is 10 + 6144 × 4 = 24586 bytes.
    EXPECT_EQ(at(23606), 1);       // treasure 99/49 there
    // The gaps between the blocks are written as zero and do not keep the 0xAA fill.
    for (int entry : {470, 499, 710, 719, 730, 799, 5900, 6143}) EXPECT_EQ(SlotEntryAt(image.data(), entry), 0) << entry;

    // Slot index 2 is the file Save03.dat, since the files are numbered from 1. Byte 9 is the
    // name's zero padding, and no .tmp file may be left behind.
    ASSERT_TRUE(WriteSlot(2));
    struct stat st;
    ASSERT_EQ(stat(SavePath("Save03.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 24586);
    EXPECT_EQ(ReadFileBytes(SavePath("Save03.dat"))[9], 0);
    EXPECT_NE(stat(SavePath("Save03.dat.tmp").c_str(), &st), 0);
}

TEST(SaveSlots, EverySavedFieldSurvivesSaveAndLoadThroughTheScreens) {
    FrontFresh();
    FillSavedFields();
    Snapshot before = Take();
    // The third slot, which the slot summary at index 2 then describes.
    SaveThroughTheScreen(2);
    EXPECT_EQ(gs.saveState, SaveStep::Saved);
    SaveFrame(Press{.decide = true});
    EXPECT_EQ(gs.saveState, SaveStep::List);
    EXPECT_EQ(gs.lastSlot, 2);
    const SlotSummary& s = gs.slotSummaries[2];
    // present is 0 for a readable file and 255 for none or a damaged one, as slot 0 shows below.
    EXPECT_EQ(s.present, 0);
    EXPECT_STREQ(s.name, "ミキ");
    EXPECT_EQ(s.level, before.party[0].level);
    EXPECT_EQ(s.hours, 12);
    EXPECT_EQ(s.minutes, 5);
    EXPECT_EQ(s.year, 2000);  // the headless runs' fixed date
    EXPECT_EQ(s.clearCount, 7);
    EXPECT_EQ(gs.slotSummaries[0].present, 255);
    SaveFrame(Press{.cancel = true});
    SaveFrame();
    EXPECT_EQ(gs.saveState, 0);

    // A new store, as at the next start of the program.
    std::string saves = SaveDir();
    FrontFresh();
    SetSaveDir(saves);
    LoadOptions();
    // The option file recorded the last slot saved into.
    EXPECT_EQ(gs.lastSlot, 2);
    // A gold of 1 would survive a load that changed nothing, so the comparison would catch it.
    gs.Gold = 1;
    LoadThroughTheScreen(2);
    Snapshot after = Take();

    EXPECT_STREQ(after.name, before.name);
    for (int i = 0; i < 17; ++i) EXPECT_EQ(after.ints[i], before.ints[i]) << "scalar " << i;
    for (int r = 0; r < kPartySize; ++r) {
        const CharacterRecord& a = after.party[r];
        CharacterRecord b = before.party[r];
        // Only the hero and the companion row (ints[5], here 3) are travellers. After a load they
        // face down, and the companion stands on the hero's cell.
        bool traveller = r == 0 || r == before.ints[5];
        if (traveller) {
            b.facing = 3;  // the party stands facing down after a load
            if (r != 0) b.x = before.party[0].x, b.y = before.party[0].y;
        }
        EXPECT_EQ(a.facing, b.facing) << r;
        EXPECT_EQ(a.joined, b.joined) << r;
        const int wantStats[14] = {b.x,     b.y,          b.level,  b.exp,         b.hp,      b.maxHp,        b.mp,
                                   b.maxMp, b.baseAttack, b.attack, b.baseDefence, b.defence, b.baseAgility, b.agility};
        const int gotStats[14] = {a.x,     a.y,          a.level,  a.exp,         a.hp,      a.maxHp,        a.mp,
                                  a.maxMp, a.baseAttack, a.attack, a.baseDefence, a.defence, a.baseAgility, a.agility};
        for (int k = 0; k < 14; ++k) EXPECT_EQ(gotStats[k], wantStats[k]) << "row " << r << " stat " << k;
        for (int k = 0; k < kEquipSlots; ++k) EXPECT_EQ(a.equipment[k], b.equipment[k]) << r;
        for (int k = 0; k < kMaxKnownSpells; ++k) EXPECT_EQ(a.spells[k], b.spells[k]) << r;
        EXPECT_EQ(a.spellCount, b.spellCount) << r;
        EXPECT_EQ(a.poisoned, b.poisoned) << r;
        // status[2] was 1 before saving and comes back as 0.
        EXPECT_EQ(a.status[2], 0) << r;
    }
    for (int i = 0; i < kInventorySize; ++i) {
        EXPECT_EQ(after.bag[i].item, before.bag[i].item) << i;
        // Counts are compared only for slots that hold an item.
        if (before.bag[i].item >= 0) {
            EXPECT_EQ(after.bag[i].count, before.bag[i].count) << i;
        }
    }
    for (const auto& pair : {std::make_pair(after.ship, before.ship), std::make_pair(after.airship, before.airship)}) {
        EXPECT_EQ(pair.first.available, pair.second.available);
        EXPECT_EQ(pair.first.onBoard, pair.second.onBoard);
        EXPECT_EQ(pair.first.x, pair.second.x);
        EXPECT_EQ(pair.first.y, pair.second.y);
    }
    for (int i = 0; i < 10; ++i) EXPECT_EQ(after.warpMaps[i], before.warpMaps[i]) << i;
    for (int i = 0; i < kEventFlagCount; ++i) EXPECT_EQ(after.flags[i], before.flags[i]) << i;
    EXPECT_TRUE(after.treasure == before.treasure);
    // The airship was ridden: flying speed.
    EXPECT_EQ(gs.moveSpeed, 4);
    EXPECT_EQ(gs.walkThreshold, 2);
    EXPECT_EQ(gs.FrameWait, 16);
    EXPECT_EQ(gs.loadCancelled, 0);
}

TEST(SaveSlots, DamagedFilesCountAsNoFileAndAreNeverLoaded) {
    const std::vector<uint8_t> good = ImageOfNewGame();
    // hero is row 0 and heroine is row 2. The offsets used below address fields within a row: +1
    // joined, +2 x, +3 y, +4 level, +5 experience, +6 HP, +7 maximum HP, +16 equipment, +21 the
    // first spell, +41 spell count, +42 poison.
    const int hero = kEntryCharacters, heroine = kEntryCharacters + kCharacterEntries * 2;
    const int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    int width = 0, height = 0;
    // The hideout's size gives scroll values just past its exits. The good image's -64 passes,
    // while -60 is refused as lying between cells.
    ASSERT_TRUE(MapSizeOfRow(FindMapByName("アジト"), &width, &height));
    struct Damage {
        const char* what;
        std::vector<std::pair<int, int>> edits;  // entry, value
        size_t size = kSlotFileBytes;
    } cases[] = {
        {"one byte short", {}, kSlotFileBytes - 1},
        {"one byte appended", {}, kSlotFileBytes + 1},
        {"header only", {}, 10},
        {"empty", {}, 0},
        {"map past the table", {{kEntryMap, 9999}}},
        {"negative map", {{kEntryMap, -1}}},
        // The view: inside its map row's range and on a cell.
        {"scroll near INT_MAX", {{kEntryScrollX, kMax - 7}}},
        {"scroll -100000", {{kEntryScrollY, -100000}}},
        {"scroll 100000", {{kEntryScrollX, 100000}}},
        {"scroll past the right exit", {{kEntryScrollX, width * 8 - 72}}},
        {"scroll past the bottom exit", {{kEntryScrollY, height * 8 - 48}}},
        {"scroll between cells", {{kEntryScrollX, -60}}},
        {"world scroll before the wrap", {{kEntryMap, 0}, {kEntryScrollX, -8}, {kEntryScrollY, 0}}},
        // Who travels.
        {"party mode 3", {{kEntryPartyMode, 3}}},
        {"companion row 9", {{kEntryCompanion, 9}}},
        {"two travel, no companion", {{kEntryPartyMode, 2}}},
        {"alone with a companion", {{kEntryCompanion, 2}}},
        {"a companion who never joined", {{kEntryPartyMode, 2}, {kEntryCompanion, 2}, {heroine + 1, 0}}},
        // The party rows.
        {"facing 7", {{kEntryCharacters + 50 * 4, 7}}},
        {"joined 3", {{heroine + 1, 3}}},
        {"poisoned 2", {{heroine + 42, 2}}},
        {"hero x INT_MAX", {{hero + 2, kMax}}},
        {"hero y 0", {{hero + 3, 0}}},
        {"heroine x INT_MIN", {{heroine + 2, kMin}}},
        {"level 0", {{hero + 4, 0}}},
        {"level 51", {{kEntryCharacters + 50 * 2 + 4, 51}}},
        {"experience INT_MAX", {{hero + 5, kMax}}},
        {"experience -1", {{hero + 5, -1}}},
        {"HP over its maximum", {{hero + 6, 20}, {hero + 7, 19}}},
        {"HP INT_MAX", {{hero + 6, kMax}, {hero + 7, kMax}}},
        {"maximum HP 10000", {{hero + 6, 10}, {hero + 7, 10000}}},
        {"maximum HP 0", {{hero + 6, 0}, {hero + 7, 0}}},
        {"a lone hero at 0 HP", {{hero + 6, 0}}},  // sent home before he could save; he would walk as a coffin
        {"MP -1", {{hero + 8, -1}}},
        {"attack 10000", {{hero + 11, 10000}}},
        {"agility INT_MIN", {{hero + 15, kMin}}},
        {"equipment row 88", {{hero + 16, 88}}},
        {"a shield in the weapon slot", {{hero + 16, FindItemByName("皮の盾")}}},
        {"spell row 19", {{kEntryCharacters + 50 * 6 + 21, 19}}},
        {"spell count 21", {{hero + 41, 21}}},
        {"a spell past the count", {{hero + 21 + 19, 0}}},
        {"a hole in the spells", {{hero + 41, 1}, {hero + 21, -1}}},
        {"one spell twice", {{hero + 41, 2}, {hero + 21, 3}, {hero + 22, 3}}},
        // The bag.
        {"item row 100", {{kEntryBagItems + 4, 100}}},
        {"count 0", {{kEntryBagItems, 0}, {kEntryBagCounts, 0}}},
        {"count 10", {{kEntryBagItems, 0}, {kEntryBagCounts, 10}}},
        {"a hole in the bag", {{kEntryBagItems + 1, 0}, {kEntryBagCounts + 1, 1}}},
        {"the bag out of order", {{kEntryBagItems, 5}, {kEntryBagCounts, 1}, {kEntryBagItems + 1, 2}, {kEntryBagCounts + 1, 1}}},
        {"an empty entry with a count", {{kEntryBagCounts + 7, 3}}},
        // Amounts, time and date.
        {"gold 100000", {{kEntryGold, 100000}}},
        {"gold -1", {{kEntryGold, -1}}},
        {"60 seconds", {{kEntrySeconds, 60}}},
        {"75 minutes", {{kEntryMinutes, 75}}},
        {"10000 hours", {{kEntryHours, 10000}}},
        {"month 13", {{kEntryMonth, 13}}},
        {"day 0", {{kEntryDay, 0}}},
        {"year INT_MAX", {{kEntryYear, kMax}}},
        {"clear count 100", {{kEntryClearCount, 100}}},
        {"repellent 4", {{kEntryRepelEffect, 4}}},
        {"float steps INT_MAX", {{kEntryFloatSteps, kMax}}},
        {"repellent steps -1", {{kEntryRepelSteps, -1}}},
        {"married 2", {{kEntryMarried, 2}}},
        {"story flag 10", {{kEntryEventFlags + 2, 10}}},
        {"story flag -1", {{kEntryEventFlags + 50, -1}}},
        {"treasure byte 2", {{kEntryTreasure + 123, 2}}},
        {"treasure byte 256 (low byte 0)", {{kEntryTreasure + 123, 256}}},
        // The towns reached.
        {"warp count 11", {{kEntryWarpCount, 11}}},
        {"warp map 500", {{kEntryWarpMaps + 3, 500}}},
        {"a warp past the count", {{kEntryWarpMaps + 1, 8}}},
        {"warps out of order", {{kEntryWarpCount, 2}, {kEntryWarpMaps, 8}, {kEntryWarpMaps + 1, 1}}},
        // The vehicles.
        {"ship at INT_MIN", {{kEntryShip + 3, kMin}}},
        {"airship at INT_MAX", {{kEntryAirship + 4, kMax}}},
        {"ship between cells", {{kEntryShip + 3, 212}}},
        {"on board a ship there is not", {{kEntryMap, 0}, {kEntryScrollX, 120}, {kEntryScrollY, 200}, {kEntryShip + 1, 0}, {kEntryShip + 2, 1}}},
        {"on board in a town", {{kEntryShip + 1, 1}, {kEntryShip + 2, 1}}},
        {"on board both", {{kEntryMap, 0}, {kEntryScrollX, 120}, {kEntryScrollY, 200}, {kEntryShip + 1, 1}, {kEntryShip + 2, 1},
                           {kEntryAirship + 1, 1}, {kEntryAirship + 2, 1}}},
        {"airship flag 2", {{kEntryAirship, 2}}},
    };
    for (const Damage& d : cases) {
        FrontFresh();
        std::vector<uint8_t> image = good;
        // Growing the image with zeros lets Bytes write a file one byte longer than the slot.
        image.resize(std::max(image.size(), d.size), 0);
        for (const auto& [entry, value] : d.edits) PutEntry(image, entry, value);
        WriteFileBytes(SavePath("Save01.dat"), Bytes(image, d.size));
        ReadSlotSummaries();
        EXPECT_EQ(gs.slotSummaries[0].present, 255) << d.what;

        gs.Gold = 777;
        gs.loadState = LoadStep::Open;
        LoadFrame();
        LoadFrame(Press{.decide = true});
        EXPECT_EQ(gs.loadState, LoadStep::List) << d.what << ": refused like an empty slot";
        EXPECT_EQ(gs.Gold, 777) << d.what;

        // Damaged after the list was read: refused at the read, nothing changes.
        WriteFileBytes(SavePath("Save01.dat"), Bytes(good, good.size()));
        gs.loadState = LoadStep::Open;
        LoadFrame();
        // This confirms the list was read while the file was still good, so the refusal below
        // comes from the check at read time.
        ASSERT_EQ(gs.slotSummaries[0].present, 0) << d.what;
        WriteFileBytes(SavePath("Save01.dat"), Bytes(image, d.size));
        LoadFrame(Press{.decide = true});
        LoadFrame();
        LoadFrame(Press{.decide = true});
        ASSERT_EQ(gs.loadState, LoadStep::Read) << d.what;
        LoadFrame();
        EXPECT_EQ(gs.loadState, LoadStep::List) << d.what;
        EXPECT_EQ(gs.slotSummaries[0].present, 255) << d.what;
        EXPECT_EQ(gs.Gold, 777) << d.what;
        EXPECT_EQ(gs.quitRequested, 0) << d.what;
    }
}

TEST(SaveSlots, TheLimitsOfEveryAmountLoad) {
    std::vector<uint8_t> image = ImageOfNewGame();
    const int hero = kEntryCharacters;
    for (const auto& [entry, value] : std::vector<std::pair<int, int>>{
             {kEntryGold, 99999}, {kEntryClearCount, 99}, {kEntrySeconds, 59}, {kEntryMinutes, 59}, {kEntryHours, 9999},
             {kEntryYear, 9999}, {kEntryMonth, 12}, {kEntryDay, 31}, {kEntryFloatSteps, 999999999},
             {hero + 5, 9999999}, {hero + 7, 9999}, {hero + 6, 9999}, {hero + 15, 9999}, {kEntryEventFlags + 2, 9}})
        PutEntry(image, entry, value);
    // Saved before 悪魔将軍 had a flag of his own: his defeat, not the final event.
    PutEntry(image, kEntryEventFlags + int{kFlagFinalEvent}, 1);
    for (int b = 0; b < kSlotNameBytes; ++b) image[b] = 'A' + b;  // no NUL in the name field
    // Every amount at the top of its range must still pass the check.
    ASSERT_TRUE(SlotImageValid(image.data(), kSlotFileBytes));
    UnpackSlot(image.data());
    EXPECT_EQ(gs.Gold, 99999);
    EXPECT_EQ(gs.clearCount, 99);
    EXPECT_EQ(gs.playHours, 9999);
    EXPECT_EQ(gs.party[0].exp, 9999999);
    EXPECT_STREQ(gs.party[0].name, "ABCDEFGH");
    // A file with the final-event flag set loads with that flag cleared and the defeat flag set.
    EXPECT_EQ(gs.eventFlags[kFlagFinalEvent], 0) << "the next scene would have started the ending";
    EXPECT_EQ(gs.eventFlags[kFlagGeneralBeaten], 1);
}

TEST(SaveSlots, ASlotSavedAfterTheNextCycleStartsIsAccepted) {
    // Spells, equipment, the bag and the gold carry over, everything else
    // starts again: the slot must still pass.
    FrontFresh();
    FillSavedFields();
    StartNextCycle();
    // The cycle changes the store, and a slot packed from it must still pass the check that guards
    // loading.
    ReturnToHideout(10);
    std::vector<uint8_t> image(kSlotFileBytes);
    PackSlot(image.data(), 2013, 1, 4);
    EXPECT_TRUE(SlotImageValid(image.data(), kSlotFileBytes));
}

TEST(SaveSlots, EveryPlaceTheGameCanPutThePartyIsAccepted) {
    // The check must never refuse a slot the game wrote: every entrance, every
    // return to the world map and every place a vehicle is parked.
    const std::vector<uint8_t> good = ImageOfNewGame();
    for (int row = 0; row < MapRowCount(); ++row) {
        const MapDef& d = MapTable[row];
        std::vector<uint8_t> image = good;
        // A row whose entrance is (0, 0) is skipped for the entered case, but its world and
        // vehicle positions are still checked.
        if (d.entryX != 0 || d.entryY != 0) {
            PutEntry(image, kEntryMap, row);
            PutEntry(image, kEntryScrollX, d.entryX);
            PutEntry(image, kEntryScrollY, d.entryY);
            EXPECT_TRUE(SlotImageValid(image.data(), kSlotFileBytes)) << d.name << " entered";
        }
        image = good;
        PutEntry(image, kEntryMap, 0);
        PutEntry(image, kEntryScrollX, d.worldX);
        PutEntry(image, kEntryScrollY, d.worldY);
        PutEntry(image, kEntryShip + 3, d.shipX);
        PutEntry(image, kEntryShip + 4, d.shipY);
        PutEntry(image, kEntryAirship + 3, d.airshipX);
        PutEntry(image, kEntryAirship + 4, d.airshipY);
        EXPECT_TRUE(SlotImageValid(image.data(), kSlotFileBytes)) << d.name << " left";
    }
}

TEST(SaveSlots, AFailedWriteIsReportedAndChangesNothing) {
    FrontFresh();
    gs.Gold = 4242;
    // The slot's name is taken by a folder: the file cannot be replaced.
    ASSERT_EQ(mkdir(SavePath("Save01.dat").c_str(), 0755), 0);
    gs.saveState = SaveStep::Open;
    SaveFrame();
    // The cursor starts on slot 0, so this saves into Save01.dat, whose name a folder now takes.
    SaveFrame(Press{.decide = true});
    SaveFrame();
    SaveFrame(Press{.decide = true});
    SaveFrame();
    EXPECT_EQ(gs.saveState, SaveStep::Failed);
    KeepFrame("save-failed");
    // White pixels in the line's band show the failure text, and none below it show that the rest
    // of the screen is black.
    EXPECT_GT(CountColour(10, 10, 200, 26, 0xFFFFFF), 20) << "the failure line";
    EXPECT_EQ(CountColour(30, 30, 200, 46, 0xFFFFFF), 0) << "on a black screen";
    SaveFrame(Press{.decide = true});
    SaveFrame();
    EXPECT_EQ(gs.saveState, 0);
    EXPECT_EQ(gs.Gold, 4242);
    EXPECT_EQ(gs.quitRequested, 0);
    struct stat st;
    EXPECT_NE(stat(SavePath("Save01.dat.tmp").c_str(), &st), 0) << "no temporary file left";

    // A save folder that cannot be written at all gives the same message.
    std::string file = SaveDir() + "/not-a-folder";
    WriteFileBytes(file, "x");
    SetSaveDir(file + "/Save");
    gs.saveState = SaveStep::Open;
    SaveFrame();
    SaveFrame(Press{.decide = true});
    SaveFrame();
    SaveFrame(Press{.decide = true});
    SaveFrame();
    EXPECT_EQ(gs.saveState, SaveStep::Failed);
}

// A store that keeps the files later (the browser's database): the screen
// waits for its answer, then says saved or failed.
StoreState gStoreAnswer = StoreState::Pending;
int gStoreWrites = 0;
// The write callback only counts its calls, and the state callback reports gStoreAnswer, which the
// test changes between frames.
const SaveStore kLaterStore = {[](const std::string&) { ++gStoreWrites; }, [] { return gStoreAnswer; }};

TEST(SaveSlots, AStoreThatAnswersLaterIsWaitedFor) {
    struct {
        StoreState answer;
        int state;
    } cases[] = {{StoreState::Kept, 100}, {StoreState::Failed, 90}};
    for (const auto& c : cases) {
        FrontFresh();
        SetSaveStore(&kLaterStore);
        gStoreAnswer = StoreState::Pending;
        gStoreWrites = 0;
        gs.saveState = SaveStep::Open;
        SaveFrame();
        SaveFrame(Press{.decide = true});
        SaveFrame();
        SaveFrame(Press{.decide = true});
        // The first frame after yes hands the image to the store; the next waits at Storing while
        // the answer is Pending.
        SaveFrame();  // written, not yet kept
        SaveFrame();
        EXPECT_EQ(gs.saveState, SaveStep::Storing);
        EXPECT_EQ(gStoreWrites, 1);
        gStoreAnswer = c.answer;
        SaveFrame();
        EXPECT_EQ(gs.saveState, c.state);
        // The store is reset so later tests write real files again.
        SetSaveStore(nullptr);
    }
}

TEST(SaveSlots, UtcDates) {
    struct {
        long long seconds;
        int year, month, day;
    } cases[] = {{0, 1970, 1, 1}, {1357257600, 2013, 1, 4}, {1357343999, 2013, 1, 4}, {951782400, 2000, 2, 29},
                 {4102444800, 2100, 1, 1}, {-86400, 1969, 12, 31}};
    for (const auto& c : cases) {
        int y = 0, m = 0, d = 0;
        UtcDate(c.seconds, &y, &m, &d);
        EXPECT_EQ(y, c.year) << c.seconds;
        EXPECT_EQ(m, c.month) << c.seconds;
        EXPECT_EQ(d, c.day) << c.seconds;
    }
}

TEST(SaveSlots, CancelLeavesTheLoadScreenUnlessADefeatForcesALoadThatCanBeMade) {
    const std::vector<uint8_t> good = ImageOfNewGame();
    struct Case {
        bool noCancel, slot, leaves;
    } cases[] = {{false, false, true}, {false, true, true}, {true, true, false}, {true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "no-cancel " << c.noCancel << ", slot " << c.slot);
        FrontFresh();
        if (c.slot) WriteFileBytes(SavePath("Save04.dat"), Bytes(good, good.size()));
        gs.loadNoCancel = c.noCancel;
        gs.loadState = LoadStep::Open;
        LoadFrame();
        LoadFrame(Press{.cancel = true});
        LoadFrame();
        EXPECT_EQ(gs.loadState, c.leaves ? LoadStep::Idle : LoadStep::List);
    }
}
