// The compiled-in map table: one row per place, ended by a row of kind 255
// with an empty name. Generated at build time from content/world/map_table.tsv
// by tools/textgen/worldgen.py.
#pragma once

#include "world/map_names.h"  // generated beside the table
#include "core/map_types.h"

extern const MapDef MapTable[kMapTableRows];

// Called only when a place is named that the map table does not hold: being
// no constant expression, it stops the compile there.
void NoSuchPlace(const char* name);

constexpr bool SamePlaceName(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// The row of a place named in code, found when the code is compiled.
consteval int MapRow(const char* name) {
    for (int i = 0; i < kMapNameCount; ++i)
        if (SamePlaceName(kMapNames[i], name)) return i;
    NoSuchPlace(name);
    return -1;
}

// A place named in code ("クエール村"): a misspelt name does not compile.
struct PlaceName {
    int row;
    consteval PlaceName(const char* name) : row(MapRow(name)) {}
};
