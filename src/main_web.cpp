// TAMBERLO in the browser: the page starts the game on the player's first
// click, key or gamepad button (so the title music is heard from its start),
// the display's ticks run the frames on the game's own clock (fast-forward
// runs up to four in one frame's time), a hidden tab holds them, and a few
// calls serve the page's menu and its tests.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string>

#include "shell/app.h"
#include "core/game_state.h"
#include "shell/headless.h"
#include "front/save_slots.h"
#include "front/unsaved_play.h"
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

enum class Run { NotBegun, Playing, Stopped };
Run gRun = Run::NotBegun;
bool gHidden = false;
bool gLooping = false;

// The loop runs on the display's ticks (requestAnimationFrame) and counts
// the game's own clock apart: every tick runs the frames that have fallen
// due (16 ms in the field, 96 ms in the menus, as on the desktop) and shows
// only the newest. A 60 Hz display thus gets a new field picture on every
// tick, two frames now and then, never none.
double gDue = 0;  // when the next frame is due, on the tick's clock; 0: now
// A tick a little before the frame's time runs it: the tick's clock and the
// frames' grid drift past each other, and a frame skipped now would leave a
// tick without a picture. Never more than this ahead of the clock.
constexpr double kEarlyMs = 2;
// After a stall (a busy machine, a debugger) a few frames are made up,
// then the clock starts afresh rather than racing through the backlog.
constexpr int kMostFramesPerTick = 4;
constexpr double kMostLagMs = 250;

void EndGame() {
    gRun = Run::Stopped;
    GameEnd();
    WebShowEnded();
}

EM_BOOL Tick(double now, void*) {
    if (gRun != Run::Playing || gHidden) {
        gLooping = false;
        return EM_FALSE;
    }
    // While the inn jingle plays the desktop program is blocked in it.
    if (WebFramesHeld()) {
        gDue = 0;
        WebPumpAudio();
        return EM_TRUE;
    }
    // The frame drawn before a hold shows for a tick of its own.
    if (gDue == 0 && WebShowPicture()) {
        gDue = now;
        return EM_TRUE;
    }
    if (gDue == 0 || now - gDue > kMostLagMs) gDue = now;
    for (int ran = 0; ran < kMostFramesPerTick && now >= gDue - kEarlyMs && !WebFramesHeld(); ++ran) {
        double start = emscripten_get_now();
        if (!GameFrame()) {
            EndGame();
            gLooping = false;
            return EM_FALSE;
        }
        Measure(start, emscripten_get_now());
        // Fast-forward: the frames it runs without showing take no time of
        // the clock; the group's last, shown, takes the frame's.
        if (GameFrameShown()) gDue += gs.FrameWait;
    }
    WebShowPicture();
    // After the frames: a sound they started is in the next block out.
    WebPumpAudio();
    return EM_TRUE;
}

void StartLoop() {
    if (gLooping || gRun != Run::Playing || gHidden) return;
    gLooping = true;
    gDue = 0;
    emscripten_request_animation_frame_loop(Tick, nullptr);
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

// Whether `size` bytes at `data` are a slot file the game can load: the page
// checks every slot of a saves file before it writes any.
extern "C" EMSCRIPTEN_KEEPALIVE int WebSlotFileValid(const uint8_t* data, int size) {
    return size == kSlotFileBytes && SlotImageValid(data, size) ? 1 : 0;
}

// Whether leaving now loses play (as the desktop's quit question asks).
extern "C" EMSCRIPTEN_KEEPALIVE int WebUnsavedPlay() { return HasUnsavedPlay() ? 1 : 0; }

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
    StartLoop();
    if (gHidden) WebPauseTimer(true);
}

// Another tab took the game: this one stops for good and writes nothing more.
extern "C" EMSCRIPTEN_KEEPALIVE void WebStop() {
    if (gRun == Run::Playing) PlatformEnd();
    gRun = Run::Stopped;
}

// A hidden tab runs no frames, plays no sound and counts no play time.
extern "C" EMSCRIPTEN_KEEPALIVE void WebSetHidden(int hidden) {
    if (gHidden == (hidden != 0)) return;
    gHidden = hidden != 0;
    if (gRun != Run::Playing) return;
    if (!gHidden) StartLoop();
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
