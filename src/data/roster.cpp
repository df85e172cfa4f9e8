/*
 * Builds each party record for a new game from a constant table of names, levels, sprite bases and
 * starting gear, then derives stats and spells by replaying the member's level-growth table.
 * SetName copies whole characters so a name fits both a Shift_JIS width limit and the record's
 * byte buffer. SetLevel rebuilds base stats, experience and learned spells from level 1 upward and
 * ends with RecomputeStats, so equipment must already be set when it runs. BuildRoster keeps the
 * hero's typed name, resets every record, sets gear before SetLevel, empties the bag and parks
 * both vehicles.
 */
#include "data/roster.h"

#include <cstring>

#include "core/game_state.h"
#include "data/growth.h"
#include "data/items.h"
#include "data/spells.h"
#include "data/stats.h"
#include "platform/text.h"

namespace {

// Counted in Shift_JIS width, which SetName checks separately from the stored byte count, since
// the buffer is filled codepoint by codepoint.
constexpr int kNameSjisBytes = 8;  // four full-width characters

// One row per party row, in party order; row 0 is the hero, whose name and gear strings are empty.
struct RosterRow {
    const char* name;  // the hero's is typed by the player
    int level;
    int spriteBase;
    const char* weapon;
    const char* body;
    const char* shield;
    const char* head;
};

// clang-format off
constexpr RosterRow kRoster[kPartySize] = {
    // name        level sprite weapon          body                  shield        head
    {"",             1,    0,  "",             "",                   "",           ""},
    {"マリサ",       3,   40,  "銅の剣",       "皮の鎧",             "皮の盾",     "皮の帽子"},
    {"ミネア",       5,   56,  "聖なるナイフ", "皮のドレス",         "おなべの蓋", "皮の帽子"},
    {"マーニャ",     5,   48,  "聖なるナイフ", "皮のドレス",         "おなべの蓋", "皮の帽子"},
    {"ルイーダ",     8,   88,  "鎖鎌",         "青銅の鎧",           "おなべの蓋", "羽帽子"},
    {"ビアンカ",    10,   64,  "鎖鎌",         "青銅の鎧",           "おなべの蓋", "羽帽子"},
    {"ルル",        13,   72,  "魔女の杖",     "身かわしの服",       "魔法の盾",   "羽帽子"},
    {"アリーナ",    15,   80,  "鉄の爪",       "ピンクのレオタード", "魔法の盾",   "羽帽子"},
    {"ピサコ",      18,  136,  "光の剣",       "ドラゴンメイル",     "魔法の盾",   "龍の兜"},
};
// clang-format on

constexpr bool RosterGearResolves() {
    // Starts at row 1 because row 0 has no gear names; this runs at compile time, so a misspelled
    // item name stops the build instead of leaving a negative item index.
    for (int r = 1; r < kPartySize; ++r)
        for (const char* n : {kRoster[r].weapon, kRoster[r].body, kRoster[r].shield, kRoster[r].head})
            if (FindItemByName(n) < 0) return false;
    return true;
}
static_assert(RosterGearResolves(), "every starting item must be in the item table");

// New-game places of the vehicles: absolute positions in units of 4 px.
constexpr int kShipX = 208, kShipY = 264, kShipSprites = 120;
constexpr int kAirshipX = 240, kAirshipY = 232, kAirshipSprites = 128;
constexpr int kFacingDown = 3;

void ParkVehicle(VehicleRecord& v, int x, int y, int spriteBase) {
    // Value-initializes first, so every field not set below is cleared.
    v = VehicleRecord{};
    v.x = x;
    v.y = y;
    v.spriteBase = spriteBase;
    // The facing is scaled by 2: a base of 120 facing down (3) gives sprite 126.
    v.sprite = spriteBase + kFacingDown * 2;
}

}  // namespace

// Copies text one codepoint at a time and stops before the first character that would pass 8
// Shift_JIS bytes or leave no room for the terminator, so a character is never cut in half. A null
// text gives an empty name.
void SetName(int row, const char* text) {
    char* name = gs.party[row].name;
    int sjis = 0;
    int bytes = 0;
    const char* p = text ? text : "";
    // Whole characters only, up to 8 Shift_JIS bytes.
    while (*p) {
        const char* start = p;
        NextCodepoint(p);
        int len = static_cast<int>(p - start);
        char one[8] = {};
        // At most 7 bytes are copied, so one[7] stays zero and SjisLength gets a terminated
        // string.
        std::memcpy(one, start, len < 7 ? len : 7);
        int width = SjisLength(one);
        // Four full-width characters take 8 Shift_JIS bytes; a fifth would make 10 and ends the
        // copy, even when the byte buffer still has room.
        if (sjis + width > kNameSjisBytes || bytes + len > kNameBytes - 1) break;
        std::memcpy(name + bytes, start, len);
        sjis += width;
        bytes += len;
    }
    // bytes stays at most kNameBytes - 1, so at least the terminator is written, and leftovers of
    // a longer old name are cleared.
    std::memset(name + bytes, 0, kNameBytes - bytes);
}

// Rebuilds the member from scratch rather than adding to current values: row 0 of the member's
// table gives the level-1 stats, and each level k from 2 adds the gains of row k - 1 and teaches
// the spell named in row k through LearnSpell, which ignores a name FindSpellByName does not find.
// HP and MP end full.
void SetLevel(int level, int row, int keepSpells) {
    if (level < 1) level = 1;
    if (level > kMaxLevel) level = kMaxLevel;
    CharacterRecord& c = gs.party[row];
    const LevelRow* t = LevelTable[row];
    c.maxHp = t[0].hpGain;
    c.maxMp = t[0].mpGain;
    c.baseAttack = t[0].attackGain;
    c.baseDefence = t[0].defenceGain;
    c.baseAgility = t[0].agilityGain;
    c.level = level;
    c.exp = 0;
    c.poisoned = 0;
    // Any value but 1 clears the list; with 1 the known spells stay and LearnSpell skips them, so
    // only spells not yet known are added.
    if (keepSpells != 1) {
        for (int& s : c.spells) s = -1;
        c.spellCount = 0;
    }
    for (int k = 2; k <= level; ++k) {
        c.maxHp += t[k - 1].hpGain;
        c.maxMp += t[k - 1].mpGain;
        c.baseAttack += t[k - 1].attackGain;
        c.baseDefence += t[k - 1].defenceGain;
        c.baseAgility += t[k - 1].agilityGain;
        // Experience is the sum of the steps of rows 0 to level - 2: level 3 gets t[0] plus t[1].
        c.exp += t[k - 2].experienceStep;
        // Level 50 teaches nothing; the table has no row 50.
        if (k < kLevelRows) LearnSpell(row, FindSpellByName(t[k].learnsSpell));
    }
    c.hp = c.maxHp;
    c.mp = c.maxMp;
    // Last, since effective stats are derived from the base values just rebuilt plus the
    // equipment.
    RecomputeStats(row);
}

void BuildRoster() {
    for (int row = 0; row < kPartySize; ++row) {
        CharacterRecord& c = gs.party[row];
        char heroName[kNameBytes];
        // Saved before the reset, because CharacterRecord{} clears the name along with everything
        // else.
        std::memcpy(heroName, c.name, kNameBytes);
        c = CharacterRecord{};
        // The hero's name was typed before the new game starts.
        if (row == 0) std::memcpy(c.name, heroName, kNameBytes);
        else SetName(row, kRoster[row].name);
        // Forces a terminator, as the hero's copied bytes are not checked.
        c.name[kNameBytes - 1] = '\0';
        c.facing = kFacingDown;
        if (row == 0) {
            c.x = 80;  // the centre of the view
            c.y = 56;
        }
        c.spriteBase = kRoster[row].spriteBase;
        c.sprite = c.spriteBase + c.facing * 2;
        // Gear is set before SetLevel because SetLevel ends in RecomputeStats, which adds the
        // equipped items' bonuses.
        c.equipment[kSlotWeapon] = FindItemByName(kRoster[row].weapon);
        c.equipment[kSlotBody] = FindItemByName(kRoster[row].body);
        c.equipment[kSlotShield] = FindItemByName(kRoster[row].shield);
        c.equipment[kSlotHead] = FindItemByName(kRoster[row].head);
        c.equipment[kSlotAccessory] = -1;
        SetLevel(kRoster[row].level, row, 0);
    }
    for (InventorySlot& s : gs.Inventory) s = {-1, -1};
    ParkVehicle(gs.ship, kShipX, kShipY, kShipSprites);
    ParkVehicle(gs.airship, kAirshipX, kAirshipY, kAirshipSprites);
}

void WriteGrowthDumps() {
    // Only a debugMode of exactly 1 writes the dumps.
    if (gs.debugMode != 1) return;
    for (int character = 0; character < kPartySize; ++character) WriteGrowthDump(character);
}
