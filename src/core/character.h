#pragma once
#include <cstdint>

// One of the nine party characters: row 0 the hero, rows 1-8 the heroines.
// Names are kept as UTF-8 in memory (at most 8 bytes in Shift_JIS, four
// full-width characters); they are stored as Shift_JIS in save files.
constexpr int kNameBytes = 25;
constexpr int kPartySize = 9;
constexpr int kEquipSlots = 5;
constexpr int kMaxKnownSpells = 20;
constexpr int kStatusCount = 7;

enum EquipSlot { kSlotWeapon = 0, kSlotBody, kSlotShield, kSlotHead, kSlotAccessory };

struct CharacterRecord {
    char name[kNameBytes];
    uint8_t facing;  // 0 left, 1 right, 2 up, 3 down
    uint8_t joined;  // 0 not yet, 1 joined, 2 married to the hero
    int x, y;        // the hero's place on the screen (units of 4 px)
    int level;
    int exp;
    int hp, maxHp;
    int mp, maxMp;
    int baseAttack, attack;
    int baseDefence, defence;
    int baseAgility, agility;
    int spriteBase;
    int sprite;
    int equipment[kEquipSlots];  // item rows, -1 = empty
    int spells[kMaxKnownSpells];  // spell rows in learning order, -1 = free
    int spellCount;
    uint8_t status[kStatusCount];  // illusion, asleep, sealed, defence quartered,
                                   // agility doubled, defence doubled, attack doubled
    uint8_t poisoned;
};

struct InventorySlot {
    int item;  // item row, -1 = empty
    int count;
};
constexpr int kInventorySize = 100;
