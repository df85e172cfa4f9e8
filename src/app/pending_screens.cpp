// Screens that are not written yet: they do nothing, so the frame stays black.
// Each one moves out of this file into its subsystem when it is written.
#include "app/screens.h"

// TEMPORARY until the title screen: a new game starts at once, as the name
// entry's confirm does, with a default name.
#include <cstdio>

#include "app/game_state.h"
#include "app/new_game.h"
#include "world/story_rules.h"
void RunTitle() {
    ResetNewGame();
    std::snprintf(gs.party[0].name, kNameBytes, "%s", "アレル");
    ReturnToHideout(10);
    gs.titleState = 0;
}
// TEMPORARY until the scene player: a scene ends at once, so nights at the
// inn and story scenes go on with the field.
void RunScenePlayer() { gs.cgEventState = 0; }
void RunEnding() {}
// TEMPORARY until the save and load screens: the menu's "セーブ" and
// "ロード" hand over and come straight back, so the game never sits on an
// empty screen.
void RunSaveScreen() { gs.saveState = 0; }
void RunLoadScreen() { gs.loadState = 0; }

