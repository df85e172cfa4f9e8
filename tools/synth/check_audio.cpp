// check_audio DIR [DIR2]: verifies the rendered music and effects.
// Every MUSIC_3000..3019 and SE_3100..3126 exists and decodes; lengths suit their roles; loops
// join without a jump at the seam; nothing clips or is silent; the total stays small.
// With DIR2 (a second render of the same scores) every file must also be byte-identical.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "seam.h"

namespace fs = std::filesystem;

namespace {

// Expected properties of one rendered file: its id (which fileName turns into the file name),
// whether it loops, the allowed duration in seconds with both bounds inclusive, and a label used
// in messages. The loop flag chooses between the seam check and the start and end click checks.
struct Role {
    int id;
    bool loop;
    double minSec, maxSec;
    const char* what;
};

// clang-format off
const Role kRoles[] = {
    {3000, true, 40, 120, "title"},           {3001, true, 30, 120, "event scenes"},
    {3002, true, 20, 120, "name entry"},      {3003, true, 60, 150, "world map"},
    {3004, true, 40, 120, "towns"},           {3005, true, 40, 120, "caves"},
    {3006, true, 40, 120, "towers"},          {3007, true, 40, 120, "shrines"},
    {3008, true, 40, 120, "castles"},         {3009, false, 3, 5, "inn jingle"},
    {3010, true, 40, 120, "ship"},            {3011, true, 40, 120, "airship"},
    {3012, true, 25, 120, "battle"},          {3013, true, 25, 120, "story battle"},
    {3014, true, 30, 150, "final battle"},    {3015, false, 2, 3, "level-up"},
    {3016, true, 8, 60, "victory"},           {3017, false, 4, 6, "defeat"},
    {3018, false, 3, 5, "revival"},           {3019, true, 60, 240, "ending"},
    {3100, true, 0.5, 8, "knock/steps"},      {3101, true, 2, 12, "crickets"},
    {3102, true, 1, 8, "rustle"},             {3103, true, 2, 12, "fire"},
    {3104, false, 0.2, 2.5, "door"},          {3105, false, 0.02, 0.25, "cursor"},
    {3106, false, 0.05, 0.6, "refusal"},      {3107, false, 0.1, 1.5, "stairs"},
    {3108, false, 0.3, 3, "warp"},            {3109, false, 0.2, 2, "spell"},
    {3110, false, 0.05, 1, "enemy hit"},      {3111, false, 0.05, 1, "attack"},
    {3112, false, 0.05, 1, "member hit"},     {3113, false, 0.05, 1, "miss"},
    {3114, false, 0.005, 0.15, "click"},      {3115, false, 0.1, 1.5, "critical"},
    {3116, false, 0.1, 2, "success"},         {3117, false, 0.3, 3, "fall"},
    {3118, false, 0.05, 1.2, "poison"},       {3119, false, 0.05, 1.5, "damage floor"},
    {3120, false, 0.3, 3, "hidden passage"},  {3121, false, 0.1, 2, "escape"},
    {3122, false, 0.3, 5, "chime"},           {3123, false, 0.02, 0.3, "bump"},
    {3124, false, 0.2, 2, "heal"},            {3125, true, 2, 16, "waves"},
    {3126, true, 2, 16, "wind"},
};
// clang-format on

constexpr double kMaxTotalBytes = 8.0e6;

// Ids below 3100 are music and the rest are effects: 3003 gives "MUSIC_3003.ogg" and 3125 gives
// "SE_3125.ogg".
std::string fileName(int id) { return (id < 3100 ? "MUSIC_" : "SE_") + std::to_string(id) + ".ogg"; }

// Decoded audio with channels interleaved, so channel c of frame k sits at k * channels + c;
// frames() returns 0 while channels is 0 instead of dividing by zero.
struct Pcm {
    int rate = 0, channels = 0;
    std::vector<float> s;  // interleaved
    size_t frames() const { return channels ? s.size() / size_t(channels) : 0; }
};

// Decodes the whole file by appending to pcm.s, with rate and channels taken from the stream's
// info; on a failed open or a negative read it sets error and returns false.
bool decode(const fs::path& path, Pcm& pcm, std::string& error)
{
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        error = "not an Ogg Vorbis file";
        return false;
    }
    vorbis_info* vi = ov_info(&vf, -1);
    pcm.rate = int(vi->rate);
    pcm.channels = vi->channels;
    int section = 0;
    while (true) {
        float** buf = nullptr;
        // Each call yields up to 4096 frames as one array per channel; 0 marks the end of the
        // stream and a negative value is an error code.
        long n = ov_read_float(&vf, &buf, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            ov_clear(&vf);
            error = "decode error " + std::to_string(n);
            return false;
        }
        // Converts the per-channel arrays into the interleaved layout that Pcm expects.
        for (long k = 0; k < n; ++k)
            for (int c = 0; c < pcm.channels; ++c) pcm.s.push_back(buf[c][k]);
    }
    ov_clear(&vf);
    return true;
}

// Reads the whole file; used only for the byte-for-byte comparison of two renders.
std::vector<unsigned char> readBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit codes: 2 for bad usage, 1 when any check fails, 0 when every sound passes.
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: check_audio DIR [SECOND_RENDER_DIR]\n");
        return 2;
    }
    const fs::path dir = argv[1];
    int failures = 0;
    // Checks report and count problems rather than stop, so a single run lists every fault.
    auto fail = [&](const std::string& name, const std::string& msg) {
        std::fprintf(stderr, "FAIL %s: %s\n", name.c_str(), msg.c_str());
        ++failures;
    };

    double total = 0;
    std::vector<double> musicLoudness;
    for (const Role& r : kRoles) {
        const std::string name = fileName(r.id);
        const fs::path path = dir / name;
        std::error_code ec;
        // A missing, undecodable or empty file skips its remaining checks through continue.
        if (!fs::exists(path, ec)) {
            fail(name, "missing");
            continue;
        }
        // The size counts toward the total even when later checks on the file fail.
        total += double(fs::file_size(path, ec));
        if (argc == 3 && readBytes(path) != readBytes(fs::path(argv[2]) / name)) fail(name, "differs between the two renders");

        Pcm p;
        std::string error;
        if (!decode(path, p, error)) {
            fail(name, error);
            continue;
        }
        const size_t n = p.frames();
        // The seam and edge checks read the first and last frame, so fewer than two frames is
        // treated as empty.
        if (n < 2) {
            fail(name, "empty");
            continue;
        }
        // For example, 96000 frames at 32000 Hz is 3.0 s.
        const double sec = double(n) / p.rate;
        if (sec < r.minSec || sec > r.maxSec) {
            char b[160];
            std::snprintf(b, sizeof b, "%s lasts %.3f s, expected %.3f to %.3f s", r.what, sec, r.minSec, r.maxSec);
            fail(name, b);
        }

        // Peak and RMS are taken over all samples of every channel together.
        double peak = 0, sum = 0;
        for (float x : p.s) {
            peak = std::max(peak, double(std::fabs(x)));
            sum += double(x) * x;
        }
        const double rms = std::sqrt(sum / double(p.s.size()));
        // The 1e-9 floor keeps log10 finite, so pure silence reports -180 dB.
        const double rmsDb = 20 * std::log10(std::max(rms, 1e-9));
        if (peak >= 0.995) fail(name, "clips (peak " + std::to_string(peak) + ")");
        // An RMS below 0.003 is about -50.5 dB.
        if (rms < 0.003) fail(name, "is nearly silent");
        // Only looping music other than 3016 joins the loudness comparison; effects and one-shot
        // jingles stay out.
        if (r.loop && r.id < 3100 && r.id != 3016) musicLoudness.push_back(rmsDb);

        // worstSeam is the largest spike over all channels and is only printed.
        double worstSeam = 0;
        for (int c = 0; c < p.channels; ++c) {
            const float first = p.s[size_t(c)];
            const float last = p.s[(n - 1) * size_t(p.channels) + size_t(c)];
            if (r.loop) {
                double jump = 0;
                // seamSpike returns a spike figure for channel c and sets jump; a seam fails only
                // when both exceed their limits.
                const double spike = synth::seamSpike(p.s, p.channels, c, jump);
                worstSeam = std::max(worstSeam, spike);
                if (spike > synth::kSeamSpikeLimit && jump > synth::kSeamJumpFloor) {
                    char b[160];
                    std::snprintf(b, sizeof b, "loop seam clicks: jump %.4f, %.1f times the usual curvature, channel %d", jump, spike, c);
                    fail(name, b);
                }
            } else {
                // A one-shot sound may start at up to 0.05 in magnitude but must end within 0.01.
                if (std::fabs(first) > 0.05) fail(name, "starts with a click");
                if (std::fabs(last) > 0.01) fail(name, "ends with a click");
            }
        }
        // The temporary seam string lives until the end of the full expression, so its c_str()
        // stays valid for the whole printf call.
        std::printf("%-15s %-15s %5s %8.3f s  peak %5.3f  rms %6.1f dB%s\n", name.c_str(), r.what, r.loop ? "loop" : "once", sec, peak,
                    rmsDb, r.loop ? ("  seam " + std::to_string(worstSeam)).c_str() : "");
    }

    // Skipped when no looping music decoded; otherwise the quietest and loudest tracks must lie
    // within 6 dB of each other.
    if (!musicLoudness.empty()) {
        auto [lo, hi] = std::minmax_element(musicLoudness.begin(), musicLoudness.end());
        std::printf("looping music loudness spans %.1f dB .. %.1f dB\n", *lo, *hi);
        if (*hi - *lo > 6.0) fail("music", "looping tracks differ in loudness by more than 6 dB");
    }
    std::printf("total %.0f bytes\n", total);
    // The limit is 8,000,000 bytes, counted in decimal.
    if (total > kMaxTotalBytes) fail("total", "embedded audio exceeds 8 MB");
    if (failures) {
        std::fprintf(stderr, "%d problem(s)\n", failures);
        return 1;
    }
    // 47 roles: 20 music tracks and 27 effects.
    std::printf("all %zu sounds pass\n", std::size(kRoles));
    return 0;
}
