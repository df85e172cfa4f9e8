#include "shell/bench.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/platform.h"

namespace {

long long Clock(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

long long ThreadNs() { return Clock(CLOCK_THREAD_CPUTIME_ID); }
long long ProcessNs() { return Clock(CLOCK_PROCESS_CPUTIME_ID); }
long long WallNs() { return Clock(CLOCK_MONOTONIC); }

// Taken before main: the wall clock of the first frame counts from here.
const long long gProcessStartWall = WallNs();

struct BenchRecord {
    long long startUpCpuNs = 0;
    long long loopStartNs = 0;
    long long loopEndNs = 0;
    long long frameStartNs = 0;
    long long worstNs = -1;
    long long firstFramesWallNs[3] = {};
    long long firstFramesCpuNs[3] = {};
    int worstFrame = -1;
    int frames = 0;
};
BenchRecord gBench;

// Every frame's time, for the median (steadier than the mean when other
// processes share the cores).
constexpr int kKeptFrames = 16384;
long long gFrameNs[kKeptFrames];

uint32_t gCopyFrom[kScreenWidth * kScreenHeight];
uint32_t gCopyTo[kScreenWidth * kScreenHeight];

// What one reading of the thread's CPU clock costs (a system call, not a
// vDSO read): the frames are timed with two of them each, and that time is
// the benchmark's own, not the game's.
long long ClockReadNs() {
    constexpr int kBatches = 9, kReads = 200;
    long long batch[kBatches];
    for (long long& b : batch) {
        long long t0 = ThreadNs();
        for (int i = 0; i < kReads; ++i) (void)ThreadNs();
        b = (ThreadNs() - t0) / kReads;
    }
    std::sort(batch, batch + kBatches);
    return batch[kBatches / 2];
}

}  // namespace

double MeasureFrameCopyUs() {
    for (size_t i = 0; i < std::size(gCopyFrom); ++i) gCopyFrom[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFFu;
    // Called through a pointer the compiler cannot see through: every copy
    // happens.
    static void* (*volatile copyFn)(void*, const void*, size_t) = std::memcpy;
    auto copy = [] { copyFn(gCopyTo, gCopyFrom, sizeof gCopyTo); };
    for (int i = 0; i < 20; ++i) copy();
    // The median of several batches: a batch that met another process on
    // this core does not count.
    constexpr int kBatches = 15, kCopies = 20;
    long long batch[kBatches];
    for (long long& b : batch) {
        long long t0 = ThreadNs();
        for (int i = 0; i < kCopies; ++i) copy();
        b = ThreadNs() - t0;
    }
    std::sort(batch, batch + kBatches);
    return static_cast<double>(batch[kBatches / 2]) / kCopies / 1000.0;
}

void BenchStartUpDone() {
    gBench = BenchRecord{};
    gBench.startUpCpuNs = ProcessNs();
    gBench.loopStartNs = gBench.startUpCpuNs;
}

void BenchFrameBegin() { gBench.frameStartNs = ThreadNs(); }

void BenchFrameEnd(int frame) {
    long long spent = ThreadNs() - gBench.frameStartNs;
    if (spent > gBench.worstNs) {
        gBench.worstNs = spent;
        gBench.worstFrame = frame;
    }
    if (gBench.frames < 3) {
        gBench.firstFramesWallNs[gBench.frames] = WallNs() - gProcessStartWall;
        gBench.firstFramesCpuNs[gBench.frames] = ProcessNs();
    }
    if (gBench.frames < kKeptFrames) gFrameNs[gBench.frames] = spent;
    ++gBench.frames;
}

void BenchReport() {
    // The loop has just ended (the frame count was reached or the game quit).
    gBench.loopEndNs = ProcessNs();
    // Each frame read the clock twice: one reading falls inside a frame's
    // own span, both inside the loop's.
    const long long clockNs = ClockReadNs();
    // The copy is timed after the frames, on the same warmed-up process.
    double copyUs = MeasureFrameCopyUs();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    int frames = gBench.frames > 0 ? gBench.frames : 1;
    int kept = std::min(gBench.frames, kKeptFrames);
    std::sort(gFrameNs, gFrameNs + kept);
    double medianUs = kept > 0 ? static_cast<double>(std::max(0LL, gFrameNs[kept / 2] - clockNs)) / 1000.0 : 0.0;
    double perFrameUs =
        static_cast<double>(std::max(0LL, gBench.loopEndNs - gBench.loopStartNs - 2 * clockNs * gBench.frames)) / frames /
        1000.0;
    gBench.worstNs = std::max(0LL, gBench.worstNs - clockNs);
    std::printf(
        "frames=%d us_per_frame=%.1f memcpy_us=%.1f ratio=%.2f fps=%.0f median_us=%.1f median_ratio=%.2f "
        "worst_us=%.0f worst_frame=%d "
        "peak_rss_kb=%ld startup_cpu_ms=%.1f first_frames_ms=%.1f,%.1f,%.1f first_frames_cpu_ms=%.1f,%.1f,%.1f "
        "clock_read_ns=%lld\n",
        gBench.frames, perFrameUs, copyUs, copyUs > 0 ? perFrameUs / copyUs : 0.0,
        perFrameUs > 0 ? 1e6 / perFrameUs : 0.0, medianUs, copyUs > 0 ? medianUs / copyUs : 0.0,
        static_cast<double>(gBench.worstNs) / 1000.0, gBench.worstFrame,
        usage.ru_maxrss, static_cast<double>(gBench.startUpCpuNs) / 1e6,
        static_cast<double>(gBench.firstFramesWallNs[0]) / 1e6, static_cast<double>(gBench.firstFramesWallNs[1]) / 1e6,
        static_cast<double>(gBench.firstFramesWallNs[2]) / 1e6, static_cast<double>(gBench.firstFramesCpuNs[0]) / 1e6,
        static_cast<double>(gBench.firstFramesCpuNs[1]) / 1e6, static_cast<double>(gBench.firstFramesCpuNs[2]) / 1e6,
        clockNs);
    std::fflush(stdout);
}
