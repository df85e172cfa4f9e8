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
    bool f1 = false;  // the controls page's key, taken as a display key
    int mouseX = 0;
    int mouseY = 0;
    int mouseButtons = 0;  // MOUSE_INPUT_* bits
    int wheel = 0;         // this frame only
    // A joystick on the classic 0..65535 axis scale (tests of the input rules).
    bool joystick = false;
    unsigned joyX = 0x7FFF;
    unsigned joyY = 0x7FFF;
    unsigned joyButtons = 0;
    bool fastForward = false;  // the fast-forward key held
};
void SetVirtualInput(const VirtualInput& input);

// Tests: draw through the plain per-pixel path instead of the fast one (both
// must give the same pixels).
void SetPlainDrawing(bool on);

// Sound lengths, for the tests: the frames the resampler gives for a stream
// (read from the headers, without decoding); a sound's length in frames at
// the mixing rate; and an effect decoded whole, to count its frames.
long long ResampledFrameCount(long long srcFrames, double step);
long long SoundLengthFrames(int handle);
long long DecodeEffectFrames(int id);

// Headless only: draw calls keep their checks and results but write no
// pixel (the walkthrough plays long stretches where nobody looks).
void SetPixelWorkSkipped(bool skip);

// For running the game in process again and again (tests, fuzzing): every
// picture loaded after a mark is freed, as a restarted program would have.
int PictureMark();
void FreePicturesSince(int mark);
