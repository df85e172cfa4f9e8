// The per-frame input rules: directions, button modes and latches, the
// joystick read last, its thresholds, and the mouse outside scenes.
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "core/input.h"
#include "front/scene_player.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace {

struct Frame {
    int pad;
    bool joy;
    unsigned jx, jy, jbuttons;
};

// Runs one polled frame and returns the store's view of it.
void Poll(const Frame& f) {
    VirtualInput in;
    in.padBits = f.pad;
    in.joystick = f.joy;
    in.joyX = f.jx;
    in.joyY = f.jy;
    in.joyButtons = f.jbuttons;
    SetVirtualInput(in);
    ClearInput();
    PollInput();
}

}  // namespace

TEST(Input, DirectionRules) {
    struct Case {
        const char* what;
        Frame frame;
        int dirX, dirY;
    } cases[] = {
        {"left alone", {PAD_INPUT_LEFT, false, 0, 0, 0}, 1, 0},
        {"left and right: right wins", {PAD_INPUT_LEFT | PAD_INPUT_RIGHT, false, 0, 0, 0}, 2, 0},
        {"up and down: down wins", {PAD_INPUT_UP | PAD_INPUT_DOWN, false, 0, 0, 0}, 0, 2},
        {"joystick read last beats the keyboard", {PAD_INPUT_RIGHT, true, 0, 0x7FFF, 0}, 1, 0},
        {"joystick at 0x3FFF: no direction", {0, true, 0x3FFF, 0x3FFF, 0}, 0, 0},
        {"joystick at 0x3FFE: left and up", {0, true, 0x3FFE, 0x3FFE, 0}, 1, 1},
        {"joystick at 0xBFFF: no direction", {0, true, 0xBFFF, 0xBFFF, 0}, 0, 0},
        {"joystick at 0xC000: right and down", {0, true, 0xC000, 0xC000, 0}, 2, 2},
        {"joystick centred keeps the keys", {PAD_INPUT_DOWN, true, 0x7FFF, 0x7FFF, 0}, 0, 2},
    };
    for (const Case& c : cases) {
        InitGameState();
        Poll(c.frame);
        EXPECT_EQ(gs.dirX, c.dirX) << c.what;
        EXPECT_EQ(gs.dirY, c.dirY) << c.what;
    }
}

TEST(Input, ButtonModesAndLatches) {
    InitGameState();  // modes 1, 1, 0, 0
    const Frame held = {PAD_INPUT_1 | PAD_INPUT_3, false, 0, 0, 0};
    const Frame none = {0, false, 0, 0, 0};

    Poll(held);  // once-per-press fires on the first frame; every-frame fires
    EXPECT_EQ(gs.buttonPressed[kDecideButton], 1);
    EXPECT_EQ(gs.buttonPressed[kNextPageButton], 1);
    Poll(held);  // held: the latch holds button 0, button 2 repeats
    EXPECT_EQ(gs.buttonPressed[kDecideButton], 0);
    EXPECT_EQ(gs.buttonPressed[kNextPageButton], 1);
    Poll(none);
    Poll(held);  // released and pressed again: fires again
    EXPECT_EQ(gs.buttonPressed[kDecideButton], 1);

    // Disabled until released: nothing fires, and after the mode returns to
    // once-per-press the button must first be let go.
    gs.buttonMode[kDecideButton] = kUntilReleased;
    Poll(held);
    EXPECT_EQ(gs.buttonPressed[kDecideButton], 0);
    gs.buttonMode[kDecideButton] = kOncePerPress;
    Poll(held);
    EXPECT_EQ(gs.buttonPressed[kDecideButton], 0);
    Poll(none);
    Poll(held);
    EXPECT_EQ(gs.buttonPressed[kDecideButton], 1);
}

TEST(Input, KeyboardAndJoystickLatchesAreIndependent) {
    InitGameState();
    // Z and joystick button 1 in the same frame: one press this frame.
    Poll({PAD_INPUT_1, true, 0x7FFF, 0x7FFF, 1});
    EXPECT_EQ(gs.buttonPressed[kDecideButton], 1);
    EXPECT_EQ(gs.keyLatch[kDecideButton], 1);
    EXPECT_EQ(gs.joyLatch[kDecideButton], 1);
    // Keyboard still held, joystick released then pressed: the joystick fires.
    Poll({PAD_INPUT_1, true, 0x7FFF, 0x7FFF, 0});
    EXPECT_EQ(gs.buttonPressed[kDecideButton], 0);
    Poll({PAD_INPUT_1, true, 0x7FFF, 0x7FFF, 1});
    EXPECT_EQ(gs.buttonPressed[kDecideButton], 1);
}

TEST(Input, MouseOnlyDuringScenes) {
    InitGameState();
    VirtualInput in;
    in.mouseButtons = MOUSE_INPUT_LEFT;
    SetVirtualInput(in);
    PollMouse();
    EXPECT_EQ(gs.mouseClick[kMouseLeft], 0);
    EXPECT_EQ(gs.mouseLatch[kMouseLeft], 0);
    gs.cgEventState = SceneStep::Parse;
    PollMouse();
    EXPECT_EQ(gs.mouseClick[kMouseLeft], 1);
    ClearInput();
    PollMouse();  // still held: no second click
    EXPECT_EQ(gs.mouseClick[kMouseLeft], 0);
    SetVirtualInput(VirtualInput{});
}

TEST(Input, RepeatTickFiresEverySixthCall) {
    InitGameState();
    int fired = 0;
    for (int i = 0; i < 60; ++i) fired += RepeatTick();
    EXPECT_EQ(fired, 10);
}
