#pragma once
#include <cstdint>

// Whether every entry of a block of a slot image's table lies in [lo, hi].
// Kept in a file of its own: the fuzzers leave it out of their comparison
// tracing, where the flags and treasure bits (5,100 entries, every slot read)
// took two fifths of an input's time.
bool SlotEntriesInRange(const uint8_t* image, int first, int count, int lo, int hi);
