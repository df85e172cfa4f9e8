#include "shell/quit_question.h"

#include <algorithm>
#include <vector>

#include "core/audio.h"
#include "core/game_state.h"
#include "core/input.h"
#include "front/unsaved_play.h"
#include "platform/platform.h"
#include "ui/windows.h"

namespace {

bool gOpen = false;
bool gEscapeWasHeld = false;
int gRow = 1;  // 0 yes, 1 no
// The game's picture when the box opened; the box is drawn over it.
std::vector<uint32_t> gPicture;

void Open() {
    gOpen = true;
    gRow = 1;  // a reflex press of decide keeps the game
    const uint32_t* back = BackBuffer();
    gPicture.assign(back, back + kScreenWidth * kScreenHeight);
}

void Close() {
    gOpen = false;
    // The game's next frame may leave the picture as it is (the field does
    // when a transition takes over): it must not keep the box.
    if (!gPicture.empty()) std::copy(gPicture.begin(), gPicture.end(), BackBuffer());
}

void Draw() {
    std::copy(gPicture.begin(), gPicture.end(), BackBuffer());
    MessageWindow(352, 80, 480, 116, 0);
    DrawString(kMessageTextX, 362, "ゲームを終了しますか？", gs.TextColour);
    DrawString(kMessageTextX, 382, "（セーブしていない進行は失われます）", gs.TextColour);
    // The game's own yes/no window and cursor, the store's cursor untouched.
    int x = gs.cursorX, y = gs.cursorY;
    gs.cursorX = 440;
    gs.cursorY = 44 + 20 * gRow;
    DrawChoiceWindow(0, kChoiceYesNo);
    gs.cursorX = x;
    gs.cursorY = y;
}

}  // namespace

bool QuitRequested(bool escapeHeld, bool closeRequested) {
    bool escapePressed = escapeHeld && !gEscapeWasHeld;
    gEscapeWasHeld = escapeHeld;
    if (gOpen) {
        // Escape again backs out, as cancel does; the close button asks no more.
        if (escapePressed) Close();
        return false;
    }
    if (!escapePressed && !closeRequested) return false;
    if (!HasUnsavedPlay()) return true;
    Open();
    return false;
}

bool QuitQuestionOpen() { return gOpen; }

bool RunQuitQuestion() {
    PollInput();
    int row = gRow;
    if (gs.dirY == kDirUp || gs.dirX == kDirLeft) row = 0;
    if (gs.dirY == kDirDown || gs.dirX == kDirRight) row = 1;
    if (row != gRow) {
        gRow = row;
        PlayEffect(kSoundCursor);
    }
    bool decided = ButtonPressed(kDecideButton) != 0;
    bool cancelled = !decided && ButtonPressed(kCancelButton) != 0;
    ClearInput();
    if (decided && gRow == 0) return true;
    if (decided || cancelled) {
        Close();
        return false;
    }
    Draw();
    return false;
}

void ResetQuitQuestion() {
    gOpen = false;
    gEscapeWasHeld = false;
    gPicture.clear();
}
