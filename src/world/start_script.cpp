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
//   flag N V          story flag N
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
#include "world/start_script.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "app/audio.h"
#include "app/game_state.h"
#include "app/new_game.h"
#include "data/enemies.h"
#include "data/items.h"
#include "data/roster.h"
#include "data/stats.h"
#include "front/title.h"
#include "world/map_loader.h"
#include "world/movement.h"
#include "world/story_rules.h"
#include "world/transition.h"

namespace {

bool Row(std::istringstream& in, int* row) { return static_cast<bool>(in >> *row) && *row >= 0 && *row < kPartySize; }

bool Apply(const std::string& cmd, std::istringstream& in) {
    int a = 0, b = 0;
    std::string word;
    if (cmd == "map") {
        if (!(in >> word)) return false;
        char* end = nullptr;
        long v = std::strtol(word.c_str(), &end, 10);
        gs.mapNumber = *end == '\0' ? static_cast<int>(v) : FindMapByName(word.c_str());
        return gs.mapNumber >= 0 && gs.mapNumber < MapRowCount();
    }
    if (cmd == "scroll") return static_cast<bool>(in >> gs.scrollX >> gs.scrollY);
    if (cmd == "face") {
        if (!(in >> a) || a < 0 || a > 3) return false;
        gs.party[0].facing = static_cast<uint8_t>(a);
        return true;
    }
    if (cmd == "name") {
        if (!(in >> word)) return false;
        std::snprintf(gs.party[0].name, kNameBytes, "%s", word.c_str());
        return true;
    }
    if (cmd == "hp" || cmd == "mp") {
        if (!Row(in, &a) || !(in >> b)) return false;
        CharacterRecord& c = gs.party[a];
        int max = b;
        in >> max;
        (cmd == "hp" ? c.hp : c.mp) = b;
        (cmd == "hp" ? c.maxHp : c.maxMp) = max;
        return true;
    }
    if (cmd == "sprite") return Row(in, &a) && static_cast<bool>(in >> gs.party[a].spriteBase);
    if (cmd == "poison") {
        if (!Row(in, &a)) return false;
        gs.party[a].poisoned = 1;
        return true;
    }
    if (cmd == "joined") {
        if (!Row(in, &a) || !(in >> b)) return false;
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
        if (!(in >> a >> b) || a < 0 || a >= kEventFlagCount) return false;
        gs.eventFlags[a] = b;
        return true;
    }
    if (cmd == "gold") return static_cast<bool>(in >> gs.Gold);
    if (cmd == "item") {
        if (!(in >> word)) return false;
        char* end = nullptr;
        long v = std::strtol(word.c_str(), &end, 10);
        int item = *end == '\0' ? static_cast<int>(v) : FindItemByName(word.c_str());
        int count = 1;
        in >> count;
        if (item < 0) return false;
        for (int i = 0; i < count; ++i) AddItem(item);
        return true;
    }
    if (cmd == "ship" || cmd == "airship") {
        VehicleRecord& v = cmd == "ship" ? gs.ship : gs.airship;
        if (!(in >> v.x >> v.y)) return false;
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
        if (!(in >> a)) return false;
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
        if (!(in >> a)) return false;
        (cmd == "married" ? gs.married : gs.row5Stage) = static_cast<uint8_t>(a);
        return true;
    }
    if (cmd == "taken") {
        if (!(in >> a >> b) || a < 0 || a >= kTreasureTableCount || b < 0 || b >= kTreasureSlots) return false;
        gs.treasureStates[a][b].available = 0;
        return true;
    }
    // ---- battles ----
    if (cmd == "battle") {
        if (!(in >> word)) return false;
        char* end = nullptr;
        long v = std::strtol(word.c_str(), &end, 10);
        int enemy = *end == '\0' ? static_cast<int>(v) : FindEnemyByName(word.c_str());
        int music = 0;
        in >> music;
        if (enemy < -1 || enemy >= kEnemyCount || music < 0 || music > 2) return false;
        gs.battleEnemyIndex = enemy;
        gs.battleMusicKind = static_cast<uint8_t>(music);
        StartTransition(TransitionStep::BattleOpening);
        return true;
    }
    if (cmd == "level") {
        if (!Row(in, &a) || !(in >> b) || b < 1 || b > 50) return false;
        SetLevel(b, a, 0);
        return true;
    }
    if (cmd == "exp") return Row(in, &a) && static_cast<bool>(in >> gs.party[a].exp);
    if (cmd == "equip") {
        if (!Row(in, &a) || !(in >> word)) return false;
        int item = FindItemByName(word.c_str());
        if (item < 0 || ItemTable[item].kind < kKindWeapon || ItemTable[item].kind > kKindOther) return false;
        gs.party[a].equipment[ItemTable[item].kind - 1] = item;
        RecomputeStats(a);
        return true;
    }
    if (cmd == "clear") return static_cast<bool>(in >> gs.clearCount);
    if (cmd == "unlock") {
        gs.landingLock = 0;
        gs.stairsLock = 0;
        return true;
    }
    return false;
}

}  // namespace

bool RunStartScript(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "tamberlo: cannot read start script %s\n", path);
        return false;
    }
    SkipTitle();
    ResetNewGame();
    std::snprintf(gs.party[0].name, kNameBytes, "%s", "アレル");
    // The usual opening places: the hideout, the hero facing up.
    gs.mapNumber = MapRow("アジト");
    gs.scrollX = -64;
    gs.scrollY = 0;
    gs.party[0].facing = 2;
    std::string line;
    int lineNo = 0;
    while (std::getline(file, line)) {
        ++lineNo;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::string cmd;
        if (!(in >> cmd)) continue;
        if (!Apply(cmd, in)) {
            std::fprintf(stderr, "tamberlo: %s:%d: cannot use '%s'\n", path, lineNo, line.c_str());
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
