#include "encode.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "seam.h"

namespace synth {

namespace {

void appendPage(const ogg_page& page, std::vector<unsigned char>& out)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// One encoder run. The input is the audio followed by `pad` frames of its own beginning (the
// true continuation of a loop). Packets are checked against `frames`: the padding must fall
// inside the last packet, whose granule position then cuts it off again on decoding.
// With analyseOnly, only the block layout is computed (cheap): the granule of every block.
struct Run {
    bool ok = true;
    std::vector<int64_t> blockEnds;
};

Run encodeOnce(const Audio& audio, float quality, uint32_t serial, size_t pad, bool analyseOnly, std::vector<unsigned char>& out)
{
    Run run;
    out.clear();
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, audio.channels, audio.rate, quality) != 0) {
        vorbis_info_clear(&vi);
        run.ok = false;
        return run;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, int(serial & 0x7fffffff));

    ogg_packet header, headerComm, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComm);
    ogg_stream_packetin(&os, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) appendPage(page, out);

    const size_t frames = audio.frames();
    const size_t total = frames + pad;
    const size_t chunk = 1024;
    size_t done = 0;
    bool finished = false;
    while (!finished) {
        if (done < total) {
            size_t n = std::min(chunk, total - done);
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (size_t k = 0; k < n; ++k)
                for (int c = 0; c < audio.channels; ++c)
                    buf[c][k] = audio.samples[((done + k) % frames) * size_t(audio.channels) + size_t(c)];
            vorbis_analysis_wrote(&vd, int(n));
            done += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            if (analyseOnly) {
                run.blockEnds.push_back(vb.granulepos);
                if (vb.eofflag) finished = true;
                continue;
            }
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                if (op.granulepos > ogg_int64_t(frames)) {
                    if (!op.e_o_s) run.ok = false;
                    op.granulepos = ogg_int64_t(frames);
                }
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    appendPage(page, out);
                    if (ogg_page_eos(&page)) finished = true;
                }
            }
        }
        if (analyseOnly && done >= total && !finished) {
            // drain: blockout after the final wrote(0) yields the remaining blocks
            vorbis_analysis_wrote(&vd, 0);
            while (vorbis_analysis_blockout(&vd, &vb) == 1) run.blockEnds.push_back(vb.granulepos);
            finished = true;
        }
    }

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return run;
}

// Padding for a loop: the distance from the loop's end to the end of the block that spans it,
// provided that layout stays the same once the padding is really there.
size_t loopPadding(const Audio& audio, float quality, uint32_t serial)
{
    const int64_t frames = int64_t(audio.frames());
    std::vector<unsigned char> scratch;
    size_t pad = std::min<size_t>(2048, audio.frames());
    for (int attempt = 0; attempt < 3; ++attempt) {
        Run r = encodeOnce(audio, quality, serial, pad, true, scratch);
        // the block ends are the granules the packets will carry; find the first one past the loop
        int64_t prev = 0, next = -1;
        for (int64_t g : r.blockEnds) {
            if (g <= frames) prev = std::max(prev, g);
            else if (next < 0 || g < next) next = g;
        }
        if (next < 0) return 0;
        size_t want = size_t(next - frames);
        if (want == pad) return pad;
        if (want == 0 || want > 2048) return 0;
        pad = want;
    }
    return 0;
}

// Decodes an encoded file from memory (to measure what the game will hear).
struct MemoryFile {
    const std::vector<unsigned char>* data;
    size_t pos;
};

size_t memRead(void* ptr, size_t size, size_t n, void* src)
{
    auto* f = static_cast<MemoryFile*>(src);
    size_t bytes = std::min(size * n, f->data->size() - f->pos);
    std::memcpy(ptr, f->data->data() + f->pos, bytes);
    f->pos += bytes;
    return size ? bytes / size : 0;
}

bool decode(const std::vector<unsigned char>& bytes, int channels, std::vector<float>& pcm)
{
    MemoryFile f{&bytes, 0};
    ov_callbacks cb{memRead, nullptr, nullptr, nullptr};
    OggVorbis_File vf;
    if (ov_open_callbacks(&f, &vf, nullptr, 0, cb) != 0) return false;
    int section = 0;
    while (true) {
        float** buf = nullptr;
        long n = ov_read_float(&vf, &buf, 4096, &section);
        if (n <= 0) break;
        for (long k = 0; k < n; ++k)
            for (int c = 0; c < channels; ++c) pcm.push_back(buf[c][k]);
    }
    ov_clear(&vf);
    return true;
}

}  // namespace

bool encodeVorbis(const Audio& audio, float quality, uint32_t serial, std::vector<unsigned char>& out, std::string& error)
{
    if (audio.frames() == 0) {
        error = "nothing to encode";
        return false;
    }
    if (!encodeOnce(audio, quality, serial, 0, false, out).ok) {
        error = "vorbis encoder failed";
        return false;
    }
    if (!audio.loop) return true;
    // The coding noise on either side of a loop's seam differs, and in a smooth passage that step
    // can click. Then the loop is encoded with its own beginning after its end (the decoder trims
    // it off again), so the codec sees the real continuation; failing that, at a higher quality,
    // where the noise is smaller.
    size_t pad = 0;
    for (int attempt = 0;; ++attempt) {
        std::vector<float> pcm;
        double worst = 0;
        if (!decode(out, audio.channels, pcm) || pcm.size() != audio.samples.size()) {
            error = "encoded loop does not decode to its own length";
            return false;
        }
        if (!seamClicks(pcm, audio.channels, kSeamSpikeLimit * 0.9, worst) || quality >= 0.9f) return true;
        if (attempt == 0)
            pad = loopPadding(audio, quality, serial);
        else
            quality += 0.15f;
        if (!encodeOnce(audio, quality, serial, pad, false, out).ok && !encodeOnce(audio, quality, serial, 0, false, out).ok) {
            error = "vorbis encoder failed";
            return false;
        }
    }
}

}  // namespace synth
