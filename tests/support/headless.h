#pragma once
// The headless platform, started once per test run, and a fresh store for
// each test that plays the game in process.
#include "core/game_state.h"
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

// The colours the program sets up once at start (before the first screen).
inline void SetStartupColours() {
    gs.ColorBlack = GetColor(0, 0, 0);
    gs.ColorWhite = GetColor(255, 255, 255);
    gs.ColorRed = GetColor(255, 0, 0);
    gs.ColorBlue = GetColor(0, 0, 255);
    gs.ColorOrange = GetColor(255, 159, 13);
}
