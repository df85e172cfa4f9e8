// Presses from a real window's events against the frames that read them:
// short taps count once, a re-press during a hold counts again, menu frames
// delay a held direction's repeat, field frames see every held frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/press_latch.h"

namespace {

struct Event {
    int ms, source, bits;  // the source holds exactly these bits from ms on
};

constexpr int kDirections = PAD_INPUT_DOWN | PAD_INPUT_LEFT | PAD_INPUT_RIGHT | PAD_INPUT_UP;

// Frames begin every frameMs from 0 (a list of lengths when it changes);
// events up to a frame's start are seen by it. One character a frame: '#'
// when it sees the bit.
std::string Frames(const std::vector<Event>& events, const std::vector<int>& frameLengths, int bit) {
    PressLatch latch;
    std::string seen;
    size_t next = 0;
    int now = 0;
    for (int length : frameLengths) {
        while (next < events.size() && events[next].ms <= now) {
            LatchHold(&latch, events[next].source, events[next].bits, events[next].ms);
            ++next;
        }
        int out = LatchFrame(&latch, now, length >= kMenuFrameMs ? kDirections : 0);
        seen += (out & bit) ? '#' : '.';
        now += length;
    }
    return seen;
}

std::vector<int> Every(int ms, int count) { return std::vector<int>(count, ms); }

// A press of one source: down at `at`, up `length` ms later.
void Tap(std::vector<Event>* e, int at, int length, int bits, int source = kLatchKeys) {
    e->push_back({at, source, bits});
    e->push_back({at + length, source, 0});
}

}  // namespace

TEST(PressLatch, TapsAndHoldsAgainstTheFrames) {
    const int z = PAD_INPUT_1, down = PAD_INPUT_DOWN;
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::vector<int> frames;
        int bit;
        const char* seen;
    };
    std::vector<Case> cases;
    {
        std::vector<Event> e;
        Tap(&e, 10, 20, z);
        cases.push_back({"a 20 ms tap of Z between menu frames", e, Every(96, 4), z, ".#.."});
    }
    {
        std::vector<Event> e;
        for (int at : {10, 250, 500, 730}) Tap(&e, at, 20, z);
        cases.push_back({"four 20 ms taps of Z, four presses", e, Every(96, 10), z, ".#.#..#.#."});
    }
    for (int length : {10, 30, 50}) {
        std::vector<Event> e;
        Tap(&e, 100, length, down);
        cases.push_back({"a short arrow tap moves once", e, Every(96, 4), down, "..#."});
    }
    for (int length : {100, 150}) {
        std::vector<Event> e;
        Tap(&e, 10, length, down);
        cases.push_back({"a 100-150 ms hold moves once", e, Every(96, 4), down, ".#.."});
    }
    {
        std::vector<Event> e;
        Tap(&e, 10, 1000, down);
        cases.push_back(
            {"a held arrow waits 250 ms, then repeats every menu frame", e, Every(96, 13), down, ".#.########.."});
    }
    {
        std::vector<Event> e;
        Tap(&e, 10, 1000, z);
        cases.push_back(
            {"a held button shows in every menu frame (its mode decides)", e, Every(96, 13), z, ".##########.."});
    }
    {
        std::vector<Event> e;
        Tap(&e, 10, 100, down);
        cases.push_back({"field frames see a held arrow in every frame", e, Every(16, 9), down, ".######.."});
    }
    {
        std::vector<Event> e;
        Tap(&e, 20, 5, down);
        cases.push_back({"a 5 ms tap between field frames still shows once", e, Every(16, 4), down, "..#."});
    }
    {
        std::vector<Event> e;
        e.push_back({10, kLatchKeys, z});
        e.push_back({100, kLatchKeys, 0});
        Tap(&e, 120, 180, z);
        cases.push_back(
            {"a re-press during a hold: one frame without it, then the new press", e, Every(96, 5), z, ".#.#."});
    }
    {
        std::vector<Event> e;
        Tap(&e, 10, 30, z);
        Tap(&e, 50, 20, z);
        cases.push_back({"two taps within one frame are two presses", e, Every(96, 5), z, ".#.#."});
    }
    {
        std::vector<Event> e;
        e.push_back({10, kLatchKeys, z});
        e.push_back({50, kLatchPadButtons, z});
        e.push_back({60, kLatchKeys, 0});
        e.push_back({300, kLatchPadButtons, 0});
        cases.push_back({"a key and a pad button holding the same bit are one hold", e, Every(96, 5), z, ".###."});
    }
    {
        std::vector<Event> e;
        Tap(&e, 5, 600, down, kLatchPadStick);
        std::vector<int> frames = Every(16, 10);  // walking, then a menu opens
        for (int i = 0; i < 6; ++i) frames.push_back(96);
        cases.push_back({"an arrow held into a menu waits the delay from there", e, frames, down, ".#########...##."});
    }
    for (const Case& c : cases) EXPECT_EQ(Frames(c.events, c.frames, c.bit), c.seen) << c.what;
}
