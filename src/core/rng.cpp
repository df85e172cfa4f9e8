/*
 * Rand advances one file-local 32-bit seed; unsigned wraparound keeps the arithmetic modulo 2^32.
 */
#include "core/rng.h"

#include <cstdint>

namespace {
uint32_t gSeed = 1;
}

int Rand() {
    gSeed = gSeed * 214013u + 2531011u;
    return static_cast<int>((gSeed >> 16) & 0x7FFF);
}

bool percentChance(int p) {
    if (p >= 100) return true;
    return Rand() % 100 <= p;
}

void ResetRandForTests() { gSeed = 1; }
