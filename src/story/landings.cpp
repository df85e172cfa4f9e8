// The stairs between クエール村 and the hideout under it do not land the
// hero where the floor's own entry would: the story's places, set here.
#include "core/game_state.h"
#include "core/starts.h"
#include "world/map_loader.h"
#include "world/transition.h"

void ApplyStairsLanding(int step) {
    if (!FloorLinked(gs.mapNumber, gs.mapNumber + step)) return;
    if (step < 0 && OnMap("アジト")) gs.scrollY = -48;     // up into the village
    if (step > 0 && OnMap("クエール村")) gs.scrollY = 64;  // down into the hideout
}
