// Record types of the world data: the map table, people sets and treasure tables.
// Plain aggregates only; the tables themselves are generated from content/world/.
#pragma once

#include <cstdint>

enum MapKind : int32_t {
    Field = 0,      // the world map
    Place = 1,      // town, village, castle, shrine, house, hideout
    CaveTop = 2,    // top floor of a cave
    Floor = 3,      // upper tower floor or lower cave floor
    TowerBase = 4,  // ground floor of a tower
    MapKindEnd = 255
};

// One place of the game. Positions are in units of 4 pixels; worldX/worldY and
// entryX/entryY are scroll values (the hero stands at value + (80, 56)).
struct MapDef {
    int32_t kind;          // MapKind
    const char* name;      // place name, also the key of the story rules
    const char* file;      // map file path, e.g. "Data/0010.dat"
    int32_t worldX, worldY;
    int32_t entryX, entryY;
    int32_t shipX, shipY;
    int32_t airshipX, airshipY;
    int32_t dungeonGroup;  // 1-7 for multi-floor dungeons, 0 elsewhere
    int32_t peopleSet;     // 0 empty set, -1 no people at all
    int32_t treasureTable; // -1 none, 0 the world's hidden spots
    int32_t music;         // resource 3000 + music
};

enum PersonFacing : uint8_t { FaceLeft = 0, FaceRight = 1, FaceUp = 2, FaceDown = 3 };

enum PersonService : int32_t {
    ServiceTalk = 0,
    ServiceInn = 1,
    ServiceShop = 2,
    ServiceChurch = 3,
    ServiceHideout = 4,
    ServiceWedding = 5,
    ServiceQuestion = 10
};

// One person of a people set (32 bytes).
struct PersonSlot {
    uint8_t visible;        // 1 shown, 0 hidden, 255 ends the list
    uint8_t facing;         // PersonFacing
    uint8_t pad[2];
    int32_t x, y;           // absolute units
    int32_t spriteBase;     // first character picture; 96 and 244 are special
    int32_t dialogueNumber;
    int32_t shopNumber;
    int32_t service;        // PersonService
    int32_t servicePrice;   // inn price
};
static_assert(sizeof(PersonSlot) == 32, "PersonSlot layout");

enum TreasureKind : uint8_t {
    TreasureChest = 0,
    TreasurePot = 1,
    TreasureDrawer = 2,
    TreasureHidden = 3,
    TreasureSpecialChest = 4,
    TreasureEnd = 255
};

// One treasure place. Outside table 0 the kind and position are placeholders
// that the map loader overwrites from the map's markers.
struct TreasureSlot {
    uint8_t kind;       // TreasureKind
    uint8_t available;  // 1 still there, 0 taken
    uint8_t pad[2];
    int32_t x, y;       // absolute units
    int32_t gold;       // 0 = the slot holds an item
    const char* item;   // item name, "" when gold != 0
};

constexpr int kMapTableRows = 100;
constexpr int kPeopleSetCount = 34;
constexpr int kPeopleSlots = 30;
constexpr int kTreasureTableCount = 100;
constexpr int kTreasureSlots = 50;
