#pragma once
// What the map itself triggers: exits, entrances, stairs, doors, treasure,
// damage floors and poison, and the warp list.

// The cell ahead of the hero (screen position x, y) is a locked door: with
// its key it opens (true); without, the refusal message starts.
bool OpenDoor(int x, int y);
// SearchState: the decide button's search, step by step; the lines are
// drawn by ui/field_messages.
namespace SearchStep {
enum : int {
    Idle = 0,
    Found = 10,         // a treasure place ahead or underfoot
    NothingAhead = 15,  // nothing there: the hero searches at his feet
    OpenChest = 20,
    LookInPot = 30,
    OpenDrawer = 40,
    SearchFeet = 45,
    FoundItem = 50,
    FoundGold = 60,
    BagFull = 70,
    PurseFull = 72,
    FoundNothing = 80,
};
}

bool FindSearchTarget();
// The decide button's search between steps: Found or NothingAhead.
void StartSearch();
// member 0 the hero, 1 the companion.
void CheckFieldDeath(int member);
void RecordWarpTown();

// The field's own steps: floors and poison, map exits, and the search's
// frame (SearchState).
void ApplyFloorsAndPoison();
void CheckMapExits();
void RunSearch();
