#pragma once
// The headless platform, started once per test run, and a fresh store for
// each test that plays the game in process.
#include "app/game_state.h"
#include "platform/platform.h"

inline void FreshHeadlessStore() {
    static bool started = false;
    if (!started) {
        PlatformConfig config;
        config.headless = true;
        PlatformInit(config);
        started = true;
    }
    InitGameState();
}
