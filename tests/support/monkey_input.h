#pragma once
// Random keys, mouse and wheel as a restless player gives them: a few keys
// held for a few frames, then released or changed; clicks, pointer jumps and
// single turns of the wheel now and then. Never escape.
#include <cstdint>

#include "platform/platform.h"
#include "platform/platform_internal.h"

class MonkeyInput {
public:
    explicit MonkeyInput(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

    // A walker mostly walks: directions held longer, the menu key rarely.
    // Callers turn it on while the party stands free in the field.
    void SetWalker(bool walker) { walker_ = walker; }

    VirtualInput Next() {
        if (left_ <= 0) Choose();
        --left_;
        VirtualInput now = held_;
        now.wheel = Chance(20) ? (Chance(2) ? 1 : -1) : 0;
        return now;
    }

    // The generator (xorshift), also for the caller's own choices.
    uint32_t Rand() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

private:
    bool Chance(int oneIn) { return Rand() % static_cast<uint32_t>(oneIn) == 0; }

    void Choose() {
        VirtualInput in;
        left_ = 1 + static_cast<int>(Rand() % 6);
        // Every other choice lets go of everything, so once-per-press keys
        // fire again.
        if (Chance(2)) {
            in.mouseX = held_.mouseX;
            in.mouseY = held_.mouseY;
            held_ = in;
            return;
        }
        static const int kDirections[4] = {PAD_INPUT_LEFT, PAD_INPUT_RIGHT, PAD_INPUT_UP, PAD_INPUT_DOWN};
        if (walker_ || Chance(2)) in.padBits |= kDirections[Rand() % 4];
        if (Chance(3)) in.padBits |= PAD_INPUT_1;
        if (Chance(walker_ ? 40 : 6)) in.padBits |= PAD_INPUT_2;
        if (Chance(10)) in.padBits |= PAD_INPUT_3;
        if (Chance(20)) in.padBits |= PAD_INPUT_4;
        if (Chance(4)) {
            in.mouseX = static_cast<int>(Rand() % kScreenWidth);
            in.mouseY = static_cast<int>(Rand() % kScreenHeight);
        } else {
            in.mouseX = held_.mouseX;
            in.mouseY = held_.mouseY;
        }
        if (Chance(5)) in.mouseButtons |= MOUSE_INPUT_LEFT;
        if (Chance(12)) in.mouseButtons |= MOUSE_INPUT_RIGHT;
        held_ = in;
        if (in.padBits != 0) left_ += static_cast<int>(Rand() % (walker_ ? 40 : 10));  // a walk or a held key
    }

    uint32_t state_;
    bool walker_ = false;
    VirtualInput held_;
    int left_ = 0;
};
