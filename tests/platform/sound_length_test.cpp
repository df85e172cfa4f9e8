// Sound lengths come from the stream headers, not from decoding: they must
// be exactly the frame counts decoding gives.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "support/headless.h"

namespace {

// The resampler's count, the long way: its own steps to the end.
long long Replayed(long long srcFrames, double step) {
    double frac = 1.0;
    long long fetched = 0, out = 0;
    for (;;) {
        while (frac >= 1.0) {
            if (fetched == srcFrames) return out;
            ++fetched;
            frac -= 1.0;
        }
        ++out;
        frac += step;
    }
}

}  // namespace

TEST(SoundLength, ClosedFormMatchesTheResamplerSteps) {
    // Rates of effects and music against the mixing rate; lengths that end
    // on a whole output frame (multiples of 320 at 32 kHz) and just beside.
    for (double rate : {32000.0, 22050.0, 44100.0, 48000.0, 11025.0})
        for (long long n : {0LL, 1LL, 2LL, 319LL, 320LL, 321LL, 6400LL, 32000LL, 32001LL, 44100LL, 96000LL, 123457LL})
            EXPECT_EQ(ResampledFrameCount(n, rate / 44100), Replayed(n, rate / 44100)) << rate << " Hz, " << n;
}

TEST(SoundLength, EveryEffectIsAsLongAsItsDecodedSamples) {
    FreshHeadlessStore();
    for (int id = 3100; id <= 3126; ++id) {
        int handle = LoadSoundMemByResource(id, "SE", 1);
        ASSERT_GE(handle, 0) << id;
        long long decoded = DecodeEffectFrames(id);
        EXPECT_GT(decoded, 0) << id;
        EXPECT_EQ(SoundLengthFrames(handle), decoded) << "effect " << id;
        DeleteSoundMem(handle);
    }
    EXPECT_EQ(LoadSoundMemByResource(3000, "SE", 1), -1);  // not an effect
}
