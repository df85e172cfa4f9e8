#pragma once
// Frame hashing for golden captures. Set TAMBERLO_TEST_CAPTURES to a folder
// to also get the frames as PNG files for looking at.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/png_io.h"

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
