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
#include "platform/resources.h"
#include "platform/user_dirs.h"

namespace {

SDL_Window* gWindow = nullptr;
SDL_Renderer* gRenderer = nullptr;
SDL_Texture* gTexture = nullptr;
SDL_GameController* gController = nullptr;

// The periodic timer.
void (*gTimerCallback)() = nullptr;
int gTimerPeriod = 1000;
std::thread gTimerThread;
std::mutex gTimerMutex;
std::condition_variable gTimerWake;
bool gTimerStop = false;

void OpenController() {
    if (gController) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            gController = SDL_GameControllerOpen(i);
            if (gController) return;
        }
    }
}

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

int DisplayKeyOf(const SDL_Keysym& key) {
    switch (key.scancode) {
        case SDL_SCANCODE_F11:
            return kDisplayKeyFullScreen;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return (key.mod & KMOD_ALT) ? kDisplayKeyFullScreen : 0;
        case SDL_SCANCODE_F5:
            return kDisplayKeyWindowSize;
        case SDL_SCANCODE_F12:
        case SDL_SCANCODE_PRINTSCREEN:
            return kDisplayKeyScreenshot;
        default:
            return 0;
    }
}

}  // namespace

int BackendOpen(const PlatformConfig& config) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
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
    SDL_RenderSetLogicalSize(gRenderer, kScreenWidth, kScreenHeight);
    gTexture = SDL_CreateTexture(gRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                 kScreenHeight);
    SetIcon();
    LoadControllerMappings(UserConfigDir());
    OpenController();
    return 0;
}

void BackendClose() {
    if (gController) SDL_GameControllerClose(gController);
    if (gTexture) SDL_DestroyTexture(gTexture);
    if (gRenderer) SDL_DestroyRenderer(gRenderer);
    if (gWindow) SDL_DestroyWindow(gWindow);
    gController = nullptr;
    gTexture = nullptr;
    gRenderer = nullptr;
    gWindow = nullptr;
    SDL_Quit();
}

int BackendPumpEvents() {
    SDL_Event e;
    int quit = 0;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit = -1;
                break;
            case SDL_MOUSEMOTION:
                SetMousePosition(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                SetMousePosition(e.button.x, e.button.y);
                break;
            case SDL_MOUSEWHEEL:
                AddWheelNotches(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) AddDisplayKeys(DisplayKeyOf(e.key.keysym));
                break;
            case SDL_CONTROLLERDEVICEADDED:
                OpenController();
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (gController && !SDL_GameControllerGetAttached(gController)) {
                    SDL_GameControllerClose(gController);
                    gController = nullptr;
                    OpenController();
                }
                break;
            default:
                break;
        }
    }
    return quit;
}

void BackendPresent(const uint32_t* pixels) {
    if (!gRenderer) return;
    SDL_UpdateTexture(gTexture, nullptr, pixels, kScreenWidth * 4);
    SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
    SDL_RenderClear(gRenderer);
    SDL_RenderCopy(gRenderer, gTexture, nullptr, nullptr);
    SDL_RenderPresent(gRenderer);
}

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

int BackendPadBits() {
    int bits = 0;
    const Uint8* k = SDL_GetKeyboardState(nullptr);
    if (k[SDL_SCANCODE_DOWN]) bits |= PAD_INPUT_DOWN;
    if (k[SDL_SCANCODE_LEFT]) bits |= PAD_INPUT_LEFT;
    if (k[SDL_SCANCODE_RIGHT]) bits |= PAD_INPUT_RIGHT;
    if (k[SDL_SCANCODE_UP]) bits |= PAD_INPUT_UP;
    if (k[SDL_SCANCODE_Z]) bits |= PAD_INPUT_1;
    if (k[SDL_SCANCODE_X]) bits |= PAD_INPUT_2;
    if (k[SDL_SCANCODE_C]) bits |= PAD_INPUT_3;
    if (k[SDL_SCANCODE_A]) bits |= PAD_INPUT_4;
    if (gController) {
        auto btn = [](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(gController, b) != 0; };
        int ax = SDL_GameControllerGetAxis(gController, SDL_CONTROLLER_AXIS_LEFTX);
        int ay = SDL_GameControllerGetAxis(gController, SDL_CONTROLLER_AXIS_LEFTY);
        if (btn(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || ay > 16384) bits |= PAD_INPUT_DOWN;
        if (btn(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || ax < -16384) bits |= PAD_INPUT_LEFT;
        if (btn(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || ax > 16384) bits |= PAD_INPUT_RIGHT;
        if (btn(SDL_CONTROLLER_BUTTON_DPAD_UP) || ay < -16384) bits |= PAD_INPUT_UP;
        if (btn(SDL_CONTROLLER_BUTTON_A)) bits |= PAD_INPUT_1;
        if (btn(SDL_CONTROLLER_BUTTON_B)) bits |= PAD_INPUT_2;
        if (btn(SDL_CONTROLLER_BUTTON_X)) bits |= PAD_INPUT_3;
        if (btn(SDL_CONTROLLER_BUTTON_Y)) bits |= PAD_INPUT_4;
    }
    return bits;
}

bool BackendJoystick(JoyInfoEx* info) {
    if (!gController) return false;
    info->dwXpos = static_cast<uint32_t>(SDL_GameControllerGetAxis(gController, SDL_CONTROLLER_AXIS_LEFTX) + 32768);
    info->dwYpos = static_cast<uint32_t>(SDL_GameControllerGetAxis(gController, SDL_CONTROLLER_AXIS_LEFTY) + 32768);
    uint32_t b = 0;
    if (SDL_GameControllerGetButton(gController, SDL_CONTROLLER_BUTTON_A)) b |= 1;
    if (SDL_GameControllerGetButton(gController, SDL_CONTROLLER_BUTTON_B)) b |= 2;
    if (SDL_GameControllerGetButton(gController, SDL_CONTROLLER_BUTTON_X)) b |= 4;
    if (SDL_GameControllerGetButton(gController, SDL_CONTROLLER_BUTTON_Y)) b |= 8;
    info->dwButtons = b;
    return true;
}

bool BackendEscapeHeld() { return SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_ESCAPE] != 0; }

int BackendMouseButtons() {
    Uint32 s = SDL_GetMouseState(nullptr, nullptr);
    return ((s & SDL_BUTTON_LMASK) ? MOUSE_INPUT_LEFT : 0) | ((s & SDL_BUTTON_RMASK) ? MOUSE_INPUT_RIGHT : 0);
}

// ---- time -----------------------------------------------------------------

int BackendTicks() { return static_cast<int>(SDL_GetTicks()); }

void BackendDelay(int ms) { SDL_Delay(static_cast<Uint32>(ms)); }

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

void BackendStopTimer() {
    if (!gTimerThread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(gTimerMutex);
        gTimerStop = true;
    }
    gTimerWake.notify_all();
    gTimerThread.join();
}

void BackendErrorBox(const char* text, const char* caption) {
    if (gWindow) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, gWindow);
}

void BackendNoticeBox(const char* text, const char* caption) {
    if (gWindow) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption, text, gWindow);
}
