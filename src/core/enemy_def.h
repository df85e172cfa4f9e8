#pragma once
// An enemy's row as the battle works on it: the store holds the working copy
// of the enemy fought (BattleState::enemy); data/enemies.h holds the table.
#include <cstdint>

constexpr int kEnemySpells = 5;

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
    int32_t dropItem;              // item row, -1 = none
    int32_t spells[kEnemySpells];  // spell rows, -1 = unused
    int32_t spellCount;            // 0 or less: never casts
    uint8_t illusion, asleep, sealed, defenceQuartered, agilityDoubled, defenceDoubled,
        attackDoubled;  // battle-time state of the working copy
    int32_t resist[5];
    int32_t poisonousAttack;
    int32_t actionsPerRound;
};
