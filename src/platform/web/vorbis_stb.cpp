// Vorbis decoding through stb_vorbis (Debian's libstb-dev), reading from
// memory: the browser build's decoder, where libvorbis is not at hand.
#include "platform/vorbis_stream.h"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

// Holds the stb_vorbis handle together with the channel count and sample rate, which are read once
// at open so that VorbisRate and VorbisChannels make no library call.
struct VorbisStream {
    stb_vorbis* v = nullptr;
    int channels = 1;
    int rate = 0;
};

VorbisStream* VorbisOpen(const uint8_t* data, size_t size) {
    int error = 0;
    // The size is narrowed to int for stb_vorbis, and the error code is not read: every failure
    // simply gives a null stream.
    stb_vorbis* v = stb_vorbis_open_memory(data, static_cast<int>(size), &error, nullptr);
    if (!v) return nullptr;
    stb_vorbis_info info = stb_vorbis_get_info(v);
    auto* s = new VorbisStream;
    s->v = v;
    s->channels = info.channels;
    s->rate = static_cast<int>(info.sample_rate);
    return s;
}

// Opens and then closes the stream only to test the bytes; the result depends solely on whether
// the open succeeded.
bool VorbisProbe(const uint8_t* data, size_t size) {
    VorbisStream* s = VorbisOpen(data, size);
    VorbisClose(s);
    return s != nullptr;
}

void VorbisClose(VorbisStream* s) {
    if (!s) return;
    stb_vorbis_close(s->v);
    delete s;
}

int VorbisRate(VorbisStream* s) { return s->rate; }

int VorbisChannels(VorbisStream* s) { return s->channels; }

long long VorbisTotalFrames(VorbisStream* s) { return stb_vorbis_stream_length_in_samples(s->v); }

long VorbisRead(VorbisStream* s, int16_t* buf, int bufSamples, int* channels) {
    *channels = s->channels;
    // bufSamples counts int16 values across all channels, and stb returns the frames written per
    // channel, with 0 at the end of the stream.
    return stb_vorbis_get_samples_short_interleaved(s->v, s->channels, buf, bufSamples);
}

void VorbisRewind(VorbisStream* s) { stb_vorbis_seek_start(s->v); }
