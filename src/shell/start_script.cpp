// Start scripts put a new game into a chosen situation, for tests and for
// trying out places the story has not opened yet. One command per line,
// '#' starts a comment:
//   map N|NAME        the map row to start on (default: the hideout start)
//   scroll X Y        view scroll in units (the hero stands at +80, +56)
//   face F            hero facing: 0 left, 1 right, 2 up, 3 down
//   name TEXT         the hero's name
//   hp ROW N [MAX]    hit points of a party row (and their maximum)
//   mp ROW N [MAX]
//   sprite ROW BASE   first character picture of a party row
//   poison ROW        the member is poisoned
//   joined ROW V      a heroine's joined value
//   companion ROW     the heroine travels with the hero (joined at least 1)
//   flag F V          story flag F (its number or its name: flag Dinner 3)
//   gold N
//   item NAME|ROW [COUNT]   puts items into the bag
//   ship X Y          the ship is available, parked at X Y (absolute units)
//   airship X Y       the same for the airship
//   board ship|airship  the party rides the vehicle
//   float N / repel N the floor protection and the repellent (with 0 steps)
//   married V / row5 V
//   taken TABLE SLOT  a treasure slot starts taken
//   unlock            clears the landing and stairs locks of a new game
//   battle NAME|ROW [KIND]  a battle against that enemy (-1: drawn from the
//                     place) opens at once; KIND 0-2 picks the battle music
//   level ROW N       sets a member to level N as a joining member would be
//   exp ROW N         her experience
//   equip ROW ITEM    wears the item in its slot
//   clear N           completed cycles (the reward multiplier is N + 1)
// After the last line the map is loaded with the hero on it, the companion
// on his cell, and the game runs from there.
#include "shell/start_script.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "core/audio.h"
#include "core/game_state.h"
#include "front/new_game.h"
#include "data/enemies.h"
#include "data/growth.h"
#include "data/items.h"
#include "data/roster.h"
#include "data/stats.h"
#include "front/title.h"
#include "platform/script_file.h"
#include "world/map_loader.h"
#include "world/movement.h"
#include "world/story_flag_names.h"
#include "story/story_rules.h"
#include "world/transition.h"

namespace {

// Bounds of the numbers a script may give: what the game itself can hold.
constexpr int kScrollLimit = 255 * 8;    // beyond the largest map is no place at all
constexpr int kPositionLimit = 255 * 8;  // vehicles stand on the world map
constexpr int kPointsLimit = 9999;       // HP and MP
constexpr int kPictureLimit = 65535;     // pictures outside the sheet draw nothing
constexpr int kCountLimit = 99;          // items put into the bag by one line

// The word as a whole number within lo..hi.
bool ParseNumber(const std::string& word, long long lo, long long hi, int* out) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(word.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
}

bool Number(std::istringstream& in, long long lo, long long hi, int* out) {
    std::string word;
    return static_cast<bool>(in >> word) && ParseNumber(word, lo, hi, out);
}

// A number that may be left out (then *out keeps its value).
bool OptionalNumber(std::istringstream& in, long long lo, long long hi, int* out) {
    std::string word;
    return !(in >> word) || ParseNumber(word, lo, hi, out);
}

bool Row(std::istringstream& in, int* row) { return Number(in, 0, kPartySize - 1, row); }

// A table row by number or by name.
bool RowOrName(const std::string& word, int count, int (*find)(const char*), int* out) {
    if (ParseNumber(word, INT_MIN, INT_MAX, out)) return *out >= 0 && *out < count;
    *out = find(word.c_str());
    return *out >= 0;
}

int FindItem(const char* name) { return FindItemByName(name); }

bool Apply(const std::string& cmd, std::istringstream& in) {
    int a = 0, b = 0;
    std::string word;
    if (cmd == "map") return static_cast<bool>(in >> word) && RowOrName(word, MapRowCount(), FindMapByName, &gs.mapNumber);
    if (cmd == "scroll")
        return Number(in, -kScrollLimit, kScrollLimit, &gs.scrollX) && Number(in, -kScrollLimit, kScrollLimit, &gs.scrollY);
    if (cmd == "face") {
        if (!Number(in, 0, 3, &a)) return false;
        gs.party[0].facing = static_cast<uint8_t>(a);
        return true;
    }
    if (cmd == "name") {
        if (!(in >> word)) return false;
        std::snprintf(gs.party[0].name, kNameBytes, "%s", word.c_str());
        return true;
    }
    if (cmd == "hp" || cmd == "mp") {
        if (!Row(in, &a) || !Number(in, 0, kPointsLimit, &b)) return false;
        int max = b;
        if (!OptionalNumber(in, 0, kPointsLimit, &max)) return false;
        CharacterRecord& c = gs.party[a];
        (cmd == "hp" ? c.hp : c.mp) = b;
        (cmd == "hp" ? c.maxHp : c.maxMp) = max;
        return true;
    }
    if (cmd == "sprite") return Row(in, &a) && Number(in, -kPictureLimit, kPictureLimit, &gs.party[a].spriteBase);
    if (cmd == "poison") {
        if (!Row(in, &a)) return false;
        gs.party[a].poisoned = 1;
        return true;
    }
    if (cmd == "joined") {
        if (!Row(in, &a) || !Number(in, 0, 2, &b)) return false;
        gs.party[a].joined = static_cast<uint8_t>(b);
        return true;
    }
    if (cmd == "companion") {
        if (!Row(in, &a) || a < 1) return false;
        gs.partyMode = 2;
        gs.companionRow = a;
        if (gs.party[a].joined == 0) gs.party[a].joined = 1;
        return true;
    }
    if (cmd == "flag") {
        if (!(in >> word) || !RowOrName(word, kEventFlagCount, FindStoryFlagByName, &a) ||
            !Number(in, 0, kEventFlagMax, &b))
            return false;
        gs.eventFlags[a] = b;
        return true;
    }
    if (cmd == "gold") return Number(in, 0, kGoldLimit, &gs.Gold);
    if (cmd == "item") {
        int item = -1, count = 1;
        if (!(in >> word) || !RowOrName(word, kItemCount, FindItem, &item)) return false;
        if (!OptionalNumber(in, 1, kCountLimit, &count)) return false;
        for (int i = 0; i < count; ++i) AddItem(item);
        return true;
    }
    if (cmd == "ship" || cmd == "airship") {
        VehicleRecord& v = cmd == "ship" ? gs.ship : gs.airship;
        if (!Number(in, 0, kPositionLimit, &v.x) || !Number(in, 0, kPositionLimit, &v.y)) return false;
        v.available = 1;
        if (v.spriteBase == 0) v.spriteBase = cmd == "ship" ? 120 : 128;
        return true;
    }
    if (cmd == "board") {
        if (!(in >> word)) return false;
        if (word == "ship") {
            gs.ship.onBoard = 1;
            gs.moveSpeed = 2;
        } else if (word == "airship") {
            gs.airship.onBoard = 1;
            gs.moveSpeed = 4;
            gs.walkThreshold = 2;
        } else {
            return false;
        }
        return true;
    }
    if (cmd == "float" || cmd == "repel") {
        if (!Number(in, 0, cmd == "float" ? 1 : 3, &a)) return false;
        if (cmd == "float") {
            gs.floatEffect = static_cast<uint8_t>(a);
            gs.floatSteps = 0;
        } else {
            gs.repelEffect = static_cast<uint8_t>(a);
            gs.repelSteps = 0;
        }
        return true;
    }
    if (cmd == "married" || cmd == "row5") {
        if (!Number(in, 0, cmd == "married" ? 1 : 2, &a)) return false;
        (cmd == "married" ? gs.married : gs.row5Stage) = static_cast<uint8_t>(a);
        return true;
    }
    if (cmd == "taken") {
        if (!Number(in, 0, kTreasureTableCount - 1, &a) || !Number(in, 0, kTreasureSlots - 1, &b)) return false;
        gs.treasureStates[a][b].available = 0;
        return true;
    }
    // ---- battles ----
    if (cmd == "battle") {
        int enemy = -1, music = 0;
        if (!(in >> word)) return false;
        if (word != "-1" && !RowOrName(word, kEnemyCount, FindEnemyByName, &enemy)) return false;
        if (!OptionalNumber(in, 0, 2, &music)) return false;
        gs.battleEnemyIndex = enemy;
        gs.battleMusicKind = static_cast<uint8_t>(music);
        StartTransition(TransitionStep::BattleOpening);
        return true;
    }
    if (cmd == "level") {
        if (!Row(in, &a) || !Number(in, 1, kMaxLevel, &b)) return false;
        SetLevel(b, a, 0);
        return true;
    }
    if (cmd == "exp") return Row(in, &a) && Number(in, 0, kExpLimit, &gs.party[a].exp);
    if (cmd == "equip") {
        if (!Row(in, &a) || !(in >> word)) return false;
        int item = FindItemByName(word.c_str());
        if (item < 0 || ItemTable[item].kind < kKindWeapon || ItemTable[item].kind > kKindOther) return false;
        gs.party[a].equipment[ItemTable[item].kind - 1] = item;
        RecomputeStats(a);
        return true;
    }
    if (cmd == "clear") return Number(in, 0, kClearLimit, &gs.clearCount);
    if (cmd == "unlock") {
        gs.landingLock = 0;
        gs.stairsLock = 0;
        return true;
    }
    return false;
}

}  // namespace

bool RunStartScript(const char* path) {
    std::string text, why;
    if (!ReadScriptFile(path, &text, &why)) {
        std::fprintf(stderr, "tamberlo: cannot read start script %s: %s\n", path, why.c_str());
        return false;
    }
    return RunStartScriptText(text, path);
}

bool RunStartScriptText(const std::string& text, const char* name) {
    SkipTitle();
    ResetNewGame();
    std::snprintf(gs.party[0].name, kNameBytes, "%s", "アレル");
    // The usual opening places: the hideout, the hero facing up.
    gs.mapNumber = MapRow("アジト");
    gs.scrollX = -64;
    gs.scrollY = 0;
    gs.party[0].facing = 2;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::string cmd, extra;
        if (!(in >> cmd)) continue;
        if (!Apply(cmd, in) || in >> extra) {
            std::fprintf(stderr, "tamberlo: %s:%d: cannot use '%s'\n", name, lineNo, QuoteForMessage(line).c_str());
            return false;
        }
    }
    gs.party[0].x = 80;
    gs.party[0].y = 56;
    int facing = gs.party[0].facing;
    PlaceCompanionOnHero();
    gs.party[0].facing = static_cast<uint8_t>(facing);
    if (gs.companionRow >= 1) gs.party[gs.companionRow].facing = static_cast<uint8_t>(facing);
    gs.ship.sprite = gs.ship.spriteBase + 6;
    gs.airship.sprite = gs.airship.spriteBase + 6;
    LoadMap();
    return true;
}
