// The compiled-in people sets 0-33; each ends with a slot whose visible byte
// is 255. Generated at build time from content/world/people_sets.txt by
// tools/textgen/worldgen.py.
#pragma once

#include "core/map_types.h"

extern const PersonSlot PeopleSets[kPeopleSetCount][kPeopleSlots];
