// Sound handles, Ogg Vorbis decoding and the software mixer.
// Effects are decoded once into PCM at the mixing rate, on the worker thread
// while the game starts (a play that comes first finishes the decode); music
// streams from the embedded Ogg data inside the audio callback, so a track
// change only reads the stream headers. Without an audio device (headless,
// or no sound card) nothing is decoded: sounds "play" on the clock, which
// needs only their lengths, so CheckSoundMem still answers sensibly.
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/resources.h"
#include "platform/vorbis_stream.h"
#include "platform/worker.h"

namespace {

// Pulls stereo frames from a Vorbis stream at its own rate and hands them out
// at the mixing rate by linear interpolation; loops across the seam when asked.
struct Decoder {
    VorbisStream* vs = nullptr;
    int channels = 1;
    double step = 1.0;  // source frames per output frame
    double frac = 1.0;
    float prev[2] = {0, 0};
    float cur[2] = {0, 0};
    int16_t buf[4096];
    int bufFrames = 0;
    int bufPos = 0;
    bool ended = false;

    bool Open(const uint8_t* data, size_t size) {
        vs = VorbisOpen(data, size);
        if (!vs) return false;
        channels = VorbisChannels(vs) >= 2 ? 2 : 1;
        step = static_cast<double>(VorbisRate(vs)) / kMixRate;
        return true;
    }
    void Close() {
        VorbisClose(vs);
        vs = nullptr;
    }
    void Rewind() {
        VorbisRewind(vs);
        bufFrames = bufPos = 0;
        frac = 1.0;
        prev[0] = prev[1] = cur[0] = cur[1] = 0;
        ended = false;
    }
    bool NextSource(bool loop, float out[2]) {
        for (int attempts = 0; bufPos >= bufFrames; ++attempts) {
            int ch = channels;
            long got = VorbisRead(vs, buf, 4096, &ch);
            if (got > 0) {
                bufFrames = static_cast<int>(got);
                bufPos = 0;
                channels = ch;
                continue;
            }
            if (got < 0 && attempts < 4) continue;  // a damaged page: skip it
            if (!loop || attempts > 4) return false;
            VorbisRewind(vs);
        }
        if (channels >= 2) {
            out[0] = buf[bufPos * channels];
            out[1] = buf[bufPos * channels + 1];
        } else {
            out[0] = out[1] = buf[bufPos];
        }
        ++bufPos;
        return true;
    }
    // One output frame; false once a non-looping stream has run out.
    bool Next(bool loop, float out[2]) {
        while (frac >= 1.0) {
            prev[0] = cur[0];
            prev[1] = cur[1];
            if (!NextSource(loop, cur)) {
                ended = true;
                return false;
            }
            frac -= 1.0;
        }
        out[0] = prev[0] + (cur[0] - prev[0]) * static_cast<float>(frac);
        out[1] = prev[1] + (cur[1] - prev[1]) * static_cast<float>(frac);
        frac += step;
        return true;
    }
};

// How many frames Decoder::Next gives for a stream of srcFrames at this
// step: ceil(srcFrames / step), unless the end falls so close to a whole
// frame that rounding decides it; then the resampler's own arithmetic is
// run through to the end.
long long ResampledFrames(long long srcFrames, double step) {
    if (srcFrames <= 0 || step <= 0) return 0;
    double exact = static_cast<double>(srcFrames) / step;
    if (std::fabs(exact - std::nearbyint(exact)) > 1e-6) return static_cast<long long>(std::ceil(exact));
    double frac = 1.0;
    long long fetched = 0, out = 0;
    for (;;) {
        while (frac >= 1.0) {
            if (fetched == srcFrames) return out;
            ++fetched;
            frac -= 1.0;
        }
        ++out;
        frac += step;
    }
}

// An effect's samples, decoded on the worker.
struct EffectDecode : BackgroundJob {
    const uint8_t* data = nullptr;
    size_t size = 0;
    std::vector<int16_t> pcm;
};

void DecodeEffect(BackgroundJob* job) {
    auto* e = static_cast<EffectDecode*>(job);
    auto dec = std::make_unique<Decoder>();
    if (!dec->Open(e->data, e->size)) return;
    e->pcm.reserve(static_cast<size_t>(ResampledFrames(VorbisTotalFrames(dec->vs), dec->step) + 2) * 2);
    float f[2];
    while (dec->Next(false, f)) {
        e->pcm.push_back(static_cast<int16_t>(f[0]));
        e->pcm.push_back(static_cast<int16_t>(f[1]));
    }
    dec->Close();
}

struct Sound {
    bool used = false;
    bool streamed = false;
    std::vector<int16_t> pcm;  // decoded: stereo frames at the mixing rate
    std::unique_ptr<EffectDecode> decode;  // until the samples are in pcm
    // An effect's embedded data; its length is read from it when first asked.
    const uint8_t* data = nullptr;
    size_t size = 0;
    std::unique_ptr<Decoder> stream;
    long long lengthFrames = -1;  // -1: not read yet
    int volume = 255;
    bool playing = false;
    bool loop = false;
    size_t pos = 0;
    int startMs = 0;  // when played on the clock
};

std::vector<Sound> gSounds;
bool gOutput = false;  // a real run's output exists (the browser's starts later)

Sound* Get(int handle) {
    if (handle < 0 || static_cast<size_t>(handle) >= gSounds.size()) return nullptr;
    return gSounds[handle].used ? &gSounds[handle] : nullptr;
}

struct AudioLock {
    AudioLock() {
        if (gOutput) BackendAudioLock();
    }
    ~AudioLock() {
        if (gOutput) BackendAudioUnlock();
    }
};

// An effect's length in frames at the mixing rate: what decoding it gives,
// read from the stream's headers the first time it is needed.
long long LengthFrames(Sound& s) {
    if (s.lengthFrames < 0) {
        s.lengthFrames = 0;
        Decoder dec;
        if (dec.Open(s.data, s.size)) {
            s.lengthFrames = ResampledFrames(VorbisTotalFrames(dec.vs), dec.step);
            dec.Close();
        }
    }
    return s.lengthFrames;
}

int LengthMs(Sound& s) { return static_cast<int>(LengthFrames(s) * 1000 / kMixRate); }

bool ClockPlaying(Sound& s) {
    if (!s.playing) return false;
    return s.loop || MsBetween(s.startMs, GetNowCount()) < LengthMs(s);
}

}  // namespace

void MixAudio(int16_t* out, int frames) {
    static int32_t acc[8192];
    int n = frames > 4096 ? 4096 : frames;
    std::memset(acc, 0, sizeof(int32_t) * n * 2);
    for (Sound& s : gSounds) {
        if (!s.used || !s.playing) continue;
        int vol = s.volume;
        if (s.streamed) {
            float f[2];
            for (int i = 0; i < n; ++i) {
                if (!s.stream->Next(s.loop, f)) {
                    s.playing = false;
                    break;
                }
                acc[i * 2] += static_cast<int32_t>(f[0] * vol / 255);
                acc[i * 2 + 1] += static_cast<int32_t>(f[1] * vol / 255);
            }
        } else {
            size_t total = s.pcm.size() / 2;
            for (int i = 0; i < n; ++i) {
                if (s.pos >= total) {
                    if (!s.loop || total == 0) {
                        s.playing = false;
                        break;
                    }
                    s.pos = 0;
                }
                acc[i * 2] += s.pcm[s.pos * 2] * vol / 255;
                acc[i * 2 + 1] += s.pcm[s.pos * 2 + 1] * vol / 255;
                ++s.pos;
            }
        }
    }
    for (int i = 0; i < n * 2; ++i) {
        int32_t v = acc[i];
        out[i] = static_cast<int16_t>(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
    }
    if (n < frames) std::memset(out + n * 2, 0, sizeof(int16_t) * 2 * (frames - n));
}

void AudioOutputStarted() {
    AudioLock lock;
    for (Sound& s : gSounds)
        if (s.used && s.playing && !ClockPlaying(s)) s.playing = false;
}

void AudioInit(bool headless) {
    if (headless) return;
    gOutput = BackendAudioOpen();
}

void AudioEnd() {
    if (gOutput) BackendAudioClose();
    gOutput = false;
    InitSoundMem();
}

bool AudioRunning() { return gOutput && BackendAudioRunning(); }

int LoadSoundMemByResource(int id, const char* type, int) {
    const uint8_t* data;
    size_t size;
    if (!FindResource(type, id, &data, &size)) return -1;
    Sound s;
    s.used = true;
    if (std::strcmp(type, "MUSIC") == 0) {
        auto dec = std::make_unique<Decoder>();
        if (!dec->Open(data, size)) return -1;
        long long srcFrames = VorbisTotalFrames(dec->vs);
        s.lengthFrames = srcFrames > 0 ? static_cast<long long>(srcFrames / dec->step) : 0;
        s.streamed = true;
        s.stream = std::move(dec);
    } else {
        // Only the headers are read now, to refuse what is not Vorbis.
        if (!VorbisProbe(data, size)) return -1;
        s.data = data;
        s.size = size;
        s.decode = std::make_unique<EffectDecode>();
        s.decode->data = data;
        s.decode->size = size;
        s.decode->run = DecodeEffect;
        // Samples are wanted only where they can be heard.
        if (gOutput) QueueJob(s.decode.get());
    }
    AudioLock lock;
    size_t slot = 0;
    while (slot < gSounds.size() && gSounds[slot].used) ++slot;
    if (slot == gSounds.size()) gSounds.emplace_back();
    gSounds[slot] = std::move(s);
    return static_cast<int>(slot);
}

namespace {

// Moves an effect's decoded samples in, finishing the decode here if the
// worker has not got to it yet. Main thread only, like every load and delete.
void TakeDecodedEffect(int handle) {
    EffectDecode* job = nullptr;
    {
        AudioLock lock;
        Sound* s = Get(handle);
        if (!s || !s->decode) return;
        job = s->decode.get();
    }
    FinishJob(job);
    AudioLock lock;
    Sound* s = Get(handle);
    s->pcm = std::move(job->pcm);
    s->decode.reset();
}

void CancelDecode(Sound& s) {
    if (s.decode) CancelJob(s.decode.get());
}

}  // namespace

int PlaySoundMem(int handle, int playType, int topPositionFlag) {
    int lengthMs;
    if (gOutput) TakeDecodedEffect(handle);
    {
        AudioLock lock;
        Sound* s = Get(handle);
        if (!s) return -1;
        if (topPositionFlag || !s->playing) {
            s->pos = 0;
            if (s->streamed) s->stream->Rewind();
        }
        s->loop = playType == DX_PLAYTYPE_LOOP;
        s->playing = true;
        s->startMs = GetNowCount();
        lengthMs = LengthMs(*s);
    }
    if (playType == DX_PLAYTYPE_NORMAL) {
        // On the virtual clock a blocking play simply lets its length pass.
        if (PlatformIsHeadless()) AdvanceVirtualClock(lengthMs);
        else BackendWaitForSound(handle, lengthMs);
    }
    return 0;
}

int StopSoundMem(int handle) {
    AudioLock lock;
    Sound* s = Get(handle);
    if (!s) return -1;
    s->playing = false;
    return 0;
}

int CheckSoundMem(int handle) {
    AudioLock lock;
    Sound* s = Get(handle);
    if (!s) return -1;
    if (!AudioRunning()) return ClockPlaying(*s) ? 1 : 0;
    return s->playing ? 1 : 0;
}

int DeleteSoundMem(int handle) {
    AudioLock lock;
    Sound* s = Get(handle);
    if (!s) return -1;
    CancelDecode(*s);
    if (s->stream) s->stream->Close();
    *s = Sound();
    return 0;
}

int ChangeVolumeSoundMem(int volume, int handle) {
    AudioLock lock;
    Sound* s = Get(handle);
    if (!s) return -1;
    s->volume = volume < 0 ? 0 : volume > 255 ? 255 : volume;
    return 0;
}

int InitSoundMem() {
    AudioLock lock;
    for (Sound& s : gSounds) {
        CancelDecode(s);
        if (s.stream) s.stream->Close();
    }
    gSounds.clear();
    return 0;
}

long long ResampledFrameCount(long long srcFrames, double step) { return ResampledFrames(srcFrames, step); }

long long SoundLengthFrames(int handle) {
    AudioLock lock;
    Sound* s = Get(handle);
    return s ? (s->streamed ? s->lengthFrames : LengthFrames(*s)) : -1;
}

long long DecodeEffectFrames(int id) {
    const uint8_t* data;
    size_t size;
    if (!FindResource("SE", id, &data, &size)) return -1;
    EffectDecode e;
    e.data = data;
    e.size = size;
    DecodeEffect(&e);
    return static_cast<long long>(e.pcm.size() / 2);
}
