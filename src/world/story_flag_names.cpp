/*
 * Translates story flag names to their numbers and back by scanning one table of name and number
 * pairs in order; both lookups read the same table, so a flag left out of it is unknown either
 * way.
 */
#include "world/story_flag_names.h"

#include <cstring>

#include "world/story_flags.h"

namespace {

struct NamedFlag {
    const char* name;
    int flag;
};

// Every enumerator of StoryFlag (a test reads story_flags.h and compares).
constexpr NamedFlag kNames[] = {
    {"MarisaNight", kFlagMarisaNight},       {"MarisaBlessed", kFlagMarisaBlessed},
    {"HeroinesWon", kFlagHeroinesWon},       {"HenchmanBeaten", kFlagHenchmanBeaten},
    {"MineaNight", kFlagMineaNight},         {"MineaBlessed", kFlagMineaBlessed},
    {"ManyaNight", kFlagManyaNight},         {"ManyaBlessed", kFlagManyaBlessed},
    {"Dinner", kFlagDinner},                 {"RudomanBeaten", kFlagRudomanBeaten},
    {"LuidaNight", kFlagLuidaNight},         {"LuidaBlessed", kFlagLuidaBlessed},
    {"HeroinesSold", kFlagHeroinesSold},     {"KandataBeaten", kFlagKandataBeaten},
    {"Oasis", kFlagOasis},                   {"BiancaNight", kFlagBiancaNight},
    {"BiancaBlessed", kFlagBiancaBlessed},   {"GolemBeaten", kFlagGolemBeaten},
    {"LuluNight", kFlagLuluNight},           {"LuluBlessed", kFlagLuluBlessed},
    {"ArinaNight", kFlagArinaNight},
    {"Airship", kFlagAirship},               {"BahamutBeaten", kFlagBahamutBeaten},
    {"FalseKingFell", kFlagFalseKingFell},   {"PisakoNight", kFlagPisakoNight},
    {"PisakoCleansed", kFlagPisakoCleansed}, {"PisakoJoined", kFlagPisakoJoined},
    {"FinalEvent", kFlagFinalEvent},         {"GeneralBeaten", kFlagGeneralBeaten},
    {"MarriedNights", kFlagMarriedNights},
};

}  // namespace

// A linear strcmp over the whole table: the name must be non-null and match exactly, case
// included, and the first matching entry wins.
int FindStoryFlagByName(const char* name) {
    for (const NamedFlag& f : kNames)
        if (std::strcmp(f.name, name) == 0) return f.flag;
    return -1;
}

// Only 90 is listed for the married nights, so the flags that MarriedNightFlag gives for rows 2-8,
// 91 to 97, come back as nullptr.
const char* StoryFlagName(int flag) {
    for (const NamedFlag& f : kNames)
        if (f.flag == flag) return f.name;
    return nullptr;
}
