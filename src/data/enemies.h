#pragma once
// Every opponent of the game, one row each, and the encounter groups of the
// world map and the dungeons. A battle copies one row and changes the copy.
#include <array>
#include <cstdint>

#include "core/enemy_def.h"
#include "data/enemy_rows.h"

constexpr int kEnemyCapacity = 100;
constexpr int kEncounterRows = 10;
constexpr int kEncounterWidth = 5;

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
