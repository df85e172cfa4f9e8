// Turns a parsed score into PCM: note synthesis, echo and reverb, level normalisation.
#pragma once

#include <string>
#include <vector>

#include "score.h"

namespace synth {

struct Audio {
    int rate = 32000;
    int channels = 2;
    bool loop = false;
    std::vector<float> samples;  // interleaved
    size_t frames() const { return samples.size() / size_t(channels); }
};

// Looping scores come out exactly one loop long with every tail wrapped around to the start.
Audio render(const Score& score, int rate, int channels);

// For balancing a mix by measurement: the level of each voice alone (with its echo and reverb)
// in dB relative to the whole piece, before normalisation.
std::vector<double> voiceLevels(const Score& score, int rate);

}  // namespace synth
