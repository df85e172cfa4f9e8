/*
 * Turns keyboard, joystick and mouse state into the store's direction and button fields once per
 * frame. PollInput reads the keys first and the joystick second, so a joystick direction overrides
 * a key. Each button passes through FeedButton under its mode, with separate latches for keys and
 * joystick. ButtonPressed is the query screens use; it plays the click on each true answer.
 * ClearInput resets the frame's results, while the latches persist, so a held button is not
 * counted twice.
 */
#include "core/input.h"

#include "core/audio.h"
#include "core/game_state.h"
#include "platform/platform.h"

namespace {

// Sets buttonPressed but never clears it; ClearInput does that. Any mode other than every-frame or
// once-per-press forces the button off and holds the latch at 1. A later switch to once-per-press
// then needs a release first.
void FeedButton(int i, bool down, uint8_t* latch) {
    int mode = gs.buttonMode[i];
    if (mode == kEveryFrame) {
        if (down) gs.buttonPressed[i] = 1;
    } else if (mode == kOncePerPress) {
        if (down && latch[i] == 0) {
            latch[i] = 1;
            gs.buttonPressed[i] = 1;
        } else if (!down) {
            latch[i] = 0;
        }
    } else {
        gs.buttonPressed[i] = 0;
        latch[i] = 1;
    }
}

}  // namespace

bool AutoDecideDue() {
    if (gs.battle.messageWaitFrames < kAutoAdvanceFrames) return false;
    // Both conditions are needed: the message must have waited long enough, and fast-forward must
    // be held or fast message speed chosen.
    return FastForwardHeld() || gs.options[kOptMessageSpeed] == 1;
}

void PollInput() {
    int bits = GetJoypadInputState(DX_INPUT_KEY_PAD1);
    // The auto decide is injected as button 1's bit, so it goes through FeedButton like a real
    // press.
    if (AutoDecideDue()) bits |= PAD_INPUT_1;
    // Later tests win: right beats left, down beats up.
    if (bits & PAD_INPUT_LEFT) gs.dirX = kDirLeft;
    if (bits & PAD_INPUT_RIGHT) gs.dirX = kDirRight;
    if (bits & PAD_INPUT_UP) gs.dirY = kDirUp;
    if (bits & PAD_INPUT_DOWN) gs.dirY = kDirDown;
    // Masks by Button.
    static const int kMasks[kButtonCount] = {PAD_INPUT_1, PAD_INPUT_2, PAD_INPUT_3, PAD_INPUT_4};
    for (int i = 0; i < kButtonCount; ++i) FeedButton(i, (bits & kMasks[i]) != 0, gs.keyLatch);

    JoyInfoEx joy{};
    joy.dwSize = 52;
    joy.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
    // Without a joystick, the keyboard results of this frame stand.
    if (joyGetPosEx(0, &joy) != JOYERR_NOERROR) return;
    // Positions between the two thresholds count as centred on that axis.
    if (joy.dwYpos < 0x3FFF) gs.dirY = kDirUp;
    if (joy.dwYpos > 0xBFFF) gs.dirY = kDirDown;
    if (joy.dwXpos < 0x3FFF) gs.dirX = kDirLeft;
    if (joy.dwXpos > 0xBFFF) gs.dirX = kDirRight;
    for (int i = 0; i < kButtonCount; ++i) FeedButton(i, (joy.dwButtons & (1u << i)) != 0, gs.joyLatch);
}

void PollMouse() {
    // The mouse is read only while cgEventState is above 0.
    if (gs.cgEventState <= 0) return;
    int buttons = GetMouseInput();
    static const int kMasks[kMouseButtonCount] = {MOUSE_INPUT_LEFT, MOUSE_INPUT_RIGHT};  // by MouseButton
    for (int i = 0; i < kMouseButtonCount; ++i) {
        if (buttons & kMasks[i]) {
            if (gs.mouseLatch[i] == 0) {
                gs.mouseClick[i] = 1;
                gs.mouseLatch[i] = 1;
            }
        } else {
            gs.mouseLatch[i] = 0;
        }
    }
    // Replaced on every poll, so the wheel amount holds this frame's turn only.
    gs.wheelDelta = GetMouseWheelRotVol(1);
}

void ClearInput() {
    gs.dirX = 0;
    gs.dirY = 0;
    for (uint8_t& b : gs.buttonPressed) b = 0;
    gs.mouseClick[kMouseLeft] = gs.mouseClick[kMouseRight] = 0;
}

bool RepeatTick() {
    // The counter runs 1 to 6 and resets on 6, so every sixth call returns true.
    if (++gs.repeatCounter > 5) {
        gs.repeatCounter = 0;
        return true;
    }
    return false;
}

bool DecideOrCancel() { return ButtonPressed(kDecideButton) || ButtonPressed(kCancelButton); }

int ButtonPressed(int button) {
    // Buttons outside decide to end-scene answer 0. Each call that answers 1 plays the click, and
    // in DecideOrCancel cancel is checked only when decide was not pressed.
    if (button < kDecideButton || button > kEndSceneButton || gs.buttonPressed[button] != 1) return 0;
    PlayEffect(kSoundClick);
    return 1;
}
