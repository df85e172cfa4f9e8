#pragma once
// Between the platform's own files, and for the headless runner.

void AudioInit(bool headless);
void AudioEnd();
// True while a sound device plays the mix; otherwise sounds play on the clock.
bool AudioRunning();
// Called by an output that starts late (the browser's, on the first key or
// click): sounds whose time on the clock has already run out are over.
void AudioOutputStarted();

// What the headless runner holds down this frame.
struct VirtualInput {
    int padBits = 0;  // PAD_INPUT_* bits
    bool escape = false;
    int mouseX = 0;
    int mouseY = 0;
    int mouseButtons = 0;  // MOUSE_INPUT_* bits
    int wheel = 0;         // this frame only
    // A joystick on the classic 0..65535 axis scale (tests of the input rules).
    bool joystick = false;
    unsigned joyX = 0x7FFF;
    unsigned joyY = 0x7FFF;
    unsigned joyButtons = 0;
};
void SetVirtualInput(const VirtualInput& input);
