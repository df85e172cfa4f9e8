/*
 * Picks and runs one screen handler per frame from the game state's mode flags, in a fixed
 * priority: title, scene, ending, save, load, and only then battle or field. Battle and field
 * frames run their logic only while no transition is active. They then redraw from a black box or
 * from the map, and a running transition and sub-sequence draw over that. A trace for tests
 * records step names in a fixed array; DispatchFrame clears it at the start of each frame, so it
 * holds only the last frame's steps.
 */
#include "shell/dispatch.h"

#include "core/game_state.h"
#include "battle/battle_screen.h"
#include "battle/encounter.h"
#include "front/ending.h"
#include "front/save_screens.h"
#include "front/scene_player.h"
#include "front/title.h"
#include "story/story_rules.h"
#include "ui/conversation.h"
#include "ui/field_messages.h"
#include "ui/windows.h"
#include "world/field_draw.h"
#include "world/field_events.h"
#include "world/movement.h"
#include "platform/platform.h"
#include "ui/field_menu.h"
#include "world/transition.h"

namespace {

bool gTraceOn = false;
int gTraceCount = 0;
const char* gTrace[kTraceCapacity];

// Names beyond kTraceCapacity are dropped without notice; only pointers to string literals are
// stored.
inline void Trace(const char* step) {
    if (gTraceOn && gTraceCount < kTraceCapacity) gTrace[gTraceCount++] = step;
}

// The field frame's logic; false when a transition took over and the frame
// ends without drawing (the previous picture stays on screen).
bool FieldLogic() {
    // An encounter ends the frame at once, while exits and scene spots both run before the
    // transition check, so either can start a transition that skips boarding and the step.
    Trace("encounter");
    if (CheckEncounter()) return false;
    Trace("floors");
    ApplyFloorsAndPoison();
    Trace("exits");
    CheckMapExits();
    Trace("spots");
    CheckSceneSpots();
    if (gs.transitionState > 0) return false;
    Trace("board");
    if (BoardVehicles()) return false;
    Trace("step");
    FieldStep();
    if (gs.transitionState > 0) return false;
    // These four are not exclusive: each one that is open runs its handler in this order within
    // the same frame.
    if (gs.menuState > 0) {
        Trace("menu");
        RunFieldMenu();
    }
    if (gs.conversationState > 0) {
        Trace("conversation");
        RunConversation();
    }
    if (gs.FieldMessageState > 0) {
        Trace("message");
        RunFieldMessage();
    }
    if (gs.SearchState > 0) {
        Trace("search");
        RunSearch();
    }
    return true;
}

}  // namespace

void SetDispatchTrace(bool on) {
    gTraceOn = on;
    gTraceCount = 0;
}
int DispatchTraceCount() { return gTraceCount; }
// An index outside the recorded range gives an empty string rather than failing.
const char* DispatchTraceAt(int i) { return (i >= 0 && i < gTraceCount) ? gTrace[i] : ""; }

void RunTransitionFrame() {
    // Transition steps from BattleOpening upward belong to the battle's machine; lower nonzero
    // steps belong to the field's.
    if (gs.transitionState >= TransitionStep::BattleOpening)
        RunBattleTransition();
    else
        RunTransition();
}

void DispatchFrame() {
    gTraceCount = 0;
    if (gs.titleState > 0) {
        Trace("title");
        RunTitle();
        return;
    }
    if (gs.cgEventState > 0) {
        Trace("scene");
        RunScenePlayer();
        return;
    }
    if (gs.endingState > 0) {
        Trace("ending");
        RunEnding();
        return;
    }
    if (gs.saveState > 0) {
        Trace("save");
        RunSaveScreen();
        return;
    }
    if (gs.loadState > 0) {
        Trace("load");
        RunLoadScreen();
        return;
    }
    Trace("colour");
    UpdateTextColour();
    if (gs.battleStep != 0) {
        // While a transition runs, battle logic pauses but the battle is still drawn, so the
        // transition has a picture beneath it.
        if (gs.transitionState == TransitionStep::Idle) {
            Trace("battle");
            BattleFrame();
        }
        Trace("battle-draw");
        DrawBox(0, 0, 640, 480, gs.ColorBlack, 1);
        if (!EnemyHasFled()) DrawEnemyPicture();
        DrawBattle();
    } else {
        // When FieldLogic hands over to a transition the frame ends undrawn; on the next frame the
        // logic is skipped, the field is drawn, and RunTransitionFrame runs on top of it.
        if (gs.transitionState == TransitionStep::Idle && !FieldLogic()) return;
        Trace("field-draw");
        DrawFieldMap();
        DrawFieldSprites();
        // The menu's Closing step is left out of drawing.
        if (gs.menuState > 0 && gs.menuState != MenuStep::Closing) DrawFieldMenuPages();
        if (gs.conversationState > 0) DrawConversationScreen();
        if (gs.FieldMessageState > 0) DrawFieldMessage();
        if (gs.SearchState > 0) DrawSearchMessage();
        ShowMenuHint();
    }
    if (gs.transitionState > 0) {
        Trace("transition");
        RunTransitionFrame();
    }
    if (gs.subSequenceState > 0) {
        Trace("subsequence");
        RunSubSequence();
    }
}
