#include "front/slot_ranges.h"

#include <bit>
#include <cstring>

#include "front/save_slots.h"

bool SlotEntriesInRange(const uint8_t* image, int first, int count, int lo, int hi) {
    const uint8_t* p = image + kSlotTableOffset + 4 * first;
    for (int i = 0; i < count; ++i, p += 4) {
        // A word at a time: one check of the read under the sanitizers, not four.
        uint32_t word;
        std::memcpy(&word, p, 4);
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap32(word);
        int v = static_cast<int>(word);
        if (v < lo || v > hi) return false;
    }
    return true;
}
