// Vorbis decoding through libvorbis (vorbisfile), reading from memory.
#include <vorbis/vorbisfile.h>

#include <cstring>

#include "platform/vorbis_stream.h"

namespace {

// Read cursor over a byte buffer that the caller keeps alive. ReadMem clamps reads and SeekMem
// refuses positions outside the data, so pos stays within [0, size].
struct MemoryReader {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
};

// Works like fread. It copies at most the bytes left and returns whole items. For example, with
// size 2, count 5 and 3 bytes left, it copies 3 bytes, moves pos on by 3 and returns 1.
size_t ReadMem(void* dst, size_t size, size_t count, void* src) {
    auto* r = static_cast<MemoryReader*>(src);
    size_t want = size * count;
    size_t left = r->size - r->pos;
    if (want > left) want = left;
    std::memcpy(dst, r->data + r->pos, want);
    r->pos += want;
    // An item size of zero returns 0 instead of dividing by zero.
    return size ? want / size : 0;
}

int SeekMem(void* src, ogg_int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(src);
    // Any whence other than SEEK_SET or SEEK_CUR is measured from the end of the data.
    long long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<long long>(r->pos)
                                                                 : static_cast<long long>(r->size);
    long long p = base + offset;
    // A position equal to size is allowed and means end of data. Anything before the start or past
    // the end fails and leaves pos unchanged.
    if (p < 0 || p > static_cast<long long>(r->size)) return -1;
    r->pos = static_cast<size_t>(p);
    return 0;
}

long TellMem(void* src) { return static_cast<long>(static_cast<MemoryReader*>(src)->pos); }

// The close callback is null, so vorbisfile never releases the caller's buffer.
const ov_callbacks kMemCallbacks = {ReadMem, SeekMem, nullptr, TellMem};

}  // namespace

// vf keeps a pointer to reader as its data source. The pair is therefore allocated on the heap,
// and its address must not change while the stream is open.
struct VorbisStream {
    OggVorbis_File vf{};
    MemoryReader reader;
};

VorbisStream* VorbisOpen(const uint8_t* data, size_t size) {
    auto* v = new VorbisStream;
    v->reader = {data, size, 0};
    // Returns null when the headers cannot be read. On success, data must stay valid until
    // VorbisClose.
    if (ov_open_callbacks(&v->reader, &v->vf, nullptr, 0, kMemCallbacks) != 0) {
        delete v;
        return nullptr;
    }
    return v;
}

bool VorbisProbe(const uint8_t* data, size_t size) {
    // The headers only: no decoder is set up.
    MemoryReader reader{data, size, 0};
    OggVorbis_File vf{};
    if (ov_test_callbacks(&reader, &vf, nullptr, 0, kMemCallbacks) != 0) return false;
    ov_clear(&vf);
    return true;
}

void VorbisClose(VorbisStream* v) {
    if (!v) return;
    ov_clear(&v->vf);
    delete v;
}

// A link index of -1 asks for the current logical bitstream.
int VorbisRate(VorbisStream* v) { return static_cast<int>(ov_info(&v->vf, -1)->rate); }

int VorbisChannels(VorbisStream* v) { return ov_info(&v->vf, -1)->channels; }

long long VorbisTotalFrames(VorbisStream* v) { return ov_pcm_total(&v->vf, -1); }

long VorbisRead(VorbisStream* v, int16_t* buf, int bufSamples, int* channels) {
    int section = 0;
    // Asks for little-endian (0), 16-bit (2), signed (1) samples. The length is bufSamples 16-bit
    // values given in bytes, and ov_read returns a byte count.
    long got = ov_read(&v->vf, reinterpret_cast<char*>(buf), bufSamples * 2, 0, 2, 1, &section);
    // Negative means a decode error and becomes -1. Zero means end of stream.
    if (got <= 0) return got < 0 ? -1 : 0;
    *channels = ov_info(&v->vf, section)->channels;
    // Converts bytes to frames. For example, 4096 bytes of stereo gives 4096 / 4 = 1024 frames.
    return got / (2 * *channels);
}

// Seeks back to the first PCM sample. The result is ignored.
void VorbisRewind(VorbisStream* v) { ov_pcm_seek(&v->vf, 0); }
