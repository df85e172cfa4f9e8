#pragma once
// Every opponent of the game, one row each, and the encounter groups of the
// world map and the dungeons. A battle copies one row and changes the copy.
#include <array>
#include <cstdint>

#include "data/enemy_rows.h"

constexpr int kEnemyCapacity = 100;
constexpr int kEncounterRows = 10;
constexpr int kEncounterWidth = 5;

// resist[] entries: the chance in percent that a status spell takes hold,
// then the percentage of lightning damage taken.
enum ResistIndex { kResistIllusion = 0, kResistSleep, kResistSeal, kResistDefenceDown, kResistLightning };

struct EnemyDef {
    const char* name;  // "" for the unused rows
    // Picture placement; the battle set-up fills these from the loaded picture.
    int32_t screenX, screenY;
    int32_t pictureWidth, pictureHeight;
    float pictureScale;
    int32_t hp, maxHp;  // hp may exceed maxHp; maxHp only caps its own healing
    int32_t mp, maxMp;
    int32_t attack, defence, agility;
    int32_t experience, gold;
    int32_t dropItem;                // item row, -1 = none
    int32_t spells[kEnemySpells];    // spell rows, -1 = unused
    int32_t spellCount;              // 0 or less: never casts
    uint8_t illusion, asleep, sealed, defenceQuartered, agilityDoubled, defenceDoubled,
        attackDoubled;  // battle-time state of the working copy
    int32_t resist[5];
    int32_t poisonousAttack;
    int32_t actionsPerRound;
};

extern const std::array<EnemyDef, kEnemyCapacity> EnemyTable;

// Enemy rows by the enemy region of the world map's region layer.
extern const std::array<std::array<int32_t, kEncounterWidth>, kEncounterRows> FieldEncounterTable;
// Enemy rows by the encounter group of a cave or tower map.
extern const std::array<std::array<int32_t, kEncounterWidth>, kEncounterRows> DungeonEncounterTable;

// Row of the first enemy with this name, -1 when absent.
int FindEnemyByName(const char* name);

// Called only when code names an enemy the table does not hold: being no
// constant expression, it stops the compile there.
void NoSuchEnemy(const char* name);

constexpr bool SameEnemyName(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// An enemy named in code ("女戦士マリサ"): its row, found when the code is
// compiled, so a misspelt name does not compile.
struct NamedEnemy {
    const char* text;
    int row;
    consteval NamedEnemy(const char* name) : text(name), row(-1) {
        for (int i = 0; i < kEnemyCount && row < 0; ++i)
            if (SameEnemyName(kEnemyRows[i].name, name)) row = i;
        if (row < 0) NoSuchEnemy(name);
    }
};
