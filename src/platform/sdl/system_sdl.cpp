// The desktop backend over SDL2: window and presentation, events, keyboard,
// game controller, clock, the play-time timer thread and the message box.
#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/controller_mappings.h"
#include "platform/platform_internal.h"
#include "platform/png_io.h"
#include "platform/press_latch.h"
#include "platform/resources.h"
#include "platform/user_dirs.h"

namespace {

SDL_Window* gWindow = nullptr;
SDL_Renderer* gRenderer = nullptr;
// A streaming 640x480 texture that each presented back buffer is copied into before the renderer
// scales it to the window.
SDL_Texture* gTexture = nullptr;
// At most one controller is open; FromOurController ignores events from any other.
SDL_GameController* gController = nullptr;

// The periodic timer.
void (*gTimerCallback)() = nullptr;
// The timer thread reads this again at each period.
int gTimerPeriod = 1000;
std::thread gTimerThread;
std::mutex gTimerMutex;
std::condition_variable gTimerWake;
// Guarded by gTimerMutex. The timer thread waits on gTimerWake until this is set or the next
// period comes.
bool gTimerStop = false;

// Keys and pad buttons from their events, and what this frame sees of them.
PressLatch gLatch;
// What each source holds right now. LatchHold takes a source's whole set, so each event updates
// one of these and hands it over complete.
int gKeyBits = 0, gPadButtonBits = 0, gStickBits = 0;
// Set once per BackendPumpEvents by LatchFrame. BackendPadBits and BackendEscapeHeld both read it,
// so they agree for the whole frame.
int gFrameBits = 0;
// Fast-forward is a hold, not a press: Tab, or either shoulder button.
bool gFastKey = false;
// Bit 1 is the left shoulder and bit 2 the right; fast-forward holds while either is down.
int gFastButtons = 0;

// Opens the first device SDL recognises as a game controller. It does nothing while one is open,
// so a second controller plugged in is not taken until the first is removed.
void OpenController() {
    if (gController) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            gController = SDL_GameControllerOpen(i);
            if (gController) return;
        }
    }
}

// Decodes the ICON resource numbered 1. Non-zero pixels get full alpha, and 0, the transparent
// black, stays fully transparent. The surface borrows px without copying it, so it is freed while
// px is still alive.
void SetIcon() {
    const uint8_t* data;
    size_t size;
    if (!FindResource("ICON", 1, &data, &size)) return;
    int w, h;
    std::vector<uint32_t> px;
    if (!DecodePng(data, size, &w, &h, &px)) return;
    for (uint32_t& p : px) p = p ? (p | 0xFF000000u) : 0u;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        SDL_SetWindowIcon(gWindow, s);
        SDL_FreeSurface(s);
    }
}

// Keys with a display meaning. Enter counts only with Alt held, and every other key gives 0.
int DisplayKeyOf(const SDL_Keysym& key) {
    switch (key.scancode) {
        case SDL_SCANCODE_F11:
            return kDisplayKeyFullScreen;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return (key.mod & KMOD_ALT) ? kDisplayKeyFullScreen : 0;
        case SDL_SCANCODE_F5:
            return kDisplayKeyWindowSize;
        case SDL_SCANCODE_F1: return kDisplayKeyHelp;
        case SDL_SCANCODE_F12:
        case SDL_SCANCODE_PRINTSCREEN:
            return kDisplayKeyScreenshot;
        default:
            return 0;
    }
}

// The arrows, Z, X, C and A map to the pad bits. Escape maps to kLatchEscape, the bit above them,
// so the latch treats it like a button.
int KeyBitOf(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_DOWN: return PAD_INPUT_DOWN;
        case SDL_SCANCODE_LEFT: return PAD_INPUT_LEFT;
        case SDL_SCANCODE_RIGHT: return PAD_INPUT_RIGHT;
        case SDL_SCANCODE_UP: return PAD_INPUT_UP;
        case SDL_SCANCODE_Z: return PAD_INPUT_1;
        case SDL_SCANCODE_X: return PAD_INPUT_2;
        case SDL_SCANCODE_C: return PAD_INPUT_3;
        case SDL_SCANCODE_A: return PAD_INPUT_4;
        case SDL_SCANCODE_ESCAPE: return kLatchEscape;
        default: return 0;
    }
}

// The face buttons map to PAD_INPUT_1..4 in A, B, X, Y order. The shoulders give 0, as LatchEvent
// takes them for fast-forward.
int PadButtonBitOf(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PAD_INPUT_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PAD_INPUT_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PAD_INPUT_RIGHT;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PAD_INPUT_UP;
        case SDL_CONTROLLER_BUTTON_A: return PAD_INPUT_1;
        case SDL_CONTROLLER_BUTTON_B: return PAD_INPUT_2;
        case SDL_CONTROLLER_BUTTON_X: return PAD_INPUT_3;
        case SDL_CONTROLLER_BUTTON_Y: return PAD_INPUT_4;
        default: return 0;
    }
}

// The left stick pushed past half way holds a direction.
int StickBits(int bits, int axis, int value) {
    // Both directions of the moved axis are cleared before one is set, so a stick coming back
    // toward the centre lets go. On LEFTX, -20000 holds LEFT, and 0 holds neither. Other axes
    // leave the bits unchanged.
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        bits &= ~(PAD_INPUT_LEFT | PAD_INPUT_RIGHT);
        if (value < -16384) bits |= PAD_INPUT_LEFT;
        if (value > 16384) bits |= PAD_INPUT_RIGHT;
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        bits &= ~(PAD_INPUT_UP | PAD_INPUT_DOWN);
        if (value < -16384) bits |= PAD_INPUT_UP;
        if (value > 16384) bits |= PAD_INPUT_DOWN;
    }
    return bits;
}

// Matches the event's joystick instance id against the open controller's; false while none is
// open.
bool FromOurController(SDL_JoystickID which) {
    return gController && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gController)) == which;
}

// Drops everything the removed controller held, so that a button down at the moment it was
// unplugged does not stay held in the latch.
void ReleasePad(int ms) {
    gPadButtonBits = gStickBits = 0;
    gFastButtons = 0;
    LatchHold(&gLatch, kLatchPadButtons, 0, ms);
    LatchHold(&gLatch, kLatchPadStick, 0, ms);
}

// Uses the event's own timestamp, which is on the same millisecond clock as the SDL_GetTicks
// reading given to LatchFrame. A press and the frame that shows it are therefore compared on one
// clock.
void LatchEvent(const SDL_Event& e) {
    int ms = static_cast<int>(e.common.timestamp);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Tab has no latch bit, so it is tracked before the bit check and by its down or up
            // state alone.
            if (e.key.keysym.scancode == SDL_SCANCODE_TAB) gFastKey = e.type == SDL_KEYDOWN;
            int bit = KeyBitOf(e.key.keysym.scancode);
            // SDL's own key repeats are dropped, because LatchFrame times the repeat of held
            // directions itself.
            if (bit == 0 || e.key.repeat) return;
            gKeyBits = e.type == SDL_KEYDOWN ? (gKeyBits | bit) : (gKeyBits & ~bit);
            LatchHold(&gLatch, kLatchKeys, gKeyBits, ms);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // Shoulder buttons are tracked separately from their pad bits (which are 0) and only
            // for the open controller.
            int shoulder = e.cbutton.button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER    ? 1
                           : e.cbutton.button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER ? 2
                                                                                     : 0;
            if (shoulder && FromOurController(e.cbutton.which))
                gFastButtons =
                    e.type == SDL_CONTROLLERBUTTONDOWN ? (gFastButtons | shoulder) : (gFastButtons & ~shoulder);
            int bit = PadButtonBitOf(e.cbutton.button);
            if (bit == 0 || !FromOurController(e.cbutton.which)) return;
            gPadButtonBits = e.type == SDL_CONTROLLERBUTTONDOWN ? (gPadButtonBits | bit) : (gPadButtonBits & ~bit);
            LatchHold(&gLatch, kLatchPadButtons, gPadButtonBits, ms);
            return;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (!FromOurController(e.caxis.which)) return;
            gStickBits = StickBits(gStickBits, e.caxis.axis, e.caxis.value);
            LatchHold(&gLatch, kLatchPadStick, gStickBits, ms);
            return;
        case SDL_WINDOWEVENT:
            // Keys let go while another window had the focus never report it.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                gKeyBits = 0;
                gFastKey = false;
                LatchHold(&gLatch, kLatchKeys, 0, ms);
            }
            return;
        default: return;
    }
}

}  // namespace

// Sets the hints before SDL_Init, opens a resizable window sized by the scale (1.5 gives 960x720),
// and tries an accelerated renderer before a software one. On each failure it undoes what it
// created and returns -1.
int BackendOpen(const PlatformConfig& config) {
    // Nearest-neighbour scaling, so the 640x480 picture stays sharp at 1.5x, 2x or full screen.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // The close button is only a window event: the game may ask first. A quit
    // event then comes only from the system (a signal), which ends at once.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "tamberlo: cannot start the display: %s\n", SDL_GetError());
        return -1;
    }
    int w = static_cast<int>(kScreenWidth * config.windowScale);
    int h = static_cast<int>(kScreenHeight * config.windowScale);
    Uint32 flags = SDL_WINDOW_RESIZABLE | (config.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    gWindow = SDL_CreateWindow(config.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!gWindow) {
        std::fprintf(stderr, "tamberlo: cannot open the window: %s\n", SDL_GetError());
        SDL_Quit();
        return -1;
    }
    gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_ACCELERATED);
    if (!gRenderer) gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!gRenderer) {
        std::fprintf(stderr, "tamberlo: cannot draw to the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(gWindow);
        SDL_Quit();
        return -1;
    }
    // The renderer scales the 640x480 logical size into the window, keeping its shape with black
    // bars, and SDL maps mouse event positions back into those logical coordinates.
    SDL_RenderSetLogicalSize(gRenderer, kScreenWidth, kScreenHeight);
    gTexture = SDL_CreateTexture(gRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                 kScreenHeight);
    SetIcon();
    LoadControllerMappings(UserConfigDir());
    OpenController();
    return 0;
}

// Input state is reset along with the window, so a later BackendOpen starts with nothing held or
// pending.
void BackendClose() {
    if (gController) SDL_GameControllerClose(gController);
    if (gTexture) SDL_DestroyTexture(gTexture);
    if (gRenderer) SDL_DestroyRenderer(gRenderer);
    if (gWindow) SDL_DestroyWindow(gWindow);
    gController = nullptr;
    gTexture = nullptr;
    gRenderer = nullptr;
    gWindow = nullptr;
    gLatch = PressLatch{};
    gKeyBits = gPadButtonBits = gStickBits = gFrameBits = 0;
    gFastKey = false;
    gFastButtons = 0;
    SDL_Quit();
}

// Drains every queued event, passing each to LatchEvent after handling it, and then works out this
// frame's pad bits once. It must therefore run once a frame before BackendPadBits or
// BackendEscapeHeld are read.
int BackendPumpEvents() {
    SDL_Event e;
    int quit = 0;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit = kEndNow; break;
            case SDL_WINDOWEVENT:
                // A system quit already seen wins over a close press in the same batch, and a
                // later SDL_QUIT still overrides a close.
                if (e.window.event == SDL_WINDOWEVENT_CLOSE && quit == 0) quit = kCloseAsked;
                break;
            case SDL_MOUSEMOTION:
                SetMousePosition(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                SetMousePosition(e.button.x, e.button.y);
                break;
            case SDL_MOUSEWHEEL:
                // Flipped wheels report the opposite sign, so it is undone to keep one meaning for
                // positive notches.
                AddWheelNotches(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is ignored, so a held F12 takes one screenshot and a held F11
                // toggles only once.
                if (!e.key.repeat) AddDisplayKeys(DisplayKeyOf(e.key.keysym));
                break;
            case SDL_CONTROLLERDEVICEADDED:
                OpenController();
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // The removal event may name some other device. The open controller is closed only
                // when it is no longer attached; its holds are then released, and another
                // controller is opened if one is present.
                if (gController && !SDL_GameControllerGetAttached(gController)) {
                    SDL_GameControllerClose(gController);
                    gController = nullptr;
                    ReleasePad(static_cast<int>(e.common.timestamp));
                    OpenController();
                }
                break;
            default:
                break;
        }
        LatchEvent(e);
    }
    // Directions wait out the repeat delay only on menu-length frames: a 96 ms frame passes
    // kDirections, while a 16 ms frame passes 0, so a held direction shows every frame.
    constexpr int kDirections = PAD_INPUT_DOWN | PAD_INPUT_LEFT | PAD_INPUT_RIGHT | PAD_INPUT_UP;
    gFrameBits =
        LatchFrame(&gLatch, static_cast<int>(SDL_GetTicks()), InputFrameWait() >= kMenuFrameMs ? kDirections : 0);
    return quit;
}

// The pitch is 640 * 4 bytes. RGB888 is a 32-bit format whose top byte is ignored, which matches
// 0x00RRGGBB. Clearing to black first fills the bars around the scaled picture.
void BackendPresent(const uint32_t* pixels) {
    if (!gRenderer) return;
    SDL_UpdateTexture(gTexture, nullptr, pixels, kScreenWidth * 4);
    SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
    SDL_RenderClear(gRenderer);
    SDL_RenderCopy(gRenderer, gTexture, nullptr, nullptr);
    SDL_RenderPresent(gRenderer);
}

// The desktop's options screen offers its window sizes.
const PageDisplay* PageDisplayChoices() { return nullptr; }
void ChoosePageDisplay(int) {}

// Full screen leaves the window's size alone. Returning to a window sets the size from the scale
// (2.0 gives 1280x960) and centres it again.
void BackendSetDisplayMode(bool fullscreen, double windowScale) {
    if (!gWindow) return;
    if (fullscreen) {
        SDL_SetWindowFullscreen(gWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(gWindow, 0);
    SDL_SetWindowSize(gWindow, static_cast<int>(kScreenWidth * windowScale),
                      static_cast<int>(kScreenHeight * windowScale));
    SDL_SetWindowPosition(gWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// ---- input ----------------------------------------------------------------

// The keyboard and the controller together, from their events (LatchEvent).
int BackendPadBits() { return gFrameBits & ~kLatchEscape; }

// The controller's buttons and stick are already in the pad bits.
bool BackendJoystick(JoyInfoEx*) { return false; }

bool BackendEscapeHeld() { return (gFrameBits & kLatchEscape) != 0; }

bool BackendFastForwardHeld() { return gFastKey || gFastButtons != 0; }

// Read from SDL's current mouse state after the last pump, not from the latch.
int BackendMouseButtons() {
    Uint32 s = SDL_GetMouseState(nullptr, nullptr);
    return ((s & SDL_BUTTON_LMASK) ? MOUSE_INPUT_LEFT : 0) | ((s & SDL_BUTTON_RMASK) ? MOUSE_INPUT_RIGHT : 0);
}

// ---- time -----------------------------------------------------------------

int BackendTicks() { return static_cast<int>(SDL_GetTicks()); }

void BackendDelay(int ms) { SDL_Delay(static_cast<Uint32>(ms)); }

// Used for blocking plays. With no sound device it sleeps the sound's length; otherwise it polls
// every 5 ms until the sound stops, pumping so that events keep queueing for the next
// BackendPumpEvents.
void BackendWaitForSound(int handle, int lengthMs) {
    if (!AudioRunning()) {
        // Without a sound device the play simply lets its length pass.
        SDL_Delay(static_cast<Uint32>(lengthMs));
        return;
    }
    while (CheckSoundMem(handle) == 1) {
        SDL_Delay(5);
        SDL_PumpEvents();
    }
}

// The callback runs on the timer thread with gTimerMutex held, and the deadlines add up from the
// start, so a 1000 ms period fires at 1000, 2000, 3000 ms even when a callback takes 30 ms.
// BackendStopTimer must come before another start, as assigning over a running std::thread ends
// the program.
int BackendStartTimer(int periodMs, void (*callback)()) {
    gTimerCallback = callback;
    gTimerPeriod = periodMs;
    gTimerStop = false;
    gTimerThread = std::thread([] {
        auto next = std::chrono::steady_clock::now();
        std::unique_lock<std::mutex> lock(gTimerMutex);
        for (;;) {
            next += std::chrono::milliseconds(gTimerPeriod);
            if (gTimerWake.wait_until(lock, next, [] { return gTimerStop; })) return;
            gTimerCallback();
        }
    });
    return 1;
}

// Does nothing when no timer thread is running. Otherwise it sets the flag under the lock, which
// waits out a callback in progress, then wakes the thread and joins it.
void BackendStopTimer() {
    if (!gTimerThread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(gTimerMutex);
        gTimerStop = true;
    }
    gTimerWake.notify_all();
    gTimerThread.join();
}

// Shown only while a window is open; before BackendOpen or after BackendClose the text is not
// shown.
void BackendErrorBox(const char* text, const char* caption) {
    if (gWindow) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, gWindow);
}

void BackendNoticeBox(const char* text, const char* caption) {
    if (gWindow) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption, text, gWindow);
}
