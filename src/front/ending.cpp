/*
 * Runs the ending as a state machine stepped once per frame by RunEnding: Start loads the picture,
 * music and text; Picture waits for the decide button; Question runs a yes/no choice; ToTitle
 * returns to the title. StartEnding must run first to set Start and prefetch the picture. A choice
 * result of 0 calls StartNextCycle, which resets story state, warps, vehicles, event flags and
 * treasures, relevels every member with spells kept and drops the key items; then the people rules
 * apply and play returns to the hideout.
 */
#include "front/ending.h"

#include <cstring>

#include "core/audio.h"
#include "core/game_state.h"
#include "core/input.h"
#include "data/items.h"
#include "data/roster.h"
#include "front/title.h"
#include "data/dialogue_blocks.h"
#include "core/dialogue_paging.h"
#include "ui/windows.h"
#include "platform/platform.h"
#include "world/story_flags.h"
#include "story/story_rules.h"
#include "world/treasure_state.h"

namespace {

constexpr int kEndingBlock = 33;
constexpr int kEndingLineLimit = 255;
// The heroines' levels at a new game, rows 1-8.
constexpr int kHeroineLevels[kPartySize] = {1, 3, 5, 5, 8, 10, 13, 15, 18};
const char* const kKeyItems[5] = {"盗賊の鍵", "魔法の鍵", "最後の鍵", "水晶玉", "ラーの鏡"};

// -1 marks that no picture is held; each load and each exit frees first.
void FreePicture() {
    DeleteGraph(gs.endingPicture);
    gs.endingPicture = -1;
}

// Blanks every line first so nothing of an earlier text remains, then copies at most 255 lines of
// the block, keeping the "ALL END" line and stopping after it; a null block leaves all lines
// blank.
void CopyEndingText() {
    for (const char*& line : gs.DialogueLines) line = "";
    const char* const* block = DialogueBlock(kEndingBlock);
    int size = DialogueBlockSize(kEndingBlock);
    for (int i = 0; block && i < size && i < kEndingLineLimit; ++i) {
        gs.DialogueLines[i] = block[i];
        if (std::strcmp(block[i], "ALL END") == 0) break;
    }
    gs.LineIndex = 0;
}

void DrawPicture() {
    DrawBox(0, 0, kScreenWidth, kScreenHeight, gs.ColorBlack, 1);
    DrawGraph(0, 0, gs.endingPicture, 1);
}

// Unlike ParkVehicle, only these fields are touched, and the sprite is the base with no facing
// offset.
void ResetVehicle(VehicleRecord& v, int x, int y, int sprite) {
    v.flag = 0;
    v.available = 0;
    v.onBoard = 0;
    v.x = x;
    v.y = y;
    v.spriteBase = sprite;
    v.sprite = sprite;
}

}  // namespace

void StartNextCycle() {
    // Slot 0 is set to 1 below with a count of 1; the other slots become -1, the empty entry.
    for (int i = 1; i < kWarpSlots; ++i) gs.warpMaps[i] = -1;
    gs.companionRow = -1;
    gs.married = 0;
    gs.row5Stage = 0;
    gs.repelEffect = 0;
    gs.floatEffect = 0;
    gs.repelSteps = 0;
    gs.floatSteps = 0;
    gs.warpCount = 1;
    gs.warpMaps[0] = 1;
    gs.partyMode = 1;
    // The clear count stops at 99.
    if (gs.clearCount < 99) ++gs.clearCount;

    for (int row = 0; row < kPartySize; ++row) {
        CharacterRecord& c = gs.party[row];
        c.facing = 3;
        c.joined = 0;
        c.x = row == 0 ? 80 : 0;
        c.y = row == 0 ? 56 : 0;
        c.level = 1;
        c.sprite = c.spriteBase + 6;
        for (uint8_t& s : c.status) s = 0;
        // keepSpells 1 keeps each member's spells; replaying the levels only adds ones not yet
        // known.
        SetLevel(row == 0 ? 1 : kHeroineLevels[row], row, 1);
    }
    // Must run before the event flags are cleared below, or the join flag would always read 0.
    if (gs.eventFlags[kFlagPisakoJoined] == 1) gs.party[8].joined = 1;

    for (const char* name : kKeyItems) DropItem(FindItemByName(name));
    ResetVehicle(gs.ship, 208, 264, 120);
    ResetVehicle(gs.airship, 240, 232, 128);
    for (int& f : gs.eventFlags) f = 0;
    InitTreasureStates();
}

void StartEnding() {
    gs.endingState = EndingStep::Start;
    PrefetchGraphResource(kEndingPictureId, "CG");  // shown from the next frame
}

void RunEnding() {
    switch (gs.endingState) {
        case EndingStep::Start:
            FreePicture();
            gs.endingPicture = LoadGraphToResource(kEndingPictureId, "CG");
            PlayMusic(kMusicEnding);
            CopyEndingText();
            gs.endingState = EndingStep::Picture;
            break;
        case EndingStep::Picture:
            DrawPicture();
            DrawMessagePage(1);
            if (ButtonPressed(kDecideButton)) {
                StartChoice();
                gs.LineIndex = FindDialogue(1);
                gs.endingState = EndingStep::Question;
            }
            break;
        case EndingStep::Question: {
            // Taken before RunChoice so that a choice which closes on this frame counts as
            // answered.
            bool wasAsking = gs.ChoiceState != ChoiceStep::Idle;
            RunChoice(2);
            // Cancel answers the question too: it is a no.
            bool answered = wasAsking && gs.ChoiceState == ChoiceStep::Idle;
            if (answered || ButtonPressed(kDecideButton)) {
                // Only an idle choice with result 0 starts the next cycle; the state goes idle and
                // the frame ends without drawing.
                if (gs.ChoiceState == ChoiceStep::Idle && gs.ChoiceResult == 0) {
                    FreePicture();
                    StartNextCycle();
                    ApplyPeopleRules();
                    ReturnToHideout(HideoutReturn::NewGame);
                    gs.endingState = EndingStep::Idle;
                    return;
                }
                // Any other result sends the next frame to ToTitle; while the choice is still
                // open, the question stays.
                if (gs.ChoiceState == ChoiceStep::Idle) gs.endingState = EndingStep::ToTitle;
            }
            DrawPicture();
            DrawChoiceWindow(1, kChoiceYesNo);
            DrawMessagePage(1);
            break;
        }
        case EndingStep::ToTitle:
            FreePicture();
            PlayMusic(kMusicTitle);
            StartTitle();
            gs.endingState = EndingStep::Idle;
            break;
        default: break;
    }
}
