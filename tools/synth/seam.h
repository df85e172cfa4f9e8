// Loop seam measure shared by the synthesizer (which re-encodes a loop that would click) and the
// checker. The jump from the last sample back to the first shows up as a spike in the second
// difference of the joined signal; it is measured against the second differences around it.
// Steady noise or a pulse edge at the seam stay near 1-3.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace synth {

inline double seamSpike(const std::vector<float>& interleaved, int channels, int c, double& jump)
{
    const size_t n = interleaved.size() / size_t(channels), w = std::min<size_t>(256, n / 2);
    std::vector<double> x;
    for (size_t k = n - w; k < n; ++k) x.push_back(interleaved[k * size_t(channels) + size_t(c)]);
    for (size_t k = 0; k < w; ++k) x.push_back(interleaved[k * size_t(channels) + size_t(c)]);
    jump = std::fabs(x[w] - x[w - 1]);
    double sum = 0, seam = 0;
    size_t count = 0;
    for (size_t k = 2; k < x.size(); ++k) {
        const double d2 = x[k] - 2 * x[k - 1] + x[k - 2];
        if (k == w || k == w + 1) {
            seam = std::max(seam, std::fabs(d2));
        } else {
            sum += d2 * d2;
            ++count;
        }
    }
    return seam / (std::sqrt(sum / double(std::max<size_t>(count, 1))) + 1e-4);
}

// The checker fails a seam above these; the synthesizer aims lower.
constexpr double kSeamSpikeLimit = 4.5;
constexpr double kSeamJumpFloor = 0.01;

inline bool seamClicks(const std::vector<float>& interleaved, int channels, double spikeLimit, double& worst)
{
    bool clicks = false;
    worst = 0;
    for (int c = 0; c < channels; ++c) {
        double jump = 0;
        double spike = seamSpike(interleaved, channels, c, jump);
        worst = std::max(worst, spike);
        if (spike > spikeLimit && jump > kSeamJumpFloor) clicks = true;
    }
    return clicks;
}

}  // namespace synth
