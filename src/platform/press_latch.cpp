#include "platform/press_latch.h"

#include "platform/platform.h"

namespace {

constexpr uint8_t kMostPending = 3;

}  // namespace

void LatchHold(PressLatch* latch, int source, int bits, int ms) {
    if (source < 0 || source >= kLatchSourceCount) return;
    latch->sourceHeld[source] = bits;
    int held = 0;
    for (int s : latch->sourceHeld) held |= s;
    int wentDown = held & ~latch->held;
    latch->held = held;
    for (int i = 0; i < kLatchBitCount; ++i) {
        if (!(wentDown & (1 << i))) continue;
        if (latch->pending[i] < kMostPending) ++latch->pending[i];
        latch->downAt[i] = ms;
    }
}

int LatchFrame(PressLatch* latch, int ms, int repeatMask) {
    int out = 0;
    for (int i = 0; i < kLatchBitCount; ++i) {
        int bit = 1 << i;
        bool held = latch->held & bit;
        // Held since before the delay began to apply (a walk into a menu):
        // the delay counts from now, so the menu does not race off at once.
        if (held && (repeatMask & bit) && !(latch->lastRepeatMask & bit)) latch->downAt[i] = ms;
        if (latch->pending[i] > 0) {
            // A new press while the last frame still saw the bit: one frame
            // without it first, or the game would take both as one hold.
            if (latch->shown & bit) continue;
            --latch->pending[i];
            out |= bit;
        } else if (held && (!(repeatMask & bit) || MsBetween(latch->downAt[i], ms) >= kRepeatDelayMs)) {
            out |= bit;
        }
    }
    latch->shown = out;
    latch->lastRepeatMask = repeatMask;
    return out;
}
