// The browser's sound output: a Web Audio context at the mixing rate whose
// processing node pulls the same software mix as the desktop. Browsers let
// a page sound only after the player's first key, click or touch, so the
// context is made then; until then sounds play on the clock.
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
    if (ctx.state === 'suspended') ctx.resume();
    Module.tamberloAudio = {context: ctx, node: node};
    return 1;
});

EM_JS(void, web_audio_stop, (), {
    var a = Module.tamberloAudio;
    if (!a) return;
    a.node.disconnect();
    a.context.close();
    Module.tamberloAudio = null;
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const int16_t* WebMixBlock(int frames) {
    if (frames > kBlockFrames) frames = kBlockFrames;
    MixAudio(gBlock, frames);
    return gBlock;
}

bool BackendAudioOpen() {
    gWanted = true;
    return true;
}

void BackendAudioClose() {
    if (gRunning) web_audio_stop();
    gWanted = gRunning = false;
}

bool BackendAudioRunning() { return gRunning; }

// The mix runs on the page's one thread, between frames: nothing to lock.
void BackendAudioLock() {}
void BackendAudioUnlock() {}

void WebStartAudio() {
    if (!gWanted || gRunning) return;
    if (!web_audio_start(kMixRate, kBlockFrames)) {
        gWanted = false;  // no Web Audio at the mixing rate: play on the clock
        return;
    }
    gRunning = true;
    AudioOutputStarted();
}
