// TAMBERLO in the browser: the page starts the game on the player's first
// click, key or gamepad button (so the title music is heard from its start),
// the page's loop runs the frames, paced as on the desktop (the next frame
// starts FrameWait ms after this one began; fast-forward plays up to four in
// that time), a hidden tab holds them, and a
// few calls serve the page's menu and its tests.
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "shell/app.h"
#include "core/game_state.h"
#include "shell/headless.h"
#include "front/save_slots.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/web/web.h"

namespace {

// The time the frames take in the page, for the page's own measurements.
double gFrameStart = 0;
double gBusyMs = 0;
double gBusyMaxMs = 0;
double gIntervalMs = 0;
int gMeasured = 0;

void Measure(double start, double end) {
    if (gFrameStart > 0) gIntervalMs += start - gFrameStart;
    gFrameStart = start;
    double busy = end - start;
    gBusyMs += busy;
    if (busy > gBusyMaxMs) gBusyMaxMs = busy;
    ++gMeasured;
}

// When the next frame is due: FrameWait after this one was due, or at once
// when this one took longer (it is not made up later, as on the desktop).
double gDue = 0;

void Frame() {
    // While the inn jingle plays the desktop program is blocked in it.
    if (WebFramesHeld()) return;
    double start = emscripten_get_now();
    // The browser's timer fires a little early or late; the frames keep
    // their length by counting from when this one was due.
    double base = gDue > 0 && start - gDue < gs.FrameWait && gDue - start < gs.FrameWait ? gDue : start;
    // Fast-forward plays up to four frames before one is shown.
    bool going = GameFrame();
    while (going && !GameFrameShown() && !WebFramesHeld()) going = GameFrame();
    if (!going) {
        emscripten_cancel_main_loop();
        GameEnd();
        WebShowEnded();
        return;
    }
    double end = emscripten_get_now();
    Measure(start, end);
    gDue = base + gs.FrameWait;
    if (gDue < end) gDue = end;
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(std::ceil(gDue - start)));
}

}  // namespace

// Replaces save slot `slot` (0-9) with a slot file the player brought:
// 1 done, 0 not a slot file, -1 not written.
extern "C" EMSCRIPTEN_KEEPALIVE int WebImportSlot(int slot, const uint8_t* data, int size) {
    if (slot < 0 || slot >= kSlotCount) return -1;
    if (size != kSlotFileBytes || !SlotImageValid(data, size)) return 0;
    if (!WriteFileAtomic(SavePath(SlotFileName(slot).c_str()), data, static_cast<size_t>(size))) return -1;
    // A slot list on screen shows the new slot at once.
    if (gs.saveState != 0 || gs.loadState != 0) ReadSlotSummaries();
    return 1;
}

// The file of save slot `slot`, for the page's export.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebSlotPath(int slot) {
    static std::string path;
    path = slot >= 0 && slot < kSlotCount ? SavePath(SlotFileName(slot).c_str()) : std::string();
    return path.c_str();
}

// The game state as the headless runner's --state-out writes it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebStateJson() {
    static const char kPath[] = "/tmp/tamberlo-state.json";
    return WriteStateJson(kPath) ? kPath : "";
}

// Mean and longest time of the frames measured since the last call, and the
// mean time from one frame's start to the next, in ms.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebFrameTimes() {
    static char text[128];
    int n = gMeasured > 0 ? gMeasured : 1;
    std::snprintf(text, sizeof text, "{\"frames\":%d,\"meanMs\":%.3f,\"maxMs\":%.3f,\"intervalMs\":%.3f}", gMeasured,
                  gBusyMs / n, gBusyMaxMs, gMeasured > 1 ? gIntervalMs / (gMeasured - 1) : 0.0);
    gBusyMs = gBusyMaxMs = gIntervalMs = 0;
    gMeasured = 0;
    gFrameStart = 0;
    return text;
}

namespace {

enum class Run { NotBegun, Playing, Stopped };
Run gRun = Run::NotBegun;
bool gHidden = false;

}  // namespace

// The player's first input: the game starts.
extern "C" EMSCRIPTEN_KEEPALIVE void WebBegin() {
    if (gRun != Run::NotBegun) return;
    gRun = Run::Playing;
    AppOptions options;
    options.dataDir = "/Data";
    options.saveDir = "/Save";
    if (GameStart(options) >= 0) {
        gRun = Run::Stopped;
        WebShowEnded();
        return;
    }
    emscripten_set_main_loop(Frame, 0, 0);
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, gs.FrameWait);
    if (gHidden) {
        emscripten_pause_main_loop();
        WebPauseTimer(true);
    }
}

// Another tab took the game: this one stops for good and writes nothing more.
extern "C" EMSCRIPTEN_KEEPALIVE void WebStop() {
    if (gRun == Run::Playing) {
        emscripten_cancel_main_loop();
        PlatformEnd();
    }
    gRun = Run::Stopped;
}

// A hidden tab runs no frames, plays no sound and counts no play time.
extern "C" EMSCRIPTEN_KEEPALIVE void WebSetHidden(int hidden) {
    if (gHidden == (hidden != 0)) return;
    gHidden = hidden != 0;
    if (gRun != Run::Playing) return;
    if (gHidden)
        emscripten_pause_main_loop();
    else
        emscripten_resume_main_loop();
    WebPauseAudio(gHidden);
    WebPauseTimer(gHidden);
}

int main() {
    // The page calls WebBegin; the runtime stays for it. The page's slot
    // import and export work before then.
    SetDataDir("/Data");
    SetSaveDir("/Save");
    WebSaveStoreInit();
    return 0;
}
