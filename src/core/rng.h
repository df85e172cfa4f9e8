#pragma once
// The game's one random generator: seed x 214013 + 2531011, result bits
// 16-30 (0-32767). Never seeded, so every run draws the same sequence.
int Rand();
// Chance test of encounters and battles: p >= 100 always; otherwise true
// when Rand() mod 100 <= p (p succeeds p + 1 times in 100).
bool percentChance(int p);
// Back to the first value of the sequence (tests only).
void ResetRandForTests();
