#pragma once
// Walking the field: steps, passability, the companion in the hero's
// footsteps, the world map's wrap, the ship and the airship, and what the
// decide button does between steps.

constexpr int kHeroX = 80;  // the hero's fixed place on the screen, in units
constexpr int kHeroY = 56;
// The step counters of the repellents stop here (they run out after 100).
constexpr int kStepCountLimit = 999999999;

// True when the current map is the world map.
bool OnWorldMap();
// True when the view may stand at (x, y) on a map of this loaded size: on
// a cell boundary, and on the world map between its wrap points, elsewhere
// at most one cell past the edge (where the exit is taken).
bool ScrollInside(bool world, int width, int height, int x, int y);
// The screen position one cell ahead of the hero in his facing.
int AheadX();
int AheadY();
bool CanEnter(int x, int y);
// vehicle 0 the ship, 1 the airship.
bool VehicleAt(int x, int y, int vehicle);
bool FindTalkPartner();
void ResetTrail();
void PlaceCompanionOnHero();

// Boards a parked vehicle under the hero; true when the frame ends here.
bool BoardVehicles();
// The hero's step in the field: moving, talking, searching, the menu.
void FieldStep();
