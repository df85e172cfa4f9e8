#pragma once
// What the map itself triggers: exits, entrances, stairs, doors, treasure,
// damage floors and poison, and the warp list.

// The cell ahead of the hero (screen position x, y) is a locked door: with
// its key it opens (true); without, the refusal message starts.
bool OpenDoor(int x, int y);
bool FindSearchTarget();
// The decide button's search between steps: sets SearchState 10 or 15.
void StartSearch();
// member 0 the hero, 1 the companion.
void CheckFieldDeath(int member);
void RecordWarpTown();
