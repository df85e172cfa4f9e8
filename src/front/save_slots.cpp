/*
 * Turns the running game into a fixed-size slot file and back, and feeds the slot list shown by
 * the save and load screens. A slot image is a Shift_JIS hero name followed by a table of 4-byte
 * little-endian entries, each field at a fixed entry number. PackSlot fills it from gs and
 * WriteSlot stamps the date and writes it atomically. Reading runs the other way only after
 * ReadSlotImage has checked the length and SlotCheck every field, so UnpackSlot copies into gs
 * without checks of its own. ReadSlotSummaries keeps a few fields of each valid slot for
 * DrawSlotList.
 */
#include "front/save_slots.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/game_state.h"
#include "data/growth.h"
#include "data/items.h"
#include "data/spells.h"
#include "front/slot_ranges.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "ui/windows.h"
#include "platform/text.h"
#include "world/map_loader.h"
#include "world/map_table.h"
#include "world/movement.h"
#include "world/story_flags.h"
#include "world/treasure_state.h"

namespace {

// Entry n lies at byte kSlotTableOffset + 4n, lowest byte first: 300 is stored as 2C 01 00 00.
void Put(uint8_t* image, int entry, int value) {
    uint8_t* p = image + kSlotTableOffset + 4 * entry;
    auto v = static_cast<uint32_t>(value);
    for (int b = 0; b < 4; ++b) p[b] = static_cast<uint8_t>(v >> (8 * b));
}

// Byte fields are stored sign-extended and read back from the low byte.
void PutByte(uint8_t* image, int entry, uint8_t value) { Put(image, entry, static_cast<int8_t>(value)); }
// Reads back only the first byte of the entry, so 255, stored as -1 (FF FF FF FF), returns 255,
// and 1 returns 1.
uint8_t LowByte(const uint8_t* image, int entry) { return image[kSlotTableOffset + 4 * entry]; }

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

constexpr int kPointsLimit = 9999;  // HP, MP, attack, defence and agility
constexpr int kPlaceLimit = 32767;  // a heroine's place while she does not travel
// -1 stands for no map; anything else must be a row of the map table.
bool MapOrNone(int v) { return v == -1 || InRange(v, 0, MapRowCount() - 1); }

// The hero's name as stored: at most 8 Shift_JIS bytes up to the first NUL.
void NameFromImage(const uint8_t* image, char* out) {
    // Stops at the first NUL or after kSlotNameBytes - 1 bytes, so a name with no NUL is still
    // bounded.
    int length = 0;
    while (length < kSlotNameBytes - 1 && image[length] != 0) ++length;
    SjisToUtf8(reinterpret_cast<const char*>(image), length, out, kNameBytes);
}

}  // namespace

std::string SlotFileName(int slot) {
    char name[32];
    // Slots are numbered from one with two digits: slot 0 is Save01.dat and slot 9 is Save10.dat.
    std::snprintf(name, sizeof name, "Save%02d.dat", slot + 1);
    return name;
}

void UtcDate(long long seconds, int* year, int* month, int* day) {
    // Civil date from a day count (days since 1970-01-01), proleptic Gregorian.
    long long days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    // Shifts the count to start at 0000-03-01, so each year ends with its leap day.
    long long z = days + 719468;
    // An era is 400 years or 146097 days; the subtraction makes the division floor for negative z.
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    long long d = doy - (153 * mp + 2) / 5 + 1;
    // Months count from March: mp 0 is March and mp 10 is January, which belongs to the next civil
    // year. Tracing 0 seconds: z 719468, era 4, doe 135080, yoe 369, doy 306, mp 10, d 1, m 1,
    // year 369 + 1600 + 1 = 1970.
    long long m = mp < 10 ? mp + 3 : mp - 9;
    *year = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    *month = static_cast<int>(m);
    *day = static_cast<int>(d);
}

void SaveDate(int* year, int* month, int* day) {
    // A headless run always stores 2000-01-01, so its slot files do not depend on the clock.
    if (PlatformIsHeadless()) {
        *year = 2000;
        *month = 1;
        *day = 1;
        return;
    }
    UtcDate(static_cast<long long>(std::time(nullptr)), year, month, day);
}

void PackSlot(uint8_t* image, int year, int month, int day) {
    // Zeroing first leaves every byte no field writes at 0, including the rest of the name.
    std::memset(image, 0, kSlotFileBytes);
    Utf8ToSjis(gs.party[0].name, reinterpret_cast<char*>(image), kSlotNameBytes);
    Put(image, kEntryMap, gs.mapNumber);
    Put(image, kEntryScrollX, gs.scrollX);
    Put(image, kEntryScrollY, gs.scrollY);
    Put(image, kEntryPartyMode, gs.partyMode);
    Put(image, kEntryGold, gs.Gold);
    Put(image, kEntryCompanion, gs.companionRow);
    Put(image, kEntryWarpCount, gs.warpCount);
    PutByte(image, kEntryMarried, gs.married);
    PutByte(image, kEntryRow5Stage, gs.row5Stage);
    Put(image, kEntrySeconds, gs.playSeconds);
    Put(image, kEntryMinutes, gs.playMinutes);
    Put(image, kEntryHours, gs.playHours);
    Put(image, kEntryDay, day);
    Put(image, kEntryMonth, month);
    Put(image, kEntryYear, year);
    Put(image, kEntryClearCount, gs.clearCount);
    PutByte(image, kEntryRepelEffect, gs.repelEffect);
    PutByte(image, kEntryFloatEffect, gs.floatEffect);
    Put(image, kEntryRepelSteps, gs.repelSteps);
    Put(image, kEntryFloatSteps, gs.floatSteps);
    for (int r = 0; r < kPartySize; ++r) {
        const CharacterRecord& c = gs.party[r];
        // Each character owns kCharacterEntries entries: facing, joined, fourteen stats from e +
        // 2, equipment from e + 16, spells from e + 21, the spell count at e + 41 and the poison
        // flag at e + 42; SlotCheck::Member and UnpackSlot use the same offsets.
        int e = kEntryCharacters + kCharacterEntries * r;
        PutByte(image, e, c.facing);
        PutByte(image, e + 1, c.joined);
        const int stats[14] = {c.x,      c.y,     c.level,      c.exp,     c.hp,          c.maxHp,  c.mp,
                               c.maxMp,  c.baseAttack, c.attack, c.baseDefence, c.defence, c.baseAgility, c.agility};
        for (int k = 0; k < 14; ++k) Put(image, e + 2 + k, stats[k]);
        for (int k = 0; k < kEquipSlots; ++k) Put(image, e + 16 + k, c.equipment[k]);
        for (int k = 0; k < kMaxKnownSpells; ++k) Put(image, e + 21 + k, c.spells[k]);
        Put(image, e + 41, c.spellCount);
        PutByte(image, e + 42, c.poisoned);
    }
    for (int i = 0; i < kInventorySize; ++i) {
        Put(image, kEntryBagItems + i, gs.Inventory[i].item);
        Put(image, kEntryBagCounts + i, gs.Inventory[i].count);
    }
    const VehicleRecord* vehicles[2] = {&gs.ship, &gs.airship};
    const int starts[2] = {kEntryShip, kEntryAirship};
    for (int v = 0; v < 2; ++v) {
        PutByte(image, starts[v], vehicles[v]->flag);
        PutByte(image, starts[v] + 1, vehicles[v]->available);
        PutByte(image, starts[v] + 2, vehicles[v]->onBoard);
        Put(image, starts[v] + 3, vehicles[v]->x);
        Put(image, starts[v] + 4, vehicles[v]->y);
    }
    for (int i = 0; i < kSavedWarpMaps; ++i) Put(image, kEntryWarpMaps + i, gs.warpMaps[i]);
    for (int i = 0; i < kEventFlagCount; ++i) Put(image, kEntryEventFlags + i, gs.eventFlags[i]);
    // Treasure availability is stored table by table, at entry kEntryTreasure + kTreasureSlots * t
    // + s.
    for (int t = 0; t < kTreasureTableCount; ++t)
        for (int s = 0; s < kTreasureSlots; ++s)
            PutByte(image, kEntryTreasure + kTreasureSlots * t + s, gs.treasureStates[t][s].available);
}

namespace {

// The checks of a slot image, by group. Every stored field must lie in its
// range and agree with the others: a slot this game wrote always does, and
// anything else could overflow or leave the party somewhere unplayable.
class SlotCheck {
public:
    // Only borrows the image, which must outlive the check.
    explicit SlotCheck(const uint8_t* image) : image_(image) {}

    // The groups run in this order and stop at the first failure.
    bool Valid() const { return Progress() && Place() && Party() && Bag() && Vehicles(); }

private:
    int At(int entry) const { return SlotEntryAt(image_, entry); }
    bool In(int entry, int lo, int hi) const { return InRange(At(entry), lo, hi); }

    bool Progress() const {
        if (!In(kEntryGold, 0, kGoldLimit) || !In(kEntryMarried, 0, 1) || !In(kEntryRow5Stage, 0, 2)) return false;
        if (!In(kEntrySeconds, 0, 59) || !In(kEntryMinutes, 0, 59) || !In(kEntryHours, 0, 9999)) return false;
        if (!In(kEntryDay, 1, 31) || !In(kEntryMonth, 1, 12) || !In(kEntryYear, 1900, 9999)) return false;
        if (!In(kEntryClearCount, 0, kClearLimit)) return false;
        if (!In(kEntryRepelEffect, 0, 3) || !In(kEntryFloatEffect, 0, 1)) return false;
        if (!In(kEntryRepelSteps, 0, kStepCountLimit) || !In(kEntryFloatSteps, 0, kStepCountLimit)) return false;
        if (!SlotEntriesInRange(image_, kEntryEventFlags, kEventFlagCount, 0, kEventFlagMax)) return false;
        if (!SlotEntriesInRange(image_, kEntryTreasure, kTreasureTableCount * kTreasureSlots, 0, 1)) return false;
        // The towns reached, in ascending order, then empty entries.
        int count = At(kEntryWarpCount);
        // The first count entries must be real maps in strictly rising order and every later one
        // -1: with count 2, 3 7 -1 -1 passes, while 7 3 -1 -1 and 3 7 5 -1 fail.
        if (!InRange(count, 0, kSavedWarpMaps)) return false;
        for (int i = 0; i < kSavedWarpMaps; ++i) {
            int map = At(kEntryWarpMaps + i);
            if (i >= count ? map != -1 : !MapOrNone(map) || map < 0 || (i > 0 && map <= At(kEntryWarpMaps + i - 1)))
                return false;
        }
        return true;
    }

    // The map and the view on it.
    bool Place() const {
        int map = At(kEntryMap);
        if (!InRange(map, 0, MapRowCount() - 1)) return false;
        int width = 255, height = 255;  // a file that cannot be read is refused when loaded
        MapSizeOfRow(map, &width, &height);
        // Whether the view fits is judged by ScrollInside from the map's size and whether it is a
        // field map.
        return ScrollInside(MapTable[map].kind == Field, width, height, At(kEntryScrollX), At(kEntryScrollY));
    }

    bool Party() const {
        int mode = At(kEntryPartyMode), companion = At(kEntryCompanion);
        // Mode 1 needs companion -1; any other mode must be 2 with a companion row from 1 to
        // kPartySize - 1, so modes besides 1 and 2 are refused.
        if (mode == 1 ? companion != -1 : mode != 2 || !InRange(companion, 1, kPartySize - 1)) return false;
        for (int r = 0; r < kPartySize; ++r)
            if (!Member(r, kEntryCharacters + kCharacterEntries * r, mode)) return false;
        // She travels only once she has joined.
        return mode == 1 || At(kEntryCharacters + kCharacterEntries * companion + 1) >= 1;
    }

    bool Member(int row, int e, int mode) const {
        if (!In(e, 0, 3) || !In(e + 1, 0, 2) || !In(e + 42, 0, 1)) return false;
        // The hero stands at the centre of the view; a heroine is put beside
        // him when she travels, so hers only has to stay a sane number.
        if (row == 0 ? At(e + 2) != kHeroX || At(e + 3) != kHeroY
                     : !In(e + 2, -kPlaceLimit, kPlaceLimit) || !In(e + 3, -kPlaceLimit, kPlaceLimit))
            return false;
        if (!In(e + 4, 1, kMaxLevel) || !In(e + 5, 0, kExpLimit)) return false;
        // A lone hero at 0 HP is sent home before anything can be saved; a
        // fallen hero beside a living companion walks on as a coffin.
        int leastHp = row == 0 && mode == 1 ? 1 : 0;
        // Maximum HP must be 1 to 9999 and current HP between leastHp and that maximum; MP follows
        // the same rule but may be 0 throughout.
        if (!In(e + 7, 1, kPointsLimit) || !In(e + 6, leastHp, At(e + 7))) return false;  // HP
        if (!In(e + 9, 0, kPointsLimit) || !In(e + 8, 0, At(e + 9))) return false;  // MP
        // Entries e + 10 to e + 15 are the base and current attack, defence and agility.
        for (int k = 10; k < 16; ++k)
            if (!In(e + k, 0, kPointsLimit)) return false;  // attack, defence, agility
        for (int k = 0; k < kEquipSlots; ++k) {
            int item = At(e + 16 + k);
            // Equipment slot k takes only an item whose kind is k + 1, so slot 0 needs kind 1; -1
            // leaves the slot empty.
            if (item != -1 && (!InRange(item, 0, kItemCount - 1) || ItemTable[item].kind != k + 1)) return false;
        }
        // Spells in learning order, each once, then free entries.
        int known = At(e + 41);
        if (!InRange(known, 0, kMaxKnownSpells)) return false;
        for (int k = 0; k < kMaxKnownSpells; ++k) {
            int spell = At(e + 21 + k);
            // Entries below the spell count must be spells and differ from every earlier one;
            // entries at or past it must be -1. With count 2, 4 9 -1 passes and 4 4 -1 fails.
            if (k >= known ? spell != -1 : !InRange(spell, 0, kSpellCount - 1)) return false;
            for (int j = 0; j < k && k < known; ++j)
                if (At(e + 21 + j) == spell) return false;
        }
        return true;
    }

    // Sorted by item, one stack of one to nine per item, empty entries last.
    bool Bag() const {
        int previous = -1;
        for (int i = 0; i < kInventorySize; ++i) {
            int item = At(kEntryBagItems + i), count = At(kEntryBagCounts + i);
            if (item == -1) {
                // After the first empty entry previous becomes kItemCount, so any later item fails
                // the rising-order test: 2 5 -1 passes, while 5 2 and -1 3 fail.
                previous = kItemCount;
                if (!InRange(count, -1, 0)) return false;
                continue;
            }
            // Strictly rising items mean each item fills at most one stack.
            if (!InRange(item, 0, kItemCount - 1) || item <= previous || !InRange(count, 1, kStackLimit)) return false;
            previous = item;
        }
        return true;
    }

    // Parked inside the world on a cell; ridden only when there is one to
    // ride, one at a time, on the world map.
    bool Vehicles() const {
        int world = 0;
        while (world < MapRowCount() && MapTable[world].kind != Field) ++world;
        int width = 255, height = 255;
        MapSizeOfRow(world, &width, &height);
        int riding = 0;
        for (int v : {kEntryShip, kEntryAirship}) {
            if (!In(v, 0, 1) || !In(v + 1, 0, 1) || !In(v + 2, 0, 1)) return false;
            int x = At(v + 3), y = At(v + 4);
            // Positions are pixels on whole 8-pixel cells of the world: a world 64 cells wide
            // allows x from 0 to 504 in steps of 8.
            if (!InRange(x, 0, width * 8 - 1) || !InRange(y, 0, height * 8 - 1) || x % 8 != 0 || y % 8 != 0)
                return false;
            // Riding needs the vehicle to be available.
            if (At(v + 2) == 1) {
                if (At(v + 1) != 1) return false;
                ++riding;
            }
        }
        // At most one vehicle may be ridden, and only when the saved map is the world.
        return riding == 0 || (riding == 1 && At(kEntryMap) == world);
    }

    const uint8_t* image_;
};

}  // namespace

// The exact length is checked first, so a short image never reaches the field checks.
bool SlotImageValid(const uint8_t* image, long size) { return size == kSlotFileBytes && SlotCheck(image).Valid(); }

void UnpackSlot(const uint8_t* image) {
    auto at = [image](int entry) { return SlotEntryAt(image, entry); };
    char name[kNameBytes] = {};
    NameFromImage(image, name);
    std::memcpy(gs.party[0].name, name, kNameBytes);
    gs.mapNumber = at(kEntryMap);
    gs.scrollX = at(kEntryScrollX);
    gs.scrollY = at(kEntryScrollY);
    gs.partyMode = at(kEntryPartyMode);
    gs.Gold = at(kEntryGold);
    gs.companionRow = at(kEntryCompanion);
    gs.warpCount = at(kEntryWarpCount);
    gs.married = LowByte(image, kEntryMarried);
    gs.row5Stage = LowByte(image, kEntryRow5Stage);
    gs.playSeconds = at(kEntrySeconds);
    gs.playMinutes = at(kEntryMinutes);
    gs.playHours = at(kEntryHours);
    gs.clearCount = at(kEntryClearCount);
    gs.repelEffect = LowByte(image, kEntryRepelEffect);
    gs.floatEffect = LowByte(image, kEntryFloatEffect);
    gs.repelSteps = at(kEntryRepelSteps);
    gs.floatSteps = at(kEntryFloatSteps);
    for (int r = 0; r < kPartySize; ++r) {
        CharacterRecord& c = gs.party[r];
        int e = kEntryCharacters + kCharacterEntries * r;
        c.facing = LowByte(image, e);
        c.joined = LowByte(image, e + 1);
        int* stats[14] = {&c.x,     &c.y,          &c.level,  &c.exp,         &c.hp,      &c.maxHp,        &c.mp,
                          &c.maxMp, &c.baseAttack, &c.attack, &c.baseDefence, &c.defence, &c.baseAgility, &c.agility};
        for (int k = 0; k < 14; ++k) *stats[k] = at(e + 2 + k);
        for (int k = 0; k < kEquipSlots; ++k) c.equipment[k] = at(e + 16 + k);
        for (int k = 0; k < kMaxKnownSpells; ++k) c.spells[k] = at(e + 21 + k);
        c.spellCount = at(e + 41);
        c.poisoned = LowByte(image, e + 42);
        // c.status is not stored in the slot, so each loaded character starts with all of it
        // zeroed.
        for (uint8_t& s : c.status) s = 0;
    }
    for (int i = 0; i < kInventorySize; ++i) {
        gs.Inventory[i].item = at(kEntryBagItems + i);
        gs.Inventory[i].count = at(kEntryBagCounts + i);
    }
    VehicleRecord* vehicles[2] = {&gs.ship, &gs.airship};
    const int starts[2] = {kEntryShip, kEntryAirship};
    for (int v = 0; v < 2; ++v) {
        vehicles[v]->flag = LowByte(image, starts[v]);
        vehicles[v]->available = LowByte(image, starts[v] + 1);
        vehicles[v]->onBoard = LowByte(image, starts[v] + 2);
        vehicles[v]->x = at(starts[v] + 3);
        vehicles[v]->y = at(starts[v] + 4);
    }
    for (int i = 0; i < kSavedWarpMaps; ++i) gs.warpMaps[i] = at(kEntryWarpMaps + i);
    for (int i = 0; i < kEventFlagCount; ++i) gs.eventFlags[i] = at(kEntryEventFlags + i);
    // Before 悪魔将軍 had a flag of his own, his defeat was kept in the final
    // event's. Nothing is saved while the final event plays, so a 1 there is
    // always his.
    if (gs.eventFlags[kFlagFinalEvent] == 1) {
        gs.eventFlags[kFlagFinalEvent] = 0;
        gs.eventFlags[kFlagGeneralBeaten] = 1;
    }
    // Everything else of a treasure comes from the compiled-in table.
    InitTreasureStates();
    for (int t = 0; t < kTreasureTableCount; ++t)
        for (int s = 0; s < kTreasureSlots; ++s)
            gs.treasureStates[t][s].available = LowByte(image, kEntryTreasure + kTreasureSlots * t + s);
}

bool ReadSlotImage(int slot, uint8_t* image) {
    if (slot < 0 || slot >= kSlotCount) return false;
    bool longer = false;
    // A short file gives a smaller n, which SlotImageValid refuses.
    long n = ReadFileUpTo(SavePath(SlotFileName(slot).c_str()), image, kSlotFileBytes, &longer);
    // Anything appended to a slot means it is not one this game wrote.
    return !longer && SlotImageValid(image, n);
}

bool AnySlotUsable() {
    // Stops at the first slot that reads and passes every check.
    static uint8_t image[kSlotFileBytes];
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (ReadSlotImage(slot, image)) return true;
    return false;
}

void RemoveStaleTemporaries() {
    // Covers every file this code writes with WriteFileAtomic: each slot, Option.Dat and CG.dat.
    for (int slot = 0; slot < kSlotCount; ++slot) RemoveStaleTemporary(SavePath(SlotFileName(slot).c_str()));
    RemoveStaleTemporary(SavePath("Option.Dat"));
    RemoveStaleTemporary(SavePath("CG.dat"));
}

void ReadSlotSummaries() {
    static uint8_t image[kSlotFileBytes];
    for (int slot = 0; slot < kSlotCount; ++slot) {
        SlotSummary& s = gs.slotSummaries[slot];
        s = SlotSummary{};
        // present is inverted: 255 marks a missing or refused slot and 0 a usable one, which is
        // what the screens test for.
        s.present = 255;
        if (!ReadSlotImage(slot, image)) continue;
        s.present = 0;
        NameFromImage(image, s.name);
        // Entry kEntryCharacters + 4 is the hero's level, row 0's e + 4.
        s.level = SlotEntryAt(image, kEntryCharacters + 4);
        s.hours = SlotEntryAt(image, kEntryHours);
        s.minutes = SlotEntryAt(image, kEntryMinutes);
        s.year = SlotEntryAt(image, kEntryYear);
        s.month = SlotEntryAt(image, kEntryMonth);
        s.day = SlotEntryAt(image, kEntryDay);
        s.clearCount = SlotEntryAt(image, kEntryClearCount);
    }
}

bool WriteSlot(int slot) {
    if (slot < 0 || slot >= kSlotCount) return false;
    // Static so the whole slot file does not sit on the stack; the date is taken at the moment of
    // saving.
    static uint8_t image[kSlotFileBytes];
    int year = 0, month = 0, day = 0;
    SaveDate(&year, &month, &day);
    PackSlot(image, year, month, day);
    return WriteFileAtomic(SavePath(SlotFileName(slot).c_str()), image, kSlotFileBytes);
}

void DrawSlotList() {
    DrawBox(0, 0, kScreenWidth, kScreenHeight, gs.ColorBlack, 1);
    // The title line and the ten slots in one of the game's windows.
    MessageWindow(2, 2, 636, 236, 0);
    for (int i = 0; i < kSlotCount; ++i) {
        // Row y matches the cursor rows OpenList sets: 30 plus 20 per slot.
        int y = 30 + 20 * i;
        const SlotSummary& s = gs.slotSummaries[i];
        DrawFormatString(30, y, gs.TextColour, "冒険の書%d", i + 1);
        // A slot that is not usable shows only its label.
        if (s.present != 0) continue;
        DrawString(130, y, s.name, gs.TextColour);
        DrawFormatString(220, y, gs.TextColour, "レベル%2d", s.level);
        DrawFormatString(310, y, gs.TextColour, "%4d時間%2d分", s.hours, s.minutes);
        DrawFormatString(430, y, gs.TextColour, "%2d/%2d/%2d", s.year, s.month, s.day);
        DrawFormatString(530, y, gs.TextColour, "クリア%3d回", s.clearCount);
    }
}
