/*
 * Shared helpers for the autopilot: the pad keys, reading a goal's arguments, and read-only
 * lookups on the global game state gs (bag counts, known spells, party members, people offering a
 * service). Each helper reads gs as it stands at the call and none writes to it. Item and spell
 * rows come from the data tables' name lookups, and -1 means not found throughout.
 */
#pragma once
// What the autopilot's parts share: the keys, the words of a goal, and
// quick looks at the party and the bag.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/party.h"
#include "data/items.h"
#include "data/spells.h"
#include "walk/route.h"
#include "world/map_table.h"

namespace walk {

inline constexpr int kZ = PAD_INPUT_1;  // decide
inline constexpr int kX = PAD_INPUT_2;  // cancel, the command menu
inline constexpr int kUp = PAD_INPUT_UP, kDown = PAD_INPUT_DOWN, kLeft = PAD_INPUT_LEFT, kRight = PAD_INPUT_RIGHT;

// Direction indexes run left 0, right 1, up 2, down 3; any other index gives no key at all.
inline int DirBit(int dir) {
    static const int kBits[] = {PAD_INPUT_LEFT, PAD_INPUT_RIGHT, PAD_INPUT_UP, PAD_INPUT_DOWN};
    return dir >= 0 && dir < 4 ? kBits[dir] : 0;
}

inline const char* const kHeroines[] = {"",         "マリサ", "ミネア",   "マーニャ", "ルイーダ",
                                        "ビアンカ", "ルル",   "アリーナ", "ピサコ"};

// A missing argument gives the fallback, while a present but non-numeric one gives 0 from atoi.
inline int Arg(const Goal& g, size_t i, int fallback = 0) {
    return i < g.args.size() ? std::atoi(g.args[i].c_str()) : fallback;
}

inline std::string ArgS(const Goal& g, size_t i) { return i < g.args.size() ? g.args[i] : ""; }

inline int ItemRow(const std::string& name) {
    int row = FindItemByName(name.c_str());
    return row;
}

// Count held in the first bag slot with that item, or 0 when the bag has none.
inline int CountOf(int item) {
    for (const InventorySlot& s : gs.Inventory)
        if (s.item == item) return s.count;
    return 0;
}

inline int BagSlotOf(int item) {
    for (int i = 0; i < kInventorySize; ++i)
        if (gs.Inventory[i].item == item) return i;
    return -1;
}

inline bool Knows(int row, int spell) {
    const CharacterRecord& c = gs.party[row];
    for (int s : c.spells)
        if (s == spell) return true;
    return false;
}

inline int SpellIndex(int row, int spell) {
    const CharacterRecord& c = gs.party[row];
    for (int i = 0; i < kMaxKnownSpells; ++i)
        if (c.spells[i] == spell) return i;
    return -1;
}

inline bool Companion() { return HasCompanion(); }

// Integer percent, rounded down: Pct(37, 50) is 74. A zero or negative b counts as 100.
inline int Pct(int a, int b) { return b > 0 ? a * 100 / b : 100; }

// The rows of the members in the party: the hero, then the companion.
inline std::vector<int> Members() {
    std::vector<int> m{0};
    if (Companion()) m.push_back(gs.companionRow);
    return m;
}

inline bool InWild() {
    // A map number outside the table counts as not wild.
    if (gs.mapNumber < 0 || gs.mapNumber >= MapRowCount()) return false;
    return MapTable[gs.mapNumber].kind != Place;
}

// The best healing spell the member knows and can pay for: row, or -1.
inline int HealSpell(int row, bool big) {
    static const char* const kHeals[] = {"ベホホマ", "ベホホイミ", "ホホイミ"};
    for (const char* name : kHeals) {
        int s = FindSpellByName(name);
        // The names are tried in order and the first one known and affordable wins; the first name
        // is only considered when big is true.
        if (!big && std::strcmp(name, "ベホホマ") == 0) continue;
        if (s >= 0 && Knows(row, s) && gs.party[row].mp >= SpellTable[s].cost) return s;
    }
    return -1;
}

inline int HerbInBag() {
    // The first of the two names the bag holds, in the order listed.
    for (const char* name : {"超薬草", "薬草"}) {
        int item = FindItemByName(name);
        if (CountOf(item) > 0) return item;
    }
    return -1;
}

// Half of attack plus a twentieth, less a quarter of defence, at least 1: attack 40 and defence 20
// give (40 + 2) / 2 - 5 = 16.
inline int BlowEstimate(int attack, int defence) {
    int v = (attack + attack / 20) / 2 - defence / 4;
    return v > 1 ? v : 1;
}

inline int PersonWithService(int service) {
    // A map without a people set gives -1 before any slot is read.
    if (gs.mapNumber < 0 || MapTable[gs.mapNumber].peopleSet < 0) return -1;
    for (int i = 0; i < kPeopleSlots && gs.people[i].visible != 255; ++i)
        if (gs.people[i].visible == 1 && gs.people[i].service == service) return i;
    return -1;
}

// Towns whose priest revives the fallen.
inline const char* const kChurchTowns[] = {"クエール村", "オルドの街", "ハラハラの街", "ルドマンの街",
                                           "トミナの街", "サハラの街", "アペの村",     "サントハイムの街"};

}  // namespace walk
