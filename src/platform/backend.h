#pragma once
// What a real (not headless) run needs from its surroundings: SDL2 on the
// desktop (system_sdl.cpp), the browser in the web build (system_web.cpp).
// system.cpp calls these only when the run is not headless.
#include <cstdint>

#include "platform/platform.h"

// Opens the window or canvas and the input devices. -1 on failure.
int BackendOpen(const PlatformConfig& config);
void BackendClose();
// Handles pending window and device events; what ProcessMessage answers.
int BackendPumpEvents();
// Shows the 640x480 back buffer.
void BackendPresent(const uint32_t* pixels);
// Full screen, or a window of 640x480 times the scale.
void BackendSetDisplayMode(bool fullscreen, double windowScale);

// The frame length SetInputFrameWait last gave.
int InputFrameWait();
// Keyboard and gamepad as PAD_INPUT_* bits.
int BackendPadBits();
bool BackendEscapeHeld();
// The fast-forward key or button held now.
bool BackendFastForwardHeld();
// MOUSE_INPUT_* bits of the buttons held.
int BackendMouseButtons();
// The first gamepad as a classic joystick; false when there is none.
bool BackendJoystick(JoyInfoEx* info);

int BackendTicks();
void BackendDelay(int ms);
// A sound played with DX_PLAYTYPE_NORMAL: returns once it has ended, or
// holds the game's frames until then where the surroundings cannot block.
void BackendWaitForSound(int handle, int lengthMs);
int BackendStartTimer(int periodMs, void (*callback)());
void BackendStopTimer();
void BackendErrorBox(const char* text, const char* caption);
// A warning the player acknowledges; the game goes on.
void BackendNoticeBox(const char* text, const char* caption);

// Fed by the backends' events: the pointer in back-buffer coordinates and
// wheel notches (positive away from the user).
void SetMousePosition(int x, int y);
void AddWheelNotches(int notches);
// Display keys pressed (kDisplayKey* bits), for TakeDisplayKeys.
void AddDisplayKeys(int keys);

// ---- sound output ---------------------------------------------------------
// An SDL2 audio device on the desktop, Web Audio in the browser. Both pull
// the mix from MixAudio: interleaved stereo 16-bit frames at kMixRate.
constexpr int kMixRate = 44100;

// Opens the output; false when there is none (sounds then play on the clock).
// The browser's starts later, on the first key or click.
bool BackendAudioOpen();
void BackendAudioClose();
bool BackendAudioRunning();
// Keeps the output from mixing while the sound table changes.
void BackendAudioLock();
void BackendAudioUnlock();

// Mixes every playing sound into frames stereo frames.
void MixAudio(int16_t* out, int frames);
