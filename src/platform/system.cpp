// The run's surroundings as the game sees them: start and end, events,
// presentation, input, clock, timer and message box. A headless run answers
// everything here, on its virtual clock; a real run asks its backend.
#include <climits>
#include <cstdio>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/worker.h"

namespace {

// Stays true until PlatformInit, so calls made before start take the headless paths.
bool gHeadless = true;
bool gStarted = false;
bool gFullScreen = false;
double gWindowScale = 1.0;
// Key bits are ORed in by AddDisplayKeys, then taken and cleared together by TakeDisplayKeys.
int gDisplayKeys = 0;
int gInputFrameWait = 16;

// Virtual clock of the headless backend.
long long gVirtualNow = 0;
// The most recent scripted input. In headless runs it answers the pad, joystick, escape,
// fast-forward and mouse buttons.
VirtualInput gVirtual;

// Mouse as seen in back-buffer coordinates.
int gMouseX = 0, gMouseY = 0;
// Wheel turns since the last ProcessMessage, or since the last read with clearFlag set.
int gWheel = 0;

// The periodic timer on the virtual clock.
void (*gTimerCallback)() = nullptr;
int gTimerPeriod = 1000;
// The virtual time at which the next timer tick is due.
long long gTimerNextVirtual = 0;

// Held at the ends of an int, however far a wheel (or a script) turns.
void AddWheel(int turns) {
    // The sum is taken in long long so it cannot overflow before clamping. For example, gWheel at
    // INT_MAX - 1 plus 5 turns gives INT_MAX.
    long long sum = static_cast<long long>(gWheel) + turns;
    gWheel = static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
}

}  // namespace

int PlatformInit(const PlatformConfig& config) {
    gHeadless = config.headless;
    gFullScreen = config.fullscreen;
    gWindowScale = config.windowScale;
    gDisplayKeys = 0;
    ClearDrawScreen();
    if (gHeadless) {
        gVirtualNow = 0;
        gStarted = true;
        return 0;
    }
    // If the backend fails to open, gStarted stays false, so PlatformEnd does nothing.
    if (BackendOpen(config) != 0) return -1;
    // Audio output opens only on a real run. A headless run never opens it, so sounds play on the
    // clock.
    AudioInit(false);
    gStarted = true;
    return 0;
}

void PlatformEnd() {
    if (!gStarted) return;
    // The timer is stopped first so its callback cannot fire during teardown. AudioEnd clears
    // every sound and cancels queued effect decodes before the worker is stopped.
    StopPeriodicTimer();
    AudioEnd();
    InitGraph();
    StopWorker();
    if (!gHeadless) BackendClose();
    gStarted = false;
}

bool PlatformIsHeadless() { return gHeadless; }
bool PlatformStarted() { return gStarted; }

int ProcessMessage() {
    // The wheel counts this frame's turns only, so a long session (or a
    // script) can never pile it up.
    gWheel = 0;
    if (gHeadless) return 0;
    return BackendPumpEvents();
}

void ScreenFlip() {
    if (gHeadless) return;
    BackendPresent(BackBuffer());
}

void AddDisplayKeys(int keys) { gDisplayKeys |= keys; }

int TakeDisplayKeys() {
    int keys = gDisplayKeys;
    gDisplayKeys = 0;
    return keys;
}

void SetDisplayMode(bool fullscreen, double windowScale) {
    gFullScreen = fullscreen;
    gWindowScale = windowScale;
    // The mode is recorded in every case so the getters report it. The backend applies it only
    // once a real run has started.
    if (gHeadless || !gStarted) return;
    BackendSetDisplayMode(fullscreen, windowScale);
}

bool DisplayIsFullScreen() { return gFullScreen; }
double DisplayWindowScale() { return gWindowScale; }

// ---- input ----------------------------------------------------------------

void SetVirtualInput(const VirtualInput& input) {
    gVirtual = input;
    gMouseX = input.mouseX;
    gMouseY = input.mouseY;
    // Position is replaced, but wheel turns add to the running count.
    AddWheel(input.wheel);
}

void SetMousePosition(int x, int y) {
    gMouseX = x;
    gMouseY = y;
}

void AddWheelNotches(int notches) { AddWheel(notches); }

int GetJoypadInputState(int inputType) {
    // Only pad 1 is answered. Any other input type reads as nothing pressed.
    if (inputType != DX_INPUT_KEY_PAD1) return 0;
    if (gHeadless) return gVirtual.padBits;
    return BackendPadBits();
}

void SetInputFrameWait(int ms) { gInputFrameWait = ms; }
int InputFrameWait() { return gInputFrameWait; }

int joyGetPosEx(unsigned id, JoyInfoEx* info) {
    // Only joystick 0 exists. A null info also reports unplugged.
    if (id != 0 || !info) return JOYERR_UNPLUGGED;
    if (gHeadless) {
        if (!gVirtual.joystick) return JOYERR_UNPLUGGED;
        info->dwXpos = gVirtual.joyX;
        info->dwYpos = gVirtual.joyY;
        info->dwButtons = gVirtual.joyButtons;
        return JOYERR_NOERROR;
    }
    return BackendJoystick(info) ? JOYERR_NOERROR : JOYERR_UNPLUGGED;
}

int CheckHitKey(int key) {
    if (key != KEY_INPUT_ESCAPE) return 0;
    if (gHeadless) return gVirtual.escape ? 1 : 0;
    return BackendEscapeHeld() ? 1 : 0;
}

bool FastForwardHeld() {
    if (gHeadless) return gVirtual.fastForward;
    return BackendFastForwardHeld();
}

int GetMouseInput() {
    if (gHeadless) return gVirtual.mouseButtons;
    return BackendMouseButtons();
}

int GetMousePoint(int* x, int* y) {
    if (x) *x = gMouseX;
    if (y) *y = gMouseY;
    return 0;
}

int GetMouseWheelRotVol(int clearFlag) {
    int v = gWheel;
    if (clearFlag) gWheel = 0;
    return v;
}

// ---- time -----------------------------------------------------------------

int GetNowCount() {
    // The virtual clock is a long long, truncated to int here.
    if (gHeadless) return static_cast<int>(gVirtualNow);
    return BackendTicks();
}

void Sleep(int ms) {
    // Headless sleeps return at once. Virtual time moves only through AdvanceVirtualClock.
    if (gHeadless || ms <= 0) return;
    BackendDelay(ms);
}

void AdvanceVirtualClock(int ms) {
    if (!gHeadless || ms <= 0) return;
    gVirtualNow += ms;
    // Catches up by firing once per elapsed period. For example, with period 1000 and the next
    // tick due at 1000, advancing to 3500 fires three times and leaves the next tick at 4000.
    while (gTimerCallback && gVirtualNow >= gTimerNextVirtual) {
        gTimerNextVirtual += gTimerPeriod;
        gTimerCallback();
    }
}

int StartPeriodicTimer(int periodMs, void (*callback)()) {
    // Stopping first keeps at most one timer active.
    StopPeriodicTimer();
    // A period of zero or less becomes 1000 ms.
    int period = periodMs > 0 ? periodMs : 1000;
    if (!gHeadless) return BackendStartTimer(period, callback);
    gTimerCallback = callback;
    gTimerPeriod = period;
    // The first tick is due one whole period after the current virtual time.
    gTimerNextVirtual = gVirtualNow + gTimerPeriod;
    return 1;
}

void StopPeriodicTimer() {
    if (!gHeadless) BackendStopTimer();
    gTimerCallback = nullptr;
}

void ShowErrorBox(const char* text, const char* caption) {
    // The message always goes to stderr, so headless runs still report it.
    std::fprintf(stderr, "%s: %s\n", caption, text);
    if (!gHeadless) BackendErrorBox(text, caption);
}

void ShowNoticeBox(const char* text, const char* caption) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    if (!gHeadless) BackendNoticeBox(text, caption);
}
