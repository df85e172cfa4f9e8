// The browser backend over Emscripten's HTML5 API: the canvas, keys, mouse
// and wheel, gamepads, the page's clock, the play-time interval and the
// page's message line. The page's own loop runs the frames (main_web.cpp).
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/backend.h"
#include "platform/web/web.h"

namespace {

const char kCanvas[] = "#canvas";

// Keys in the same places as on the desktop; bit 8 is Escape, bit 9 the
// fast-forward hold (Tab, kept from moving the page's focus).
struct KeyBit {
    const char* code;
    int bit;
};
constexpr int kEscapeBit = 0x100;
constexpr int kFastBit = 0x200;
const KeyBit kKeys[] = {
    {"ArrowDown", PAD_INPUT_DOWN},   {"ArrowLeft", PAD_INPUT_LEFT},
    {"ArrowRight", PAD_INPUT_RIGHT}, {"ArrowUp", PAD_INPUT_UP},
    {"KeyZ", PAD_INPUT_1},           {"KeyX", PAD_INPUT_2},
    {"KeyC", PAD_INPUT_3},           {"KeyA", PAD_INPUT_4},
    {"Escape", kEscapeBit},          {"Tab", kFastBit},
};

int gKeysHeld = 0;
int gMouseHeld = 0;
// Presses since the last frame began, and those the current frame sees: a
// tap shorter than a frame (96 ms in the menus) still counts for one frame.
int gKeysTapped = 0, gKeysThisFrame = 0;
int gMouseTapped = 0, gMouseThisFrame = 0;
double gWheelPixels = 0;

double gTimerId = 0;
int gTimerPeriod = 0;
void (*gTimerCallback)() = nullptr;

// The sound a blocking play waits for, and when its length has passed: the
// wait never outlasts the clock, whatever the output does.
int gHoldSound = -1;
int gHoldUntil = 0;
bool gPictureDrawn = false;

// The back buffer as the canvas wants it: bytes R, G, B, A.
uint32_t gRgba[kScreenWidth * kScreenHeight];

// clang-format off
EM_JS(void, web_blit, (const uint8_t* rgba, int width, int height), {
    var c = Module['canvas'];
    if (!c) return;
    if (!Module.tamberloImage) {
        Module.tamberloContext = c.getContext('2d', {alpha: false});
        Module.tamberloImage = Module.tamberloContext.createImageData(width, height);
    }
    var img = Module.tamberloImage;
    img.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    Module.tamberloContext.putImageData(img, 0, 0);
    Module.tamberloPictures = (Module.tamberloPictures || 0) + 1;
});

EM_JS(void, web_message, (const char* caption, const char* text), {
    var line = UTF8ToString(caption) + ': ' + UTF8ToString(text);
    if (Module.tamberloMessage) Module.tamberloMessage(line);
});

EM_JS(void, web_display, (int item), {
    if (Module.tamberloDisplay) Module.tamberloDisplay(item);
});

EM_JS(void, web_ended, (), {
    if (Module.tamberloEnded) Module.tamberloEnded();
});

EM_JS(void, web_no_context_menu, (), {
    var c = Module['canvas'];
    if (c) c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
});
// clang-format on

int KeyBitOf(const char* code) {
    for (const KeyBit& k : kKeys)
        if (std::strcmp(code, k.code) == 0) return k.bit;
    return 0;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    // F1 is the game's controls page, not the browser's help.
    if (std::strcmp(e->code, "F1") == 0) {
        if (type == EMSCRIPTEN_EVENT_KEYDOWN && !e->repeat) AddDisplayKeys(kDisplayKeyHelp);
        return EM_TRUE;
    }
    int bit = KeyBitOf(e->code);
    if (bit == 0 || e->ctrlKey || e->altKey || e->metaKey) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        gKeysHeld |= bit;
        gKeysTapped |= bit;
    } else {
        gKeysHeld &= ~bit;
    }
    // Escape stays the browser's (it leaves full screen); the game's keys do
    // not scroll the page.
    return bit == kEscapeBit ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    // Keys released while the page had no focus never report it.
    gKeysHeld = 0;
    gMouseHeld = 0;
    return EM_FALSE;
}

// The canvas is scaled to fit its box with its shape kept (CSS object-fit):
// the pointer is mapped back into the 640x480 picture.
void PointerToBackBuffer(long targetX, long targetY) {
    double w = 0, h = 0;
    if (emscripten_get_element_css_size(kCanvas, &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w <= 0 || h <= 0) return;
    double scale = std::fmin(w / kScreenWidth, h / kScreenHeight);
    double x = (targetX - (w - kScreenWidth * scale) / 2) / scale;
    double y = (targetY - (h - kScreenHeight * scale) / 2) / scale;
    int bx = static_cast<int>(std::floor(x));
    int by = static_cast<int>(std::floor(y));
    bx = bx < 0 ? 0 : bx >= kScreenWidth ? kScreenWidth - 1 : bx;
    by = by < 0 ? 0 : by >= kScreenHeight ? kScreenHeight - 1 : by;
    SetMousePosition(bx, by);
}

int ButtonBits(unsigned short buttons) {
    return ((buttons & 1) ? MOUSE_INPUT_LEFT : 0) | ((buttons & 2) ? MOUSE_INPUT_RIGHT : 0);
}

EM_BOOL OnCanvasMouse(int type, const EmscriptenMouseEvent* e, void*) {
    PointerToBackBuffer(e->targetX, e->targetY);
    gMouseHeld = ButtonBits(e->buttons);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
        gMouseTapped |= e->button == 0 ? MOUSE_INPUT_LEFT : e->button == 2 ? MOUSE_INPUT_RIGHT : 0;
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnWindowMouseUp(int, const EmscriptenMouseEvent* e, void*) {
    // A button let go outside the canvas.
    gMouseHeld = ButtonBits(e->buttons);
    return EM_FALSE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*) {
    // One notch of a wheel; trackpads add up their pixels to the same.
    double step = e->deltaMode == DOM_DELTA_PIXEL ? 100.0 : e->deltaMode == DOM_DELTA_LINE ? 3.0 : 1.0;
    gWheelPixels += e->deltaY;
    int notches = static_cast<int>(gWheelPixels / step);
    if (notches != 0) {
        gWheelPixels -= notches * step;
        AddWheelNotches(-notches);  // the page scrolls down for a turn towards the user
    }
    return EM_TRUE;
}

// The first gamepad in the browser's standard layout.
bool Gamepad(EmscriptenGamepadEvent* pad) {
    int n = emscripten_get_num_gamepads();
    for (int i = 0; i < n; ++i) {
        if (emscripten_get_gamepad_status(i, pad) != EMSCRIPTEN_RESULT_SUCCESS) continue;
        if (pad->connected && pad->numButtons >= 16 && pad->numAxes >= 2) return true;
    }
    return false;
}

bool PadButton(const EmscriptenGamepadEvent& pad, int i) { return i < pad.numButtons && pad.digitalButton[i]; }

void Tick(void*) {
    if (gTimerCallback) gTimerCallback();
}

bool Holding() {
    if (gHoldSound < 0) return false;
    if (CheckSoundMem(gHoldSound) == 1 && MsBetween(BackendTicks(), gHoldUntil) > 0) return true;
    gHoldSound = -1;
    return false;
}

void Blit(const uint32_t* pixels) {
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
        uint32_t p = pixels[i];
        gRgba[i] = 0xFF000000u | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
    }
    web_blit(reinterpret_cast<const uint8_t*>(gRgba), kScreenWidth, kScreenHeight);
}

}  // namespace

int BackendOpen(const PlatformConfig& config) {
    // Full screen needs the player's own request in a browser: the page's button.
    emscripten_set_window_title(config.title);
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(window, nullptr, EM_TRUE, OnKey);
    emscripten_set_blur_callback(window, nullptr, EM_TRUE, OnBlur);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnCanvasMouse);
    emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, OnCanvasMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, OnCanvasMouse);
    emscripten_set_mouseup_callback(window, nullptr, EM_TRUE, OnWindowMouseUp);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, OnWheel);
    web_no_context_menu();
    return 0;
}

void BackendClose() {
    emscripten_html5_remove_all_event_listeners();
    gKeysHeld = gKeysTapped = gKeysThisFrame = 0;
    gMouseHeld = gMouseTapped = gMouseThisFrame = 0;
}

int BackendPumpEvents() {
    // Events arrive between frames by themselves; gamepads are read when polled.
    gKeysThisFrame = gKeysTapped;
    gMouseThisFrame = gMouseTapped;
    gKeysTapped = gMouseTapped = 0;
    emscripten_sample_gamepad_data();
    return 0;
}

// The page's loop may run two frames in one display tick: only the last is
// put on the canvas, once, when the tick's frames are done (WebShowPicture).
void BackendPresent(const uint32_t*) { gPictureDrawn = true; }

// The page sizes the canvas itself; full screen needs the player's own
// request in a browser (the page's button, or the browser's F11).
void BackendSetDisplayMode(bool, double) {}

// A window size would end the game here: the page's own choices instead.
const PageDisplay* PageDisplayChoices() {
    static const PageDisplay kPage = {
        {"表示はすぐに切り替わります（ページの「表示」と同じです）。", "ブラウザの窓の大きさに合わせて広がります。"},
        {"画面に合わせる", "整数倍（くっきり）", "全画面", "全画面を終える"},
    };
    return &kPage;
}

void ChoosePageDisplay(int item) { web_display(item); }

// ---- input ----------------------------------------------------------------

int BackendPadBits() {
    int bits = (gKeysHeld | gKeysThisFrame) & ~(kEscapeBit | kFastBit);
    EmscriptenGamepadEvent pad;
    if (Gamepad(&pad)) {
        if (PadButton(pad, 13) || pad.axis[1] > 0.5) bits |= PAD_INPUT_DOWN;
        if (PadButton(pad, 14) || pad.axis[0] < -0.5) bits |= PAD_INPUT_LEFT;
        if (PadButton(pad, 15) || pad.axis[0] > 0.5) bits |= PAD_INPUT_RIGHT;
        if (PadButton(pad, 12) || pad.axis[1] < -0.5) bits |= PAD_INPUT_UP;
        if (PadButton(pad, 0)) bits |= PAD_INPUT_1;
        if (PadButton(pad, 1)) bits |= PAD_INPUT_2;
        if (PadButton(pad, 2)) bits |= PAD_INPUT_3;
        if (PadButton(pad, 3)) bits |= PAD_INPUT_4;
    }
    return bits;
}

bool BackendJoystick(JoyInfoEx* info) {
    EmscriptenGamepadEvent pad;
    if (!Gamepad(&pad)) return false;
    auto axis = [](double v) {
        double a = (v + 1.0) * 32767.5;
        return static_cast<uint32_t>(a < 0 ? 0 : a > 65535 ? 65535 : a);
    };
    info->dwXpos = axis(pad.axis[0]);
    info->dwYpos = axis(pad.axis[1]);
    uint32_t b = 0;
    for (int i = 0; i < 4; ++i)
        if (PadButton(pad, i)) b |= 1u << i;
    info->dwButtons = b;
    return true;
}

// Tab, or a shoulder button of the standard mapping (4 and 5).
bool BackendFastForwardHeld() {
    if (gKeysHeld & kFastBit) return true;
    EmscriptenGamepadEvent pad;
    return Gamepad(&pad) && (PadButton(pad, 4) || PadButton(pad, 5));
}

// Escape belongs to the browser (it leaves full screen); the page never quits.
bool BackendEscapeHeld() { return false; }

int BackendMouseButtons() {
    return gMouseHeld | gMouseThisFrame;
}

// ---- time -----------------------------------------------------------------

// Wrapped to 32 bits like the desktop's ticks: a double past INT_MAX (after
// 24.8 days) has no int to convert to.
int BackendTicks() { return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now()))); }

// The page's loop waits out the rest of the frame; nothing may block here.
void BackendDelay(int) {}

// A little past the length: a running mix that lags the clock ends it first.
void BackendWaitForSound(int handle, int lengthMs) {
    gHoldSound = handle;
    gHoldUntil = static_cast<int>(static_cast<uint32_t>(BackendTicks()) + static_cast<uint32_t>(lengthMs + 250));
}

bool WebFramesHeld() { return Holding(); }

bool WebShowPicture() {
    if (!gPictureDrawn || Holding()) return false;
    gPictureDrawn = false;
    Blit(BackBuffer());
    return true;
}

int BackendStartTimer(int periodMs, void (*callback)()) {
    gTimerCallback = callback;
    gTimerPeriod = periodMs;
    gTimerId = static_cast<double>(emscripten_set_interval(Tick, periodMs, nullptr));
    return 1;
}

void WebPauseTimer(bool paused) {
    if (!gTimerCallback) return;
    if (gTimerId != 0) emscripten_clear_interval(static_cast<long>(gTimerId));
    gTimerId = paused ? 0 : static_cast<double>(emscripten_set_interval(Tick, gTimerPeriod, nullptr));
}

void BackendStopTimer() {
    if (gTimerId != 0) emscripten_clear_interval(static_cast<long>(gTimerId));
    gTimerId = 0;
    gTimerCallback = nullptr;
}

void BackendErrorBox(const char* text, const char* caption) { web_message(caption, text); }

void BackendNoticeBox(const char* text, const char* caption) { web_message(caption, text); }

void WebShowEnded() { web_ended(); }
