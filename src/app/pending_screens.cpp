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
void RunSaveScreen() {}
void RunLoadScreen() {}

void BattleFrame() {}
void DrawEnemyPicture() {}
void DrawBattle() {}
int EnemyStepForDrawing() { return 0; }

bool CheckEncounter() { return false; }

// TEMPORARY until the command menu: a requested menu closes at once, so the
// field does not stop.
void RunFieldMenu() { gs.menuState = 0; }
// TEMPORARY until the conversations: a started talk pages through the
// person's (or the scripted) dialogue and closes at its end, so the field
// can be walked and talked in.
#include "app/input.h"
#include "ui/dialogue_paging.h"
#include "ui/windows.h"
void RunConversation() {
    if (gs.conversationState == 1 || gs.conversationState == 300) {
        int n = gs.conversationState == 300 ? gs.scriptedDialogue
                                             : gs.people[gs.speakerSlot % kPeopleSlots].dialogueNumber;
        gs.LineIndex = FindDialogue(n);
        gs.conversationState = 10;
        return;
    }
    if (!ButtonPressed(0)) return;
    if (gs.PageLineCount != 0)
        gs.LineIndex += gs.PageLineCount;
    else
        gs.conversationState = 0;
}
void DrawFieldMenuPages() {}
void DrawConversationScreen() {
    if (gs.conversationState != 1000) DrawMessagePage(0);
}

// Start-up and new-game steps of later subsystems.
#include "ui/shops.h"

void ResolveShopLists() {}
