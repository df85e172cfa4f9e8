// The browser's sound output: a Web Audio context at the mixing rate that
// plays the same software mix as the desktop: an AudioWorklet fed by the
// page's loop, or where the browser has none, a processing node that pulls it. Browsers let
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
    var a = {context: ctx, node: null, sent: 0};
    Module.tamberloAudio = a;
    // Running only once the node that plays the mix is in place.
    var report = function() {
        if (Module.tamberloAudio === a) Module['_WebAudioState'](ctx.state === 'running' && a.node ? 1 : 0);
    };
    ctx.onstatechange = report;
    // The mix as two channels of floats.
    var mix = function(n) {
        var ptr = Module['_WebMixBlock'](n);
        var pcm = HEAP16.subarray(ptr >> 1, (ptr >> 1) + n * 2);
        var left = new Float32Array(n), right = new Float32Array(n);
        for (var i = 0; i < n; ++i) {
            left[i] = pcm[i * 2] / 32768;
            right[i] = pcm[i * 2 + 1] / 32768;
        }
        return [left, right];
    };
    var fallback = function() {
        // Browsers without AudioWorklet (or outside a secure context): the
        // deprecated processor pulls the mix on the page's thread.
        var node = ctx.createScriptProcessor(frames, 0, 2);
        node.onaudioprocess = function(e) {
            var out = e.outputBuffer;
            var both = mix(out.length);
            out.getChannelData(0).set(both[0]);
            out.getChannelData(1).set(both[1]);
        };
        node.connect(ctx.destination);
        a.node = node;
        report();
    };
    if (!ctx.audioWorklet || typeof AudioWorkletNode !== 'function') {
        fallback();
    } else {
        // The worklet plays the blocks the page posts to it, silence when
        // none is there; the page's loop keeps it fed a little ahead.
        var source = 'registerProcessor("tamberlo-mix", class extends AudioWorkletProcessor {' +
            'constructor() { super(); this.q = []; this.at = 0;' +
            '  this.port.onmessage = (e) => this.q.push(e.data); }' +
            'process(inputs, outputs) { var out = outputs[0], n = out[0].length, i = 0;' +
            '  while (i < n && this.q.length) { var b = this.q[0], k = Math.min(n - i, b[0].length - this.at);' +
            '    out[0].set(b[0].subarray(this.at, this.at + k), i);' +
            '    if (out[1]) out[1].set(b[1].subarray(this.at, this.at + k), i);' +
            '    i += k; this.at += k; if (this.at >= b[0].length) { this.q.shift(); this.at = 0; } }' +
            '  return true; } });';
        var url = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
        ctx.audioWorklet.addModule(url).then(function() {
            URL.revokeObjectURL(url);
            if (Module.tamberloAudio !== a) return;
            var node = new AudioWorkletNode(ctx, 'tamberlo-mix', {numberOfInputs: 0, outputChannelCount: [2]});
            node.connect(ctx.destination);
            a.sent = Math.round(ctx.currentTime * rate);
            a.pump = function() {
                if (ctx.state !== 'running') return;
                // 75 ms ahead of the output: three late ticks in a row do not
                // starve it. After a longer stall the mix goes on from now.
                var now = Math.round(ctx.currentTime * rate);
                if (a.sent < now) a.sent = now;
                var want = now + Math.round(rate * 0.075) - a.sent;
                while (want > 0) {
                    var n = Math.min(want, frames);
                    var both = mix(n);
                    node.port.postMessage(both, [both[0].buffer, both[1].buffer]);
                    a.sent += n;
                    want -= n;
                }
            };
            a.node = node;
            report();
        }, fallback);
    }
    if (ctx.state === 'suspended') ctx.resume().catch(function() {});
    return 1;
});

EM_JS(int, web_audio_running, (), {
    var a = Module.tamberloAudio;
    return a && a.node && a.context.state === 'running' ? 1 : 0;
});

EM_JS(void, web_audio_pump, (), {
    var a = Module.tamberloAudio;
    if (a && a.pump) a.pump();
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
    SetRunning(web_audio_running() != 0);
}

void WebPumpAudio() {
    if (gRunning) web_audio_pump();
}

void WebPauseAudio(bool paused) {
    if (!gMade) return;
    if (paused)
        web_audio_suspend();
    else
        web_audio_resume();
}
