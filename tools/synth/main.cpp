// synth: renders the game's music and sound-effect scores to Ogg Vorbis.
//   synth --out DIR --music content/music --sfx content/sfx [--jobs N] [--only NAME]
// Music score NN_name.score becomes MUSIC_30NN.ogg, effect score NN_name.score becomes SE_31NN.ogg.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "encode.h"
#include "render.h"
#include "score.h"

namespace fs = std::filesystem;

namespace {

// Every score renders at 32000 Hz; the counts mean the music directory must hold exactly numbers
// 00..19 and the effects directory 00..26.
constexpr int kSampleRate = 32000;
constexpr int kMusicTracks = 20;
constexpr int kEffects = 27;

// One score to render and encode into one output file; the serial is fixed per file.
struct Job {
    fs::path input;
    fs::path output;
    int channels;
    float quality;
    uint32_t serial;
    double weight;  // rough cost, for ordering
};

// Scans dir for .score files and places each one in the slot named by its two-digit prefix. Every
// slot from 0 to count-1 must be filled exactly once, and the jobs are appended in number order.
// Files with other extensions are ignored; a bad name, an out-of-range number, a duplicate, an
// unreadable directory or a gap prints a message and returns false.
bool collect(const fs::path& dir, int count, int firstId, const char* prefix, int channels, float quality,
             const fs::path& outDir, std::vector<Job>& jobs)
{
    std::vector<fs::path> found(static_cast<size_t>(count), fs::path());
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() != ".score") continue;
        // A valid name looks like "07_x.score".
        if (name.size() < 4 || !isdigit(static_cast<unsigned char>(name[0])) ||
            !isdigit(static_cast<unsigned char>(name[1])) || name[2] != '_') {
            std::fprintf(stderr, "synth: %s: score names start with two digits and '_'\n", e.path().c_str());
            return false;
        }
        int n = (name[0] - '0') * 10 + (name[1] - '0');
        // For example, "25_x.score" in the music directory, where count is 20, is rejected.
        if (n >= count) {
            std::fprintf(stderr, "synth: %s: number %d is out of range\n", e.path().c_str(), n);
            return false;
        }
        if (!found[size_t(n)].empty()) {
            std::fprintf(stderr, "synth: %s and %s share number %d\n", found[size_t(n)].c_str(), e.path().c_str(), n);
            return false;
        }
        found[size_t(n)] = e.path();
    }
    // If the directory cannot be opened, the loop body never runs and ec carries the reason.
    if (ec) {
        std::fprintf(stderr, "synth: cannot read %s: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    for (int n = 0; n < count; ++n) {
        if (found[size_t(n)].empty()) {
            std::fprintf(stderr, "synth: %s has no score numbered %02d\n", dir.c_str(), n);
            return false;
        }
        Job j;
        j.input = found[size_t(n)];
        j.output = outDir / (std::string(prefix) + std::to_string(firstId + n) + ".ogg");
        j.channels = channels;
        j.quality = quality;
        // The serial depends only on the output id, so rendering the same score again yields the
        // same stream bytes.
        j.serial = 0x54414D00u + uint32_t(firstId + n);  // fixed per file: same score, same bytes
        // The weight only orders the work: a larger score or more channels is assumed to cost
        // more.
        j.weight = double(fs::file_size(j.input)) * channels;
        jobs.push_back(j);
    }
    return true;
}

// Leaves a file untouched, timestamp included, when it already holds exactly these bytes; returns
// false only when the write fails.
bool writeIfChanged(const fs::path& path, const std::vector<unsigned char>& data)
{
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::vector<unsigned char> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (old == data) return true;
    }
    // The read handle is closed before the same path is reopened for truncating.
    in.close();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    return bool(out);
}

}  // namespace

int main(int argc, char** argv)
{
    fs::path outDir, musicDir, sfxDir;
    // Two threads by default; --jobs is clamped to at least 1, so a non-numeric value (atoi gives
    // 0) also means one thread.
    int threads = 2;
    std::string only;
    bool verbose = false;
    bool stems = false;
    bool dump = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Consumes the next argument as the option's value, or exits with code 2 if there is none.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "synth: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--out") outDir = value();
        else if (a == "--music") musicDir = value();
        else if (a == "--sfx") sfxDir = value();
        else if (a == "--jobs") threads = std::max(1, std::atoi(value().c_str()));
        else if (a == "--only") only = value();
        else if (a == "-v") verbose = true;
        else if (a == "--stems") stems = true;
        else if (a == "--dump") dump = true;
        else {
            std::fprintf(stderr, "usage: synth --out DIR --music DIR --sfx DIR [--jobs N] [--only SUBSTRING] [-v] [--stems] [--dump]\n");
            return 2;
        }
    }
    if (outDir.empty() || musicDir.empty() || sfxDir.empty()) {
        std::fprintf(stderr, "usage: synth --out DIR --music DIR --sfx DIR [--jobs N] [--only SUBSTRING] [-v] [--stems] [--dump]\n");
        return 2;
    }
    std::error_code ec;
    // An error here is not reported on its own; it shows up later as a "cannot write" failure,
    // because write failures leave error empty.
    fs::create_directories(outDir, ec);

    std::vector<Job> jobs;
    // Music is stereo at quality 0.0 and effects mono at 0.2. Both directories are collected
    // before --only filters, so even a partial run needs complete directories.
    if (!collect(musicDir, kMusicTracks, 3000, "MUSIC_", 2, 0.0f, outDir, jobs)) return 1;
    if (!collect(sfxDir, kEffects, 3100, "SE_", 1, 0.2f, outDir, jobs)) return 1;
    // Keeps only the jobs whose input file name contains the given substring.
    if (!only.empty()) {
        jobs.erase(std::remove_if(jobs.begin(), jobs.end(),
                                  [&](const Job& j) { return j.input.filename().string().find(only) == std::string::npos; }),
                   jobs.end());
    }
    // Heaviest jobs start first so long renders do not finish last; the stable sort keeps number
    // order among equal weights.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.weight > b.weight; });

    // next hands each job index to exactly one worker. failed stops workers from taking new jobs
    // after the first error, while jobs already running still finish.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex printLock;
    auto worker = [&]() {
        while (true) {
            size_t k = next++;
            // The index is claimed before the check, so workers that overshoot the end simply
            // return.
            if (k >= jobs.size() || failed) return;
            const Job& j = jobs[k];
            synth::Score score;
            std::string error;
            if (!synth::parseScore(j.input.string(), score, error)) {
                std::lock_guard<std::mutex> g(printLock);
                std::fprintf(stderr, "synth: %s\n", error.c_str());
                failed = true;
                return;
            }
            // Chord roots and basses print as pitch classes after transposition; adding 120 keeps
            // the remainder non-negative, so root 2 with transpose -5 gives (2 - 5 + 120) % 12 =
            // 9.
            if (dump) {
                // note list for offline checks of harmony: voice start length pitch / chord start root bass intervals
                std::lock_guard<std::mutex> g(printLock);
                for (const synth::Note& n : score.notes)
                    std::printf("N %s %s %lld %lld %d %d\n", j.input.filename().c_str(), score.voiceNames[size_t(n.voice)].c_str(),
                                (long long)n.start, (long long)n.length, n.pitch, n.drum ? 1 : 0);
                for (const synth::ChordSpan& c : score.chords) {
                    std::printf("C %s %lld %d %d", j.input.filename().c_str(), (long long)c.start, (c.root + score.transpose + 120) % 12,
                                (c.bass + score.transpose + 120) % 12);
                    for (int iv : c.intervals) std::printf(" %d", iv);
                    std::printf("\n");
                }
            }
            // Per-voice levels are printed from the score before the full render.
            if (stems) {
                std::vector<double> levels = synth::voiceLevels(score, kSampleRate);
                std::lock_guard<std::mutex> g(printLock);
                std::printf("%s:", j.input.filename().c_str());
                for (size_t v = 0; v < levels.size(); ++v) std::printf(" %s %.1f", score.voiceNames[v].c_str(), levels[v]);
                std::printf("\n");
            }
            const auto t0 = std::chrono::steady_clock::now();
            synth::Audio audio = synth::render(score, kSampleRate, j.channels);
            const auto t1 = std::chrono::steady_clock::now();
            std::vector<unsigned char> bytes;
            // An empty error here means encoding succeeded but writing the file failed.
            if (!synth::encodeVorbis(audio, j.quality, j.serial, bytes, error) || !writeIfChanged(j.output, bytes)) {
                std::lock_guard<std::mutex> g(printLock);
                std::fprintf(stderr, "synth: %s: %s\n", j.output.c_str(), error.empty() ? "cannot write" : error.c_str());
                failed = true;
                return;
            }
            if (verbose) {
                std::lock_guard<std::mutex> g(printLock);
                const auto t2 = std::chrono::steady_clock::now();
                std::printf("%-28s %-16s %6.2f s %7zu bytes  render %.2f s  encode %.2f s\n", j.input.filename().c_str(),
                            j.output.filename().c_str(), double(audio.frames()) / audio.rate, bytes.size(),
                            std::chrono::duration<double>(t1 - t0).count(), std::chrono::duration<double>(t2 - t1).count());
            }
        }
    };
    // Every worker draws from the same queue; the exit code is 1 if any job failed.
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    return failed ? 1 : 0;
}
