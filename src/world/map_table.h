// The compiled-in map table: one row per place, ended by a row of kind 255
// with an empty name. Generated at build time from content/world/map_table.tsv
// by tools/textgen/worldgen.py.
#pragma once

#include "world/map_types.h"

extern const MapDef MapTable[kMapTableRows];
