#pragma once
// Frame hashing for golden captures. Set TAMBERLO_TEST_CAPTURES to a folder
// to also get the frames as PNG files for looking at.
//
// Re-pinning a golden frame after a deliberate change of the art: run the
// failing test with TAMBERLO_TEST_CAPTURES=DIR, look at the PNG, and when it
// is right replace the pin line the failure names with the line it prints.
// A pinned frame never skips itself: a changed picture always fails.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/png_io.h"

// A pinned frame: the hash of the art it was drawn with and of the frame.
struct PinnedFrame {
    uint64_t sheets;
    uint64_t frame;
};

inline uint64_t FrameHash() {
    uint64_t h = 1469598103934665603ull;
    const uint32_t* px = BackBuffer();
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
        h ^= px[i];
        h *= 1099511628211ull;
    }
    return h;
}

inline void KeepFrame(const char* name) {
    const char* dir = std::getenv("TAMBERLO_TEST_CAPTURES");
    if (!dir || !*dir) return;
    std::string path = std::string(dir) + "/" + name + ".png";
    WritePng(path.c_str(), BackBuffer(), kScreenWidth, kScreenHeight);
}
