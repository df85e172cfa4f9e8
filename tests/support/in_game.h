#pragma once
// The whole game in process, for runs of many frames or many inputs (the
// slot field table, the monkey, the fuzzers): started once as the program
// starts, headless and with the music off (nothing listens), then every run
// begins from the store as it stood before the title's first frame.
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/app.h"
#include "core/game_state.h"
#include "shell/headless.h"
#include "front/save_slots.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace in_game {

struct Boot {
    alignas(GameState) unsigned char store[sizeof(GameState)];
    int pictures = 0;
    bool started = false;
};

inline Boot& TheBoot() {
    static Boot boot;
    return boot;
}

// Back to the store of the start, freeing the pictures loaded since.
inline void Restart() {
    Boot& b = TheBoot();
    FreePicturesSince(b.pictures);
    std::memcpy(static_cast<void*>(&gs), b.store, sizeof(GameState));
}

// Starts the game the first time; later calls only restart it.
inline void Start(const std::string& dataDir, const std::string& saveDir) {
    Boot& b = TheBoot();
    if (b.started) {
        Restart();
        return;
    }
    AppOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.saveDir = saveDir;
    if (!BootGame(options)) std::abort();
    std::atexit([] { ShutDownGame(); });  // everything freed, as a program that ends
    SetWritesDurable(false);
    gs.sound.musicOff = 1;
    b.pictures = PictureMark();
    std::memcpy(b.store, static_cast<const void*>(&gs), sizeof(GameState));
    b.started = true;
}

// True when a slot saved now would be accepted by the slot check: the game
// must never stand where a save of its own would be refused. A step under
// way is let finish first, as the command menu waits for it; a talk begun
// with the step holds it, so cancel (twice) and decide are pressed now and
// then to end that (a shop's list or the hideout's choice is left by cancel
// only; decide on them only leads back).
inline bool StateFitsASlot() {
    for (int i = 0; i < 600 && gs.stepCounter != 0 && gs.quitRequested == 0; ++i) {
        VirtualInput in;
        if (i % 4 == 3) in.padBits = (i / 4) % 3 == 2 ? PAD_INPUT_1 : PAD_INPUT_2;
        StepHeadlessFrame(in);
    }
    if (gs.quitRequested != 0) return true;  // nothing left to save
    static uint8_t image[kSlotFileBytes];
    PackSlot(image, 2013, 1, 4);
    return SlotImageValid(image, kSlotFileBytes);
}

}  // namespace in_game
