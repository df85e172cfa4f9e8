// The browser's sound output: a Web Audio context at the mixing rate whose
// processing node pulls the same software mix as the desktop. Browsers let
// a page sound only from an event that is the player's own activation (a
// click, a tap, most keys; never a gamepad button, Escape or a modifier key):
// the page makes the context in such an event and resumes it in every later
// one. While the context is not running (not yet made, refused, suspended
// by the browser, or the tab hidden) sounds play on the clock, as without a
// sound device, so nothing waits for output that is not there.
#include <emscripten.h>

#include "platform/backend.h"
#include "platform/platform_internal.h"
#include "platform/web/web.h"

namespace {

// About 46 ms a block: short enough for the effects, long enough that a
// slow frame does not starve the output.
constexpr int kBlockFrames = 2048;
int16_t gBlock[kBlockFrames * 2];
bool gWanted = false;
bool gMade = false;
bool gRunning = false;

// clang-format off
EM_JS(int, web_audio_start, (int rate, int frames), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var ctx;
    try {
        ctx = new Context({sampleRate: rate});
    } catch (e) {
        return 0;
    }
    if (ctx.sampleRate !== rate) {
        ctx.close();
        return 0;
    }
    var node = ctx.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = function(e) {
        var out = e.outputBuffer;
        var n = out.length;
        var ptr = Module['_WebMixBlock'](n);
        var pcm = HEAP16.subarray(ptr >> 1, (ptr >> 1) + n * 2);
        var left = out.getChannelData(0);
        var right = out.getChannelData(1);
        for (var i = 0; i < n; ++i) {
            left[i] = pcm[i * 2] / 32768;
            right[i] = pcm[i * 2 + 1] / 32768;
        }
    };
    node.connect(ctx.destination);
    ctx.onstatechange = function() {
        if (Module.tamberloAudio && Module.tamberloAudio.context === ctx)
            Module['_WebAudioState'](ctx.state === 'running' ? 1 : 0);
    };
    Module.tamberloAudio = {context: ctx, node: node};
    if (ctx.state === 'suspended') ctx.resume().catch(function() {});
    return ctx.state === 'running' ? 2 : 1;
});

EM_JS(void, web_audio_resume, (), {
    var a = Module.tamberloAudio;
    if (a && a.context.state === 'suspended') a.context.resume().catch(function() {});
});

EM_JS(void, web_audio_suspend, (), {
    var a = Module.tamberloAudio;
    if (a && a.context.state === 'running') a.context.suspend().catch(function() {});
});

EM_JS(void, web_audio_stop, (), {
    var a = Module.tamberloAudio;
    if (!a) return;
    Module.tamberloAudio = null;
    a.node.disconnect();
    a.context.close();
});
// clang-format on

void SetRunning(bool running) {
    if (running == gRunning) return;
    gRunning = running;
    // The sounds the clock says have ended stop; the rest play on from where
    // the mix left them.
    if (running) AudioOutputStarted();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const int16_t* WebMixBlock(int frames) {
    if (frames > kBlockFrames) frames = kBlockFrames;
    MixAudio(gBlock, frames);
    return gBlock;
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebAudioState(int running) {
    if (gMade) SetRunning(running != 0);
}

bool BackendAudioOpen() {
    gWanted = true;
    return true;
}

void BackendAudioClose() {
    if (gMade) web_audio_stop();
    gWanted = gMade = gRunning = false;
}

bool BackendAudioRunning() { return gRunning; }

// The mix runs on the page's one thread, between frames: nothing to lock.
void BackendAudioLock() {}
void BackendAudioUnlock() {}

extern "C" EMSCRIPTEN_KEEPALIVE void WebStartAudio() {
    if (!gWanted) return;
    if (gMade) {
        web_audio_resume();
        return;
    }
    int made = web_audio_start(kMixRate, kBlockFrames);
    if (made == 0) {
        gWanted = false;  // no Web Audio at the mixing rate: play on the clock
        return;
    }
    gMade = true;
    SetRunning(made == 2);
}

void WebPauseAudio(bool paused) {
    if (!gMade) return;
    if (paused)
        web_audio_suspend();
    else
        web_audio_resume();
}
