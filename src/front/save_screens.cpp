// The save screen (from the command menu) and the load screen (from the
// title and the command menu): the slot list, a yes/no question, the write
// or the read.
#include "front/save_screens.h"

#include "core/audio.h"
#include "core/game_state.h"
#include "core/input.h"
#include "front/new_game.h"
#include "front/option_file.h"
#include "front/save_slots.h"
#include "front/unsaved_play.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "ui/field_menu.h"
#include "ui/windows.h"
#include "world/map_loader.h"
#include "world/movement.h"

namespace {


void OpenList() {
    // SaveCursor(0) pairs with RestoreCursor(0) in Leave, which puts the cursor fields back as
    // they were before the list took them over.
    SaveCursor(0);
    int slot = gs.lastSlot >= 0 && gs.lastSlot < kSlotCount ? gs.lastSlot : 0;
    gs.cursorX = 15;
    // Rows are 20 pixels apart from y 30, the same grid DrawSlotList uses: slot 3 puts the cursor
    // at y 90.
    gs.cursorY = 30 + 20 * slot;
    gs.cursorIndex = slot;
    gs.cursorScroll = 0;
    // Until a slot is chosen, the slot the cursor starts on is the one kept.
    gs.chosenSlot = slot;
    gs.FrameWait = 96;
    ReadSlotSummaries();
}

void DrawQuestion(const char* title, const char* format) {
    DrawSlotList();
    DrawString(10, 10, title, gs.TextColour);
    MessageWindow(352, 80, 480, 116, 0);
    // Slots are shown counted from one, so chosenSlot 0 prints as 1.
    DrawFormatString(90, 362, gs.TextColour, format, gs.chosenSlot + 1);
}

// The question step; true once it is answered (yes in *yes).
bool Ask(bool* yes) {
    RunChoice(2);
    if (gs.ChoiceState != ChoiceStep::Idle) return false;
    *yes = gs.ChoiceResult == 0;
    // A no answer puts the list cursor back where SaveCursor(1) kept it when the slot was chosen.
    if (!*yes) RestoreCursor(1);
    return true;
}

void DrawSaveFailed() {
    DrawBox(0, 0, kScreenWidth, kScreenHeight, gs.ColorBlack, 1);
    DrawString(10, 10, "セーブに失敗しました。", gs.TextColour);
}

// With no slot to load, cancel is the only way out.
bool AnySlotPresent() {
    for (const SlotSummary& s : gs.slotSummaries)
        if (s.present == 0) return true;
    return false;
}

// The yes/no box stands below the slot list: at the top it hid the dates.
constexpr int kQuestionTop = 252;

const char kSaveTitle[] = "どの冒険の書に記録しますか？";
const char kLoadTitle[] = "どの冒険の書で始めますか？";

}  // namespace

void OpenSaveScreen() { gs.saveState = SaveStep::Open; }
void OpenLoadScreen() { gs.loadState = LoadStep::Open; }

void RunSaveScreen() {
    switch (gs.saveState) {
        case SaveStep::Open:
            OpenList();
            gs.saveState = SaveStep::List;
            // The list is drawn in the opening frame too, so no blank frame shows before it.
            DrawSlotList();
            DrawString(10, 10, kSaveTitle, gs.TextColour);
            DrawCursor();
            break;
        case SaveStep::List:
            MoveListCursor(kSlotCount, 30, 0);
            if (ButtonPressed(kDecideButton)) {
                gs.chosenSlot = gs.cursorIndex;
                // The list cursor is kept before the yes/no choice takes the cursor over.
                SaveCursor(1);
                StartChoice();
                gs.saveState = SaveStep::Question;
            } else if (ButtonPressed(kCancelButton)) {
                gs.saveState = SaveStep::Leave;
            }
            DrawSlotList();
            DrawString(10, 10, kSaveTitle, gs.TextColour);
            DrawCursor();
            break;
        case SaveStep::Question: {
            bool yes = false;
            if (Ask(&yes)) gs.saveState = yes ? SaveStep::Write : SaveStep::List;
            DrawQuestion(kSaveTitle, "冒険の書%dにセーブしますか？");
            // The choice box is drawn only while the question is still open, so it is gone in the
            // frame the answer is given.
            if (gs.saveState == SaveStep::Question) DrawChoiceWindowAt(kQuestionTop, 0, kChoiceYesNo);
            break;
        }
        case SaveStep::Write:
            // A failed write goes straight to the failure screen; after a good one
            // RememberSavedPlay runs and the step falls through, so a store that is already kept
            // finishes in this same frame.
            if (!WriteSlot(gs.chosenSlot)) {
                gs.saveState = SaveStep::Failed;
                DrawSaveFailed();
                break;
            }
            RememberSavedPlay();
            gs.saveState = SaveStep::Storing;
            [[fallthrough]];
        case SaveStep::Storing:
            // In the browser the file is kept by a database that answers a
            // little later; on the desktop it is kept already.
            switch (SaveStoreState()) {
                case StoreState::Pending:
                    DrawQuestion(kSaveTitle, "冒険の書%dにセーブしますか？");
                    break;
                case StoreState::Failed:
                    gs.saveState = SaveStep::Failed;
                    DrawSaveFailed();
                    break;
                case StoreState::Kept:
                    PlayEffect(kSoundSuccess);
                    gs.saveState = SaveStep::Saved;
                    DrawQuestion(kSaveTitle, "冒険の書%dにセーブしました！");
                    break;
            }
            break;
        case SaveStep::Failed:
            DrawSaveFailed();
            // Only the decide button leaves the failure screen, and it leaves the save screen
            // altogether.
            if (ButtonPressed(kDecideButton)) gs.saveState = SaveStep::Leave;
            break;
        case SaveStep::Saved:
            // The list still shows the summaries from before the save.
            DrawQuestion(kSaveTitle, "冒険の書%dにセーブしました！");
            if (ButtonPressed(kDecideButton) || ButtonPressed(kCancelButton)) {
                // The summaries are read again so the slot just written shows its new contents,
                // and lastSlot makes the next list open on it.
                ReadSlotSummaries();
                RestoreCursor(1);
                gs.lastSlot = gs.chosenSlot;
                gs.saveState = SaveStep::List;
            }
            break;
        case SaveStep::Leave:
            // SaveOptions writes lastSlot out with the other settings.
            SaveOptions();
            RestoreCursor(0);
            gs.saveState = SaveStep::Idle;
            break;
        default: break;
    }
}

void RunLoadScreen() {
    switch (gs.loadState) {
        case LoadStep::Open:
            OpenList();
            // Movement and button states are cleared so nothing held before the screen opened
            // carries into the list.
            gs.dirX = gs.dirY = 0;
            for (uint8_t& b : gs.buttonPressed) b = 0;
            gs.stepCounter = 0;
            gs.loadState = LoadStep::List;
            DrawSlotList();
            DrawString(10, 10, kLoadTitle, gs.TextColour);
            DrawCursor();
            break;
        case LoadStep::List:
            MoveListCursor(kSlotCount, 30, 0);
            if (ButtonPressed(kDecideButton)) {
                // present 0 marks a usable slot; any other value gets the refusal sound and no
                // question.
                if (gs.slotSummaries[gs.cursorIndex].present == 0) {
                    gs.chosenSlot = gs.cursorIndex;
                    SaveCursor(1);
                    StartChoice();
                    gs.loadState = LoadStep::Question;
                } else {
                    PlayEffect(kSoundRefusal);
                }
            } else if ((gs.loadNoCancel == 0 || !AnySlotPresent()) && ButtonPressed(kCancelButton)) {
                // loadCancelled tells the caller that no slot was loaded; the Read step clears it
                // again.
                gs.loadCancelled = 1;
                gs.loadState = LoadStep::Leave;
            }
            DrawSlotList();
            DrawString(10, 10, kLoadTitle, gs.TextColour);
            DrawCursor();
            break;
        case LoadStep::Question: {
            bool yes = false;
            if (Ask(&yes)) {
                if (yes) PlayEffect(kSoundSuccess);
                gs.loadState = yes ? LoadStep::Read : LoadStep::List;
            }
            DrawQuestion(kLoadTitle, "冒険の書%dをロードしますか？");
            if (gs.loadState == LoadStep::Question) DrawChoiceWindowAt(kQuestionTop, 0, kChoiceYesNo);
            break;
        }
        case LoadStep::Read: {
            // Static so the whole slot file is not placed on the stack.
            static uint8_t image[kSlotFileBytes];
            // Read and check the file before the running game is touched: a
            // slot that vanished or was damaged since the list was read is
            // refused like an empty one.
            if (!ReadSlotImage(gs.chosenSlot, image)) {
                PlayEffect(kSoundRefusal);
                // The list is read again so the slot that failed now shows as empty.
                ReadSlotSummaries();
                RestoreCursor(1);
                gs.loadState = LoadStep::List;
                DrawSlotList();
                break;
            }
            // The new-game reset runs first so whatever the slot does not store starts as in a
            // fresh game; the slot then overwrites the rest.
            ResetNewGame();
            UnpackSlot(image);
            CharacterRecord& hero = gs.party[0];
            hero.facing = FaceDown;
            hero.sprite = hero.spriteBase + 6;
            // With a travelling companion, she starts on the hero's place facing down like him;
            // the row test keeps an out-of-range companionRow from indexing past the party.
            if (gs.partyMode >= 2 && gs.companionRow >= 1 && gs.companionRow < kPartySize) {
                CharacterRecord& c = gs.party[gs.companionRow];
                c.facing = FaceDown;
                c.sprite = c.spriteBase + 6;
                c.x = hero.x;
                c.y = hero.y;
            }
            ResetTrail();
            LoadMap();
            // On foot the party moves at speed 1 with threshold 30, on the ship at speed 2, and on
            // the airship at speed 4 with threshold 2; the airship test comes last, so it wins if
            // both were set.
            gs.moveSpeed = 1;
            gs.walkThreshold = 30;
            if (gs.ship.onBoard == 1) gs.moveSpeed = 2;
            if (gs.airship.onBoard == 1) {
                gs.walkThreshold = 2;
                gs.moveSpeed = 4;
            }
            gs.loadCancelled = 0;
            gs.loadState = LoadStep::Leave;
            DrawSlotList();
            break;
        }
        case LoadStep::Leave:
            // chosenSlot is the slot last asked about, or the one the list opened on if none was,
            // and SaveOptions stores it as lastSlot.
            gs.lastSlot = gs.chosenSlot;
            SaveOptions();
            RestoreCursor(0);
            // The no-cancel request holds for one visit of the load screen only.
            gs.loadNoCancel = 0;
            CloseFieldMenu();
            gs.loadState = LoadStep::Idle;
            gs.FrameWait = 16;
            RememberSavedPlay();
            DrawSlotList();
            break;
        default: break;
    }
}
