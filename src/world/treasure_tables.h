// The compiled-in treasure tables 0-99 (0-50 used); each ends with a slot of
// kind 255. Generated at build time from content/world/treasure_tables.tsv
// by tools/textgen/worldgen.py.
#pragma once

#include "core/map_types.h"

extern const TreasureSlot TreasureTables[kTreasureTableCount][kTreasureSlots];
