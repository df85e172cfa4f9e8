#pragma once
// The ten save slots, Save01.dat ... Save10.dat: the hero's name in
// Shift_JIS, then a table of 6144 little-endian 32-bit integers into which
// the saved fields of the store are packed.
#include <cstdint>
#include <string>

constexpr int kSlotNameBytes = 9;
constexpr int kSlotTableOffset = 10;
constexpr int kSlotTableEntries = 6144;
constexpr int kSlotFileBytes = kSlotTableOffset + 4 * kSlotTableEntries;  // 24586

// Where the table keeps its fields (entry numbers).
enum SlotEntry {
    kEntryMap = 0,
    kEntryScrollX = 1,
    kEntryScrollY = 2,
    kEntryPartyMode = 3,
    kEntryGold = 4,
    kEntryCompanion = 5,
    kEntryWarpCount = 6,
    kEntryMarried = 7,
    kEntryRow5Stage = 8,
    kEntrySeconds = 9,
    kEntryMinutes = 10,
    kEntryHours = 11,
    kEntryDay = 12,
    kEntryMonth = 13,
    kEntryYear = 14,
    kEntryClearCount = 15,
    kEntryRepelEffect = 16,
    kEntryFloatEffect = 17,
    kEntryRepelSteps = 18,
    kEntryFloatSteps = 19,
    kEntryCharacters = 20,  // 50 entries per party row
    kEntryBagItems = 500,
    kEntryBagCounts = 600,
    kEntryShip = 700,     // flag, available, on board, x, y
    kEntryAirship = 705,  // the same
    kEntryWarpMaps = 720,
    kEntryEventFlags = 800,
    kEntryTreasure = 900,  // + 50 x table + slot
};
constexpr int kCharacterEntries = 50;
constexpr int kSavedWarpMaps = 10;

std::string SlotFileName(int slot);  // "Save01.dat" for slot 0

// The slot file image of the store's saved fields, dated year/month/day.
void PackSlot(uint8_t* image, int year, int month, int day);
// True when an image is complete and every stored row and index is one
// the game can use; a file that fails counts as no file at all.
bool SlotImageValid(const uint8_t* image, long size);
// Puts the image's fields into the store (after ResetNewGame).
void UnpackSlot(const uint8_t* image);
// One entry of the table, little-endian whatever the machine. Always
// inlined, so each caller's own instrumentation applies to it.
[[gnu::always_inline]] inline int SlotEntryAt(const uint8_t* image, int entry) {
    const uint8_t* p = image + kSlotTableOffset + 4 * entry;
    return static_cast<int>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// Reads every slot's summary for the slot list.
void ReadSlotSummaries();
// Writes the slot whole (a temporary file renamed over it); false when it
// could not be written, in which case the old file is untouched.
bool WriteSlot(int slot);
// Reads and checks a slot file into image (kSlotFileBytes); false when it
// is missing or unusable.
bool ReadSlotImage(int slot, uint8_t* image);
// True when some slot could be loaded (the title's cursor starts on CONTINUE).
bool AnySlotUsable();
void DrawSlotList();
// Removes what writes cut short (by a crash or a kill) left in the Save
// folder: the temporaries of the slots, the option and the gallery files.
void RemoveStaleTemporaries();

// Today's date in UTC; a fixed date in the headless runner, so its runs
// repeat byte for byte.
void SaveDate(int* year, int* month, int* day);
// The UTC date of a time in seconds since 1970.
void UtcDate(long long seconds, int* year, int* month, int* day);
