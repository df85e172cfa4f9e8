#include "front/unsaved_play.h"

#include <cstdint>
#include <cstring>

#include "core/game_state.h"
#include "front/save_slots.h"

namespace {

uint8_t gSaved[kSlotFileBytes];
bool gHaveSaved = false;

// The slot image of the store, without the play time and the date: the
// clock runs on while nobody plays.
void PackWithoutTime(uint8_t* image) {
    PackSlot(image, 0, 0, 0);
    for (int entry = kEntrySeconds; entry <= kEntryYear; ++entry)
        std::memset(image + kSlotTableOffset + 4 * entry, 0, 4);
}

}  // namespace

void ForgetSavedPlay() { gHaveSaved = false; }

void RememberSavedPlay() {
    PackWithoutTime(gSaved);
    gHaveSaved = true;
}

bool HasUnsavedPlay() {
    if (gs.titleState > 0) return false;
    if (!gHaveSaved) return true;
    static uint8_t now[kSlotFileBytes];
    PackWithoutTime(now);
    return std::memcmp(now, gSaved, kSlotFileBytes) != 0;
}
