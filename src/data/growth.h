#pragma once
// How the nine characters grow: one table per character, one row per level,
// read by the level-up, the status page and the roster.
#include <cstdint>
#include <string>

#include "core/character.h"

constexpr int kLevelRows = 50;
constexpr int kMaxLevel = 50;
constexpr int kStatCap = 999;
// Experience stops here; every level is reached long before.
constexpr int kExpLimit = 9999999;

// Row L: the gains of the rise from level L to L + 1 (row 0 holds the
// level-1 values), the spell learned on reaching level L (rows 2-49), and
// the experience the rise from level L + 1 to L + 2 adds to the requirement.
struct LevelRow {
    const char* learnsSpell;  // "" = none
    int32_t hpGain;
    int32_t mpGain;
    int32_t attackGain;
    int32_t defenceGain;
    int32_t agilityGain;
    int32_t experienceStep;
};

// In party-row order: the hero, マリサ, ミネア, マーニャ, ルイーダ, ビアンカ,
// ルル, アリーナ, ピサコ.
extern const LevelRow LevelTable[kPartySize][kLevelRows];

// Total experience at which party row's member reaches the next level;
// 0 at level 50.
int RequiredExperience(int row);

struct LevelUpResult {
    bool raised;
    int spell;  // the spell learned on the new level, -1 for none
};
// Adds experience, held at kExpLimit.
void GainExperience(CharacterRecord& c, int amount);
// One level-up of party row's member when her experience has earned it.
LevelUpResult LevelUpOnce(int row);

// One line of a character's growth dump (UTF-8, ending in "\n"): the
// values at the level and the total experience for the next.
std::string GrowthDumpLine(int character, int level);
// Writes one character's dump into the Data folder as Shift_JIS text;
// false when the file cannot be written.
bool WriteGrowthDump(int character);
