#pragma once
// Turns the keyboard, joypad, joystick and (in scenes) mouse into the
// per-frame input values of the store.
#include <cstdint>

// The four buttons: indexes of buttonPressed, buttonMode, keyLatch, joyLatch.
enum InputButton : int {
    kDecideButton = 0,    // Z, joypad button 1
    kCancelButton = 1,    // X, joypad button 2; the command menu in the field
    kNextPageButton = 2,  // C, joypad button 3: the next page of a scene
    kEndSceneButton = 3,  // A, joypad button 4: ends a scene
};
// buttonMode: how a held button reports.
enum ButtonMode : int8_t {
    kEveryFrame = 0,     // pressed in every frame it is held
    kOncePerPress = 1,   // pressed once, then released before it counts again
    kUntilReleased = 2,  // ignored, and must be released before it counts again
};
// dirX and dirY; 0 is no direction.
constexpr uint8_t kDirLeft = 1, kDirRight = 2;  // dirX
constexpr uint8_t kDirUp = 1, kDirDown = 2;     // dirY
// mouseClick and mouseLatch.
enum MouseButton : int { kMouseLeft = 0, kMouseRight = 1 };

// Frames a battle message waits before it goes on by itself, while
// fast-forward is held or the message speed is fast. It goes on exactly as
// if Z were pressed in the frame after them: same click, same latch.
constexpr int kAutoAdvanceFrames = 6;
// This frame's input gets that press.
bool AutoDecideDue();

void PollInput();
void PollMouse();
void ClearInput();
bool RepeatTick();
// Edge test of decide and cancel; plays the click when it fires.
int ButtonPressed(int button);
// Decide, else cancel, pressed this frame (one click at most).
bool DecideOrCancel();
