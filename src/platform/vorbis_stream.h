#pragma once
// A Vorbis stream decoded from memory: libvorbis on the desktop
// (vorbis_libvorbis.cpp), stb_vorbis in the browser (vorbis_stb.cpp).
#include <cstddef>
#include <cstdint>

struct VorbisStream;

// nullptr when the data is not a readable Ogg Vorbis stream.
VorbisStream* VorbisOpen(const uint8_t* data, size_t size);
// Whether VorbisOpen would take the data, reading no more than it must.
bool VorbisProbe(const uint8_t* data, size_t size);
void VorbisClose(VorbisStream* v);
int VorbisRate(VorbisStream* v);
int VorbisChannels(VorbisStream* v);
// Length in source frames; 0 or less when unknown.
long long VorbisTotalFrames(VorbisStream* v);
// Decodes the next interleaved 16-bit frames into buf (room for bufSamples
// samples) and their channel count into *channels. Returns the frames
// decoded: 0 at the end, negative over a damaged stretch (read on past it).
long VorbisRead(VorbisStream* v, int16_t* buf, int bufSamples, int* channels);
void VorbisRewind(VorbisStream* v);
