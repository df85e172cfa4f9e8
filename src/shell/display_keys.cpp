/*
 * Handles the display keys passed as bits. It switches between window and full screen, steps the
 * window scale through 1, 1.5 and 2, and saves a screenshot of the back buffer. Each mode change
 * is applied at once and then written to the option file. Screenshots are PNG files named from the
 * local time, with a counter added when the name is already taken.
 */
#include "shell/display_keys.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <vector>

#include "core/game_state.h"
#include "front/option_file.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/png_io.h"
#include "platform/user_dirs.h"

namespace {

constexpr double kScales[] = {1.0, 1.5, 2.0};

// Uses exact float comparison against the table; a scale not found there falls back to index 0,
// which is 1x.
int SizeIndex(double scale) {
    for (int i = 0; i < 3; ++i)
        if (scale == kScales[i]) return i;
    return 0;
}

// The option file takes the values the OPTION screen writes: a window and
// its size, or full screen with size 0.
void ApplyAndSave(bool fullscreen, int size) {
    SetDisplayMode(fullscreen, kScales[size]);
    gs.options[kOptFullScreen] = fullscreen ? 1 : 0;
    gs.options[kOptWindowSize] = fullscreen ? 0 : size;
    SaveOptions();
}

}  // namespace

std::string WriteScreenshot(const std::string& dir) {
    std::vector<uint8_t> png;
    if (!EncodePng(BackBuffer(), kScreenWidth, kScreenHeight, &png)) return "";
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "tamberlo-%Y%m%d-%H%M%S", &local);
    // A second shot in the same second gets "-2"; once 99 names are taken, it gives up and returns
    // an empty string.
    for (int n = 1; n < 100; ++n) {
        char name[48];
        if (n == 1)
            std::snprintf(name, sizeof name, "/%s.png", stamp);
        else
            std::snprintf(name, sizeof name, "/%s-%d.png", stamp, n);
        std::string path = dir + name;
        if (access(path.c_str(), F_OK) == 0) continue;
        return WriteFileAtomic(path, png.data(), png.size()) ? path : "";
    }
    return "";
}

void HandleDisplayKeys(int keys) {
    if (keys & kDisplayKeyFullScreen) {
        // The toggle keeps the current size index, but ApplyAndSave stores it only when going back
        // to a window; full screen stores size 0.
        ApplyAndSave(!DisplayIsFullScreen(), SizeIndex(DisplayWindowScale()));
    }
    if (keys & kDisplayKeyWindowSize) {
        // From full screen: back to the window it had before; else the next size.
        int size = SizeIndex(DisplayWindowScale());
        // In a window, index 2 wraps to 0, so 2x steps back to 1x.
        ApplyAndSave(false, DisplayIsFullScreen() ? size : (size + 1) % 3);
    }
    if (keys & kDisplayKeyScreenshot) {
        std::string dir = ScreenshotDir(SaveDir());
        std::string path = WriteScreenshot(dir);
        if (path.empty())
            std::fprintf(stderr, "tamberlo: cannot write a screenshot in %s\n", dir.c_str());
        else
            std::fprintf(stderr, "tamberlo: screenshot %s\n", path.c_str());
    }
}
