#pragma once
// Between the platform's own files, and for the headless runner.

void AudioInit(bool headless);
void AudioEnd();

// What the headless runner holds down this frame.
struct VirtualInput {
    int padBits = 0;  // PAD_INPUT_* bits
    bool escape = false;
    int mouseX = 0;
    int mouseY = 0;
    int mouseButtons = 0;  // MOUSE_INPUT_* bits
    int wheel = 0;         // this frame only
};
void SetVirtualInput(const VirtualInput& input);
