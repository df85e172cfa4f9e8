#pragma once
// Presses kept between frames for a real window. Keys and pad buttons arrive
// as events at any time; the game looks at them once a frame (96 ms in the
// menus). Every press is shown to one frame at least, even when it ended
// before that frame began; on menu frames a held direction moves once, then
// again only after a delay, and from then on every frame.
#include <cstdint>

// Who holds a bit: a key and a pad button may hold the same one.
enum LatchSource : int { kLatchKeys = 0, kLatchPadButtons = 1, kLatchPadStick = 2, kLatchSourceCount = 3 };

// The PAD_INPUT_* bits and Escape above them.
constexpr int kLatchEscape = 0x100;
constexpr int kLatchBitCount = 9;
// A frame at least this long is a menu's: its directions repeat after a delay.
constexpr int kMenuFrameMs = 50;
constexpr int kRepeatDelayMs = 250;

struct PressLatch {
    int sourceHeld[kLatchSourceCount] = {};
    int held = 0;                          // held by any source
    uint8_t pending[kLatchBitCount] = {};  // presses no frame has shown yet
    int downAt[kLatchBitCount] = {};       // when the bit last went down (ms)
    int shown = 0;                         // what the last frame saw
    int lastRepeatMask = 0;
};

// A source now holds exactly these bits, at time ms.
void LatchHold(PressLatch* latch, int source, int bits, int ms);
// What a frame beginning at ms sees. repeatMask: the bits that wait out the
// repeat delay while held (the directions on menu frames; 0 otherwise).
int LatchFrame(PressLatch* latch, int ms, int repeatMask);
