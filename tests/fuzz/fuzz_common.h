#pragma once
// Shared by the fuzz harnesses: the game started once in process (headless,
// the built map files, a save folder of the harness's own) and restarted
// from its first frame for every input; a finding is an abort.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/game_state.h"
#include "shell/headless.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "support/in_game.h"
#include "support/monkey_input.h"

namespace fuzz {

// A new folder for the harness's files: in memory when the machine has a
// tmpfs, since every input writes files and a disk would set the pace.
inline std::string NewFolder(const char* what) {
    std::string tmpl = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/tamberlo-" + what + "-XXXXXX";
    const char* made = mkdtemp(tmpl.data());
    if (!made) std::abort();
    return made;
}

inline const std::string& SaveFolder() {
    static const std::string dir = NewFolder("fuzz");
    return dir;
}

inline void Boot() { in_game::Start(TAMBERLO_DATA_DIR, SaveFolder()); }

// For the harnesses of the small files, which need no game: the store and
// the platform once, the folders, no waiting for the disk.
inline void SetUpFiles() {
    static bool done = false;
    if (done) return;
    PlatformConfig config;
    config.headless = true;
    PlatformInit(config);
    InitGameState();
    SetDataDir(TAMBERLO_DATA_DIR);
    SetSaveDir(SaveFolder());
    SetWritesDurable(false);
    done = true;
}

inline void WriteSaveFile(const char* name, const uint8_t* data, size_t size) {
    std::string path = SaveFolder() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

// A seed for the random keys that follow an input, from the input itself,
// so a finding replays exactly. Left out of the coverage tracing: a save
// slot's 24 KB made the hash a tenth of an input's time.
__attribute__((noinline, no_sanitize("coverage"))) inline uint32_t SeedOf(const uint8_t* data, size_t size) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

inline void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

// Frames of random keys (a walker's when walk); stops early when the game ends.
// Pixels are written on every sixteenth frame and the last: the game works out
// what to draw where on every frame, and the pixel loops, which otherwise
// take most of an input's time, still see every state that lasts.
inline void Play(uint32_t seed, int frames, bool walk = false) {
    MonkeyInput monkey(seed);
    monkey.SetWalker(walk);
    for (int f = 0; f < frames && gs.quitRequested == 0; ++f) {
        SetPixelWorkSkipped(f % 16 != 15 && f != frames - 1);
        StepHeadlessFrame(monkey.Next());
    }
    SetPixelWorkSkipped(false);
}

inline VirtualInput Keys(int padBits) {
    VirtualInput in;
    in.padBits = padBits;
    return in;
}

}  // namespace fuzz
