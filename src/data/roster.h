#pragma once
// The party's new-game roster and level setting.

// Fills all nine records for a new game, empties the bag and parks the
// ship and the airship at their new-game places.
void BuildRoster();
void SetLevel(int level, int row, int keepSpells);
void SetName(int row, const char* text);
// Debug builds write each character's growth table beside the map files.
void WriteGrowthDumps();
