#pragma once
// In-process set-up for the front-end tests: the headless platform, a fresh
// store with its colours and a new game, an empty save folder of its own
// and the built map files.
#include <string>

#include "core/game_state.h"
#include "core/input.h"
#include "front/new_game.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "support/headless.h"
#include "support/test_util.h"

inline void FrontFresh() {
    FreshHeadlessStore();
    SetStartupColours();
    ResetNewGame();
    SetSaveDir(MakeTempDir());
    SetDataDir(TAMBERLO_DATA_DIR);
    ClearDrawScreen();
}

// The input of one frame, as the main loop's polling would leave it.
struct Press {
    bool decide = false, cancel = false, next = false, end = false;
    int dirX = 0, dirY = 0;
    bool left = false, right = false;  // mouse clicks
    int wheel = 0;
};

inline void SetInput(const Press& p) {
    gs.buttonPressed[kDecideButton] = p.decide;
    gs.buttonPressed[kCancelButton] = p.cancel;
    gs.buttonPressed[kNextPageButton] = p.next;
    gs.buttonPressed[kEndSceneButton] = p.end;
    gs.dirX = static_cast<uint8_t>(p.dirX);
    gs.dirY = static_cast<uint8_t>(p.dirY);
    gs.mouseClick[kMouseLeft] = p.left;
    gs.mouseClick[kMouseRight] = p.right;
    gs.wheelDelta = p.wheel;
}

inline void ClearFrameInput() {
    for (uint8_t& b : gs.buttonPressed) b = 0;
    gs.dirX = gs.dirY = 0;
    gs.mouseClick[kMouseLeft] = gs.mouseClick[kMouseRight] = 0;
    gs.wheelDelta = 0;
}

inline uint32_t PixelAt(int x, int y) { return BackBuffer()[y * kScreenWidth + x]; }

// Pixels of a colour inside a rectangle (x0..x1, y0..y1 exclusive).
inline int CountColour(int x0, int y0, int x1, int y1, uint32_t colour) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += PixelAt(x, y) == colour;
    return n;
}
