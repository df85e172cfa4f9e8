/*
 * Renders a Score to interleaved float PCM in three stages. First, renderVoice synthesises each
 * note, plus each instrument it layers onto (up to four in all), and sums it into a Bus that holds
 * the dry stereo signal and the echo and reverb sends. Echo, Reverb and a DC blocker then turn the
 * bus into stereo output. Finally one-shots are trimmed and faded, mono is downmixed, and the
 * result is normalised to the score's level. Looping scores use a fixed-length bus whose writes
 * wrap, and the effects are pre-run over the loop's end so that its start already holds the
 * ringing tail. voiceLevels follows the same path without normalising, once for the whole mix and
 * once per soloed voice.
 */
#include "render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace synth {
namespace {

constexpr double kPi = 3.14159265358979323846;

// sine by table: std::sin per sample dominates the render time otherwise
struct SineTable {
    static constexpr int kSize = 4096;
    // kSize + 1 points, so v[i + 1] stays in range when i is kSize - 1; the extra point equals
    // sin(2π).
    float v[kSize + 1];
    SineTable()
    {
        for (int i = 0; i <= kSize; ++i) v[i] = float(std::sin(2 * kPi * i / kSize));
    }
    // Takes a phase in cycles and linearly interpolates between neighbouring entries. For example,
    // phase 1.25 wraps to 0.25, so x = 1024, i = 1024, f = 0, and the result is v[1024] = sin(π/2)
    // = 1.
    double operator()(double phase) const  // phase in cycles
    {
        // floor rounds down, so negative phases wrap too: -0.25 becomes 0.75.
        phase -= std::floor(phase);
        double x = phase * kSize;
        int i = int(x);
        double f = x - i;
        return v[i] + (v[i + 1] - v[i]) * f;
    }
};
// One shared table, built once at static initialisation and only read afterwards.
const SineTable sine;

// Xorshift generator. A zero state would stay zero forever, so a zero seed is replaced by a fixed
// nonzero constant.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
    uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // Keeps the top 24 bits and scales by 2^-24, giving values in [0,1) with 24-bit resolution.
    double unit() { return (next() >> 8) * (1.0 / 16777216.0); }  // [0,1)
    double bipolar() { return unit() * 2 - 1; }
};

// Mixes the small, consecutive note seeds (1, 2, 3, …) into well-spread generator states.
uint32_t hash(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Polynomial correction for the step at the phase wrap, where t is the phase in [0,1) and dt the
// phase advance per sample. Only the sample just after the wrap (t < dt) and the one just before
// it (t > 1 - dt) are corrected. For example, t = 0.25·dt gives 0.25 + 0.25 - 0.0625 - 1 =
// -0.5625.
double polyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Mix bus: dry stereo, stereo echo send, mono reverb send. Looping buses wrap writes past the end.
struct Bus {
    // Set for looping scores. renderVoice then indexes modulo size() instead of growing the
    // buffers.
    bool wrap = false;
    // All five vectors are kept the same length, so size() reads only l.
    std::vector<float> l, r, el, er, rv;
    size_t size() const { return l.size(); }
    void ensure(size_t n)
    {
        if (n > l.size()) {
            // Grows by at least half the current size, so per-sample calls from renderVoice rarely
            // reallocate; new samples are zero.
            size_t m = std::max(n, l.size() + l.size() / 2);
            for (auto* v : {&l, &r, &el, &er, &rv}) v->resize(m, 0.0f);
        }
    }
};

// One synthesis request: instrument, pitch in semitones (69 = 440 Hz), velocity scale, pan, and
// the start sample. free makes the voice ignore gate, and seed fixes its random detail.
struct NoteJob {
    const Instrument* ins;
    double pitch;
    double velocity;
    double pan;
    bool free;
    double gate;  // seconds
    size_t start; // sample index
    uint32_t seed;
};

// Synthesises one voice sample by sample and adds it into the bus from job.start on. Each sample
// runs the envelope, the pitch and filter update (every eighth sample), the oscillator, the
// state-variable filter, the highpass and tremolo, then the panned dry writes and send writes. It
// stops when the envelope reaches zero, or after 120 seconds.
void renderVoice(const NoteJob& job, double sr, Bus& bus)
{
    const Instrument& ins = *job.ins;
    const double a = ins.attack, d = std::max(ins.decay, 0.001), s = ins.sustain, r = ins.release;
    // A sustain at or below 1e-4 counts as none, and the note then ends by itself when the decay
    // reaches zero.
    const bool decaysOut = s <= 1e-4;
    double gate = job.gate;
    // A free note ignores its written length. With no sustain its release point is pushed to 1e9
    // s, so the decay ends it; otherwise it releases right after attack plus decay.
    if (job.free) gate = decaysOut ? 1e9 : a + d;
    // Per-sample multipliers. After d seconds decMul has fallen to e^-4.6 ≈ 0.01; after r seconds
    // relMul has fallen to e^-6.9 ≈ 0.001, which is where the release stops.
    const double decCoef = std::exp(-4.6 / (d * sr));
    const double relCoef = std::exp(-6.9 / (r * sr));
    // Time constants chosen so each exponential sweep has fallen to about 1% at its set time; a
    // time of zero or less uses a 1 s constant.
    const double sweepTau = ins.sweepTime > 0 ? ins.sweepTime / 4.6 : 1;
    const double fenvTau = ins.fenvTime > 0 ? ins.fenvTime / 4.6 : 1;
    const double fmTau = ins.fmIndexTime > 0 ? ins.fmIndexTime / 4.6 : 1;
    // A negative fmIndexEnd keeps the FM index constant at fmIndex.
    const double fmEnd = ins.fmIndexEnd < 0 ? ins.fmIndex : ins.fmIndexEnd;

    double pan = std::clamp(job.pan, -1.0, 1.0);
    // Equal-power pan scaled by √2, so the centre gives gain 1 on both sides. Pan 0 gives
    // cos(π/4)·√2 = 1; pan -1 gives √2 on the left and 0 on the right.
    const double gl = std::cos((pan + 1) * kPi / 4) * std::sqrt(2.0);
    const double gr = std::sin((pan + 1) * kPi / 4) * std::sqrt(2.0);
    Rng rng(hash(job.seed));
    // The first random draw varies the level by up to ±human as a fraction, and the same seed
    // always gives the same level.
    const double amp = job.velocity * ins.vol * (1 + ins.human * rng.bipolar());
    // Capped at 8 to fit the fixed phase and ratio arrays.
    const int uni = std::clamp(ins.unison, 1, 8);
    double phase[8], ratio[8];
    for (int u = 0; u < uni; ++u) {
        // Spreads voices evenly from -detune to +detune cents. With 3 voices and detune 10, the
        // ratios are about 0.9942, 1 and 1.0058. Unison voices start at random phases; a single
        // voice starts at 0.
        double cents = uni > 1 ? ins.detune * (2.0 * u / (uni - 1) - 1) : 0;
        ratio[u] = std::exp2(cents / 1200.0);
        phase[u] = uni > 1 ? rng.unit() : 0;
    }
    // Dividing by √uni keeps the sum of uncorrelated voices near the level of one voice.
    const double uniGain = 1.0 / std::sqrt(double(uni));
    double modPhase = 0, lastMod = 0, hold = 0, crack = 0;

    const bool filtered = ins.lowpass > 0 || ins.bandpass > 0;
    const double baseCut = ins.lowpass > 0 ? ins.lowpass : ins.bandpass;
    // ic1 and ic2 are the filter state; fa1 to fa3 are recomputed with the pitch. fk is the
    // damping with resonance floored at 0.3, so fk is at most about 3.33.
    double ic1 = 0, ic2 = 0, fa1 = 0, fa2 = 0, fa3 = 0, fk = 1.0 / std::max(ins.resonance, 0.3);
    // One-pole highpass coefficient; it stays 0, and the highpass step is skipped, when no
    // highpass is set.
    const double hpA = ins.highpass > 0 ? 1.0 / (1.0 + 2 * kPi * ins.highpass / sr) : 0;
    double hpY = 0, hpX = 0;

    double level = 0, decMul = 1, relStart = 0, relMul = 1;
    bool released = false;
    double dt = 0;
    // Hard limit of 120 seconds, reached for example by a free note with no sustain and a very
    // long decay.
    const size_t maxLen = size_t(sr * 120);
    for (size_t k = 0; k < maxLen; ++k) {
        const double t = double(k) / sr;
        // envelope: linear attack, exponential decay and release that land exactly on zero
        if (!released && t >= gate) {
            released = true;
            // Release starts from whatever level the envelope had reached, so releasing during the
            // attack or decay does not jump.
            relStart = level;
        }
        if (ins.xfade) {
            // sine-shaped fade in, cosine-shaped fade out: overlapping notes keep a constant power
            if (released) {
                // The crossfade release runs exactly r seconds along a quarter cosine, from
                // relStart to 0.
                double x = (t - gate) / r;
                if (x >= 1) break;
                level = relStart * std::cos(x * kPi / 2);
            } else {
                level = t < a ? std::sin(t / a * kPi / 2) : 1.0;
            }
        } else if (released) {
            relMul *= relCoef;
            // Subtracting the end value 0.001 and rescaling makes the level exactly 0 when the
            // loop stops.
            level = relStart * std::max(0.0, (relMul - 0.001) / 0.999);
            if (relMul <= 0.001) break;
        } else if (t < a) {
            level = t / a;
        } else {
            decMul *= decCoef;
            if (decaysOut) {
                // Same rescaling as the release, so a note without sustain fades to exactly 0 and
                // then stops.
                level = std::max(0.0, (decMul - 1e-4) / (1 - 1e-4));
                if (decMul <= 1e-4) break;
            } else {
                // Decays from 1 toward s; at t = a + d the level is s + (1 - s)·0.01.
                level = s + (1 - s) * decMul;
            }
        }

        // Pitch and filter coefficients are refreshed only every 8 samples to save on exp2 and
        // tan. k = 0 is included, so dt is set before the first oscillator step.
        if ((k & 7) == 0) {
            // Semitones are the note plus the instrument transpose plus a linear slide per second,
            // plus a sweep that starts sweepSemis away and decays to 0, plus vibrato.
            double semis = job.pitch + ins.transpose + ins.slide * t;
            if (ins.sweepSemis != 0) semis += ins.sweepSemis * std::exp(-t / sweepTau);
            if (ins.vibDepth > 0) {
                // Vibrato begins after vibDelay and fades in over 0.15 s.
                double ramp = std::clamp((t - ins.vibDelay) / 0.15, 0.0, 1.0);
                semis += ins.vibDepth * ramp * sine(ins.vibRate * t);
            }
            // 69 is 440 Hz; for example, pitch 81 at 48000 Hz gives 880/48000 ≈ 0.0183 cycles per
            // sample. The cap at 0.49 keeps the two polyBlep regions (t < dt and t > 1 - dt)
            // apart.
            dt = 440.0 * std::exp2((semis - 69) / 12.0) / sr;
            dt = std::min(dt, 0.49);
            if (filtered) {
                double oct = 0;
                if (ins.fenvOct != 0) oct += ins.fenvOct * std::exp(-t / fenvTau);
                if (ins.flfoOct != 0) oct += ins.flfoOct * sine(ins.flfoRate * t);
                // Cutoff is shifted in octaves by the filter envelope and LFO, then clamped to 20
                // Hz … 0.45·sr so that tan stays finite.
                double fc = std::clamp(baseCut * std::exp2(oct), 20.0, sr * 0.45);
                // g is the prewarped cutoff of a trapezoidal state-variable filter; the fa values
                // are its per-sample update gains.
                double g = std::tan(kPi * fc / sr);
                fa1 = 1 / (1 + g * (g + fk));
                fa2 = g * fa1;
                fa3 = g * fa2;
            }
        }

        double v = 0;
        switch (ins.wave) {
        case Wave::Pulse: {
            double duty = ins.duty;
            if (ins.pwmDepth > 0) duty += ins.pwmDepth * sine(ins.pwmRate * t);
            // Duty is clamped to 5…95% so both edges always exist within each cycle.
            duty = std::clamp(duty, 0.05, 0.95);
            for (int u = 0; u < uni; ++u) {
                double pdt = dt * ratio[u];
                double p = phase[u];
                // The naive square gets a polyBLEP at its rising edge (phase 0) and one subtracted
                // at its falling edge; shifting the phase by 1 - duty moves that edge to 0.
                double x = p < duty ? 1.0 : -1.0;
                x += polyBlep(p, pdt);
                double q = p + 1 - duty;
                q -= std::floor(q);
                x -= polyBlep(q, pdt);
                v += x;
                p += pdt;
                phase[u] = p - std::floor(p);
            }
            v *= uniGain;
            break;
        }
        case Wave::Saw:
            for (int u = 0; u < uni; ++u) {
                double pdt = dt * ratio[u];
                double p = phase[u];
                // The naive saw 2p - 1 drops from 1 to -1 at the wrap, and subtracting polyBlep
                // smooths that drop.
                v += 2 * p - 1 - polyBlep(p, pdt);
                p += pdt;
                phase[u] = p - std::floor(p);
            }
            v *= uniGain;
            break;
        case Wave::Tri: {
            for (int u = 0; u < uni; ++u) {
                // Gives -1 at phases 0 and 1 and +1 at 0.5. quant > 1 rounds to steps of 2/quant;
                // quant 4 leaves -1, -0.5, 0, 0.5 and 1.
                double x = 1 - 4 * std::fabs(phase[u] - 0.5);
                if (ins.quant > 1) x = std::round(x * ins.quant * 0.5) / (ins.quant * 0.5);
                v += x;
                double p = phase[u] + dt * ratio[u];
                phase[u] = p - std::floor(p);
            }
            v *= uniGain;
            break;
        }
        case Wave::Sine:
            for (int u = 0; u < uni; ++u) {
                v += sine(phase[u]);
                double p = phase[u] + dt * ratio[u];
                phase[u] = p - std::floor(p);
            }
            v *= uniGain;
            break;
        case Wave::Noise:
            // Pitched noise holds one random value per oscillator cycle. k == 0 forces a draw, so
            // the held value never starts as the initial 0.
            if (ins.pitchedNoise) {
                phase[0] += dt;
                if (phase[0] >= 1 || k == 0) {
                    phase[0] -= std::floor(phase[0]);
                    hold = rng.bipolar();
                }
                v = hold;
            } else {
                v = rng.bipolar();
            }
            break;
        case Wave::FM: {
            // The index moves exponentially from fmIndex toward fmEnd with time constant fmTau.
            double idx = fmEnd + (ins.fmIndex - fmEnd) * std::exp(-t / fmTau);
            // The modulator feeds back its previous output. Feedback and index act in radians, so
            // they are divided by 2π because the table takes cycles; the carrier runs at fmRatio
            // and the modulator at fmModRatio times the note frequency.
            double m = sine(modPhase + ins.fmFeedback * lastMod / (2 * kPi));
            lastMod = m;
            v = sine(phase[0] + idx * m / (2 * kPi));
            phase[0] += dt * ins.fmRatio;
            phase[0] -= std::floor(phase[0]);
            modPhase += dt * ins.fmModRatio;
            modPhase -= std::floor(modPhase);
            break;
        }
        case Wave::Crackle:
            // Each sample fires a click with probability density/sr, so on average there are
            // density clicks per second. Each click adds a random signed impulse that then shrinks
            // by a factor of 0.82 per sample.
            if (rng.unit() < ins.density / sr) crack += rng.bipolar() * (0.3 + 0.7 * rng.unit());
            v = crack;
            crack *= 0.82;
            break;
        }

        if (filtered) {
            // One step of the filter: v2 is the lowpass output and v1 the bandpass output. When
            // both are set, lowpass wins, and it also supplies baseCut.
            double v3 = v - ic2;
            double v1 = fa1 * ic1 + fa2 * v3;
            double v2 = ic2 + fa2 * ic1 + fa3 * v3;
            ic1 = 2 * v1 - ic1;
            ic2 = 2 * v2 - ic2;
            v = ins.lowpass > 0 ? v2 : v1;
        }
        if (ins.highpass > 0) {
            // One-pole highpass: y = a·(y + x - x_prev).
            hpY = hpA * (hpY + v - hpX);
            hpX = v;
            v = hpY;
        }
        double trem = 1;
        // Tremolo dips from 1 down to 1 - tremDepth. The +0.25 cycle offset makes the sine 1 at t
        // = 0, so the note starts at full level.
        if (ins.tremDepth > 0) trem = 1 - ins.tremDepth * (0.5 - 0.5 * sine(ins.tremRate * t + 0.25));
        const double out = v * level * amp * trem;

        size_t idx = job.start + k;
        // A looping bus keeps its length and wraps late writes to the start, so tails fall on the
        // loop's beginning; a one-shot bus grows instead.
        if (bus.wrap) {
            idx %= bus.size();
        } else {
            bus.ensure(idx + 1);
        }
        const float ol = float(out * gl), orr = float(out * gr);
        bus.l[idx] += ol;
        bus.r[idx] += orr;
        if (ins.echo > 0) {
            bus.el[idx] += float(ol * ins.echo);
            bus.er[idx] += float(orr * ins.echo);
        }
        // The reverb send is mono and taken before panning.
        if (ins.rev > 0) bus.rv[idx] += float(out * ins.rev);
    }
}

// Stereo delay line with cross feedback: each side's delayed output, lowpassed by damp, feeds the
// other side's line. The delay is at least one sample.
struct Echo {
    std::vector<float> bl, br;
    size_t pos = 0;
    double fb, damp, mix, lpl = 0, lpr = 0;
    Echo(const EchoSettings& e, double sr)
        : bl(std::max<size_t>(1, size_t(e.delay * sr))), br(bl.size()), fb(e.feedback), damp(e.damp), mix(e.mix) {}
    void process(const Bus& in, std::vector<float>& l, std::vector<float>& r, size_t from, size_t to)
    {
        for (size_t k = from; k < to; ++k) {
            double ol = bl[pos], orr = br[pos];
            // damp 0 feeds the delayed signal back unchanged; values near 1 keep mostly the
            // previous filter output, which removes highs.
            lpl += (1 - damp) * (ol - lpl);
            lpr += (1 - damp) * (orr - lpr);
            // cross feedback: panned sources bounce from side to side
            bl[pos] = float(in.el[k] + fb * lpr);
            br[pos] = float(in.er[k] + fb * lpl);
            if (++pos == bl.size()) pos = 0;
            // Only the wet signal is added, because the dry signal is already in l and r.
            l[k] += float(ol * mix);
            r[k] += float(orr * mix);
        }
    }
};

// Schroeder-Moorer reverb in the classic eight-comb, four-allpass arrangement
struct Reverb {
    // Feedback comb with a one-pole lowpass (store) in its loop; damp is the share of the old
    // store kept at each step.
    struct Comb {
        std::vector<float> b;
        size_t i = 0;
        float store = 0;
        float run(float x, float fb, float damp)
        {
            float out = b[i];
            store = out * (1 - damp) + store * damp;
            b[i] = x + store * fb;
            if (++i == b.size()) i = 0;
            return out;
        }
    };
    // Allpass-style diffuser with a fixed feedback of 0.5.
    struct Allpass {
        std::vector<float> b;
        size_t i = 0;
        float run(float x)
        {
            float bo = b[i];
            b[i] = x + bo * 0.5f;
            if (++i == b.size()) i = 0;
            return bo - x;
        }
    };
    Comb cl[8], cr[8];
    Allpass al[4], ar[4];
    float fb, damp, mix;
    Reverb(const ReverbSettings& s, double sr)
    {
        // Delay lengths are given in samples at 44100 Hz and scaled to sr; the right channel uses
        // lengths 23 samples longer, so the two channels differ.
        static const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const int alls[4] = {556, 441, 341, 225};
        double scale = sr / 44100.0;
        for (int i = 0; i < 8; ++i) {
            cl[i].b.assign(size_t(combs[i] * scale), 0.0f);
            cr[i].b.assign(size_t((combs[i] + 23) * scale), 0.0f);
        }
        for (int i = 0; i < 4; ++i) {
            al[i].b.assign(size_t(alls[i] * scale), 0.0f);
            ar[i].b.assign(size_t((alls[i] + 23) * scale), 0.0f);
        }
        // room 0…1 maps to comb feedback 0.7…0.98, and damp 0…1 maps to 0…0.4.
        fb = float(s.room * 0.28 + 0.7);
        damp = float(s.damp * 0.4);
        mix = float(s.mix);
    }
    void process(const Bus& in, std::vector<float>& l, std::vector<float>& r, size_t from, size_t to)
    {
        for (size_t k = from; k < to; ++k) {
            // The send is scaled by 0.015 before the eight parallel combs, and the allpass output
            // by 3·mix.
            float x = in.rv[k] * 0.015f;
            float ol = 0, orr = 0;
            for (int i = 0; i < 8; ++i) {
                ol += cl[i].run(x, fb, damp);
                orr += cr[i].run(x, fb, damp);
            }
            for (int i = 0; i < 4; ++i) {
                ol = al[i].run(ol);
                orr = ar[i].run(orr);
            }
            l[k] += ol * 3 * mix;
            r[k] += orr * 3 * mix;
        }
    }
};

// True if any sample is nonzero, which lets renderRaw skip an effect that received no send at all.
bool anySend(const std::vector<float>& v)
{
    return std::any_of(v.begin(), v.end(), [](float x) { return x != 0.0f; });
}

}  // namespace

namespace {
Audio renderRaw(const Score& score, int rate, int channels, int soloVoice, bool normalise);
}

// -1 solos no voice, and the full mix is normalised.
Audio render(const Score& score, int rate, int channels) { return renderRaw(score, rate, channels, -1, true); }

std::vector<double> voiceLevels(const Score& score, int rate)
{
    // Each rms is taken over that render's own sample count; an empty render counts as one sample
    // to avoid dividing by zero.
    auto rms = [](const Audio& a) {
        double sum = 0;
        for (float x : a.samples) sum += double(x) * x;
        return std::sqrt(sum / std::max<size_t>(a.samples.size(), 1));
    };
    const double all = rms(renderRaw(score, rate, 1, -1, false));
    std::vector<double> out;
    for (size_t v = 0; v < score.voiceNames.size(); ++v)
        out.push_back(20 * std::log10(std::max(rms(renderRaw(score, rate, 1, int(v), false)), 1e-9) / std::max(all, 1e-9)));
    return out;
}

namespace {
// Builds the bus from every note, or only soloVoice's notes when soloVoice is 0 or more. It then
// sizes the bus, runs effects and the DC blocker, trims and fades one-shots, interleaves or
// downmixes, and normalises if asked.
Audio renderRaw(const Score& score, int rate, int channels, int soloVoice, bool normalise)
{
    const double sr = rate;
    Bus bus;
    bus.wrap = score.loop;
    size_t loopLen = 0;
    if (score.loop) {
        // A loop is exactly endTick long, at least one sample, and is preallocated because wrapped
        // writes need a fixed size.
        loopLen = size_t(std::llround(score.seconds(score.endTick) * sr));
        loopLen = std::max<size_t>(loopLen, 1);
        for (auto* v : {&bus.l, &bus.r, &bus.el, &bus.er, &bus.rv}) v->assign(loopLen, 0.0f);
    }

    double lastEnd = 0;
    for (size_t i = 0; i < score.notes.size(); ++i) {
        const Note& n = score.notes[i];
        if (soloVoice >= 0 && n.voice != soloVoice) continue;
        const double t0 = score.seconds(n.start);
        const double gate = score.seconds(n.start + n.length) - t0;
        // lastEnd is the latest written note end and sizes a one-shot; release tails past it are
        // covered by the tail or by bus growth.
        lastEnd = std::max(lastEnd, score.seconds(n.start + n.length));
        const Instrument* ins = &score.instruments[size_t(n.instrument)];
        // A note plays its instrument and then follows the layer chain by name, at most 4
        // instruments in all; the chain ends when an instrument has no layer. Pitch, velocity and
        // timing come from the note; pan and free come from each layer's instrument unless the
        // note sets them.
        for (int layer = 0; ins && layer < 4; ++layer) {
            NoteJob job;
            job.ins = ins;
            job.pitch = n.pitch;
            job.velocity = n.velocity;
            job.pan = n.hasPan ? n.pan : ins->pan;
            job.free = n.free || ins->free;
            job.gate = gate;
            job.start = size_t(std::llround(t0 * sr));
            // i·4 + layer + 1 gives each note layer its own nonzero seed, and the same seed on
            // every render.
            job.seed = uint32_t(i * 4 + size_t(layer) + 1);
            renderVoice(job, sr, bus);
            const Instrument* next = nullptr;
            for (const Instrument& cand : score.instruments)
                if (!ins->layer.empty() && cand.name == ins->layer) next = &cand;
            ins = next;
        }
    }

    const bool hasEcho = anySend(bus.el) || anySend(bus.er);
    const bool hasRev = anySend(bus.rv);
    if (!score.loop) {
        // a one-shot ends after its last note plus the tail (echo and reverb need room to fade)
        double tail = score.tail >= 0 ? score.tail : (hasEcho || hasRev ? 1.5 : 0.02);
        size_t n = size_t(std::llround((lastEnd + tail) * sr));
        // Without an explicit tail, the length also covers any release that ran past lastEnd +
        // tail. With one, the length is exactly lastEnd + tail, and the resize below cuts off
        // anything later.
        n = std::max<size_t>(n, bus.size());
        if (score.tail >= 0) n = size_t(std::llround((lastEnd + tail) * sr));
        bus.ensure(n);
        for (auto* v : {&bus.l, &bus.r, &bus.el, &bus.er, &bus.rv}) v->resize(n, 0.0f);
    }
    const size_t len = bus.size();

    // Effects, then a DC blocker. A loop first runs them over its own end for as long as they
    // ring, so the state at the start equals the state the end leaves behind.
    std::vector<float> outL(len), outR(len);
    size_t warm = 0;
    if (score.loop) {
        // Effects ring for at least 0.5 s. Echo rings until feedback^(time/delay) reaches 0.0005;
        // for example, delay 0.3 s with feedback 0.5 gives 0.3·ln(0.0005)/ln(0.5) ≈ 3.29 s. Reverb
        // rings for 4 s. Warm-up is capped at 64 loop lengths.
        double ring = 0.5;
        if (hasEcho && score.echo.feedback > 0.01)
            ring = std::max(ring, score.echo.delay * std::log(0.0005) / std::log(std::min(score.echo.feedback, 0.95)));
        if (hasRev) ring = std::max(ring, 4.0);
        warm = std::min(size_t(ring * sr), len * 64);
    }
    Echo echo(score.echo, sr);
    Reverb reverb(score.reverb, sr);
    double dcxL = 0, dcyL = 0, dcxR = 0, dcyR = 0;
    // DC blocker pole for a corner near 8 Hz, used as y = x - x_prev + R·y_prev.
    const double dcR = 1 - 2 * kPi * 8.0 / sr;
    // Processes [from, to): copies the dry bus, adds the echo and reverb output, then DC-blocks in
    // place. Effect and blocker state persist between calls, so calls must follow the audio's
    // order.
    auto run = [&](size_t from, size_t to) {
        std::copy(bus.l.begin() + long(from), bus.l.begin() + long(to), outL.begin() + long(from));
        std::copy(bus.r.begin() + long(from), bus.r.begin() + long(to), outR.begin() + long(from));
        if (hasEcho) echo.process(bus, outL, outR, from, to);
        if (hasRev) reverb.process(bus, outL, outR, from, to);
        for (size_t k = from; k < to; ++k) {
            double yl = outL[k] - dcxL + dcR * dcyL;
            dcxL = outL[k];
            dcyL = yl;
            outL[k] = float(yl);
            double yr = outR[k] - dcxR + dcR * dcyR;
            dcxR = outR[k];
            dcyR = yr;
            outR[k] = float(yr);
        }
    };
    // Warm-up starts warm samples before the loop's end and wraps through whole loops, ending
    // exactly at len so that run(0, len) continues seamlessly. For example, len 1000 and warm 2500
    // run 500–1000 and then 0–1000 twice.
    for (size_t k = (len - warm % len) % len; warm > 0;) {
        size_t n = std::min(warm, len - k);
        run(k, k + n);
        warm -= n;
        k = 0;
    }
    run(0, len);

    size_t frames = len;
    if (!score.loop) {
        // trim silence after the tail and fade the last few milliseconds to zero
        if (score.tail < 0) {
            while (frames > 1 && std::fabs(outL[frames - 1]) < 2e-5f && std::fabs(outR[frames - 1]) < 2e-5f) --frames;
        }
        // Linear fade over the last 12 ms, or over the whole sound if it is shorter; the final
        // frame gets gain 0.
        size_t fade = std::min(frames, size_t(sr * 0.012));
        for (size_t k = 0; k < fade; ++k) {
            float g = float(k) / float(fade);
            outL[frames - 1 - k] *= g;
            outR[frames - 1 - k] *= g;
        }
    }

    Audio a;
    a.rate = rate;
    a.loop = score.loop;
    a.channels = channels;
    a.samples.resize(frames * size_t(channels));
    for (size_t k = 0; k < frames; ++k) {
        if (channels == 2) {
            a.samples[2 * k] = outL[k];
            a.samples[2 * k + 1] = outR[k];
        } else {
            // Mono is the average of left and right.
            a.samples[k] = 0.5f * (outL[k] + outR[k]);
        }
    }

    if (!normalise) return a;
    // level: rms of a bass-lightened signal, or peak; then keep 1.5 dB of headroom
    double peak = 0, sum = 0, hx = 0, hy = 0;
    // A 150 Hz one-pole highpass on the mono mix makes bass weigh less in the rms. The peak is
    // taken unfiltered over every channel sample.
    const double hpA = 1.0 / (1.0 + 2 * kPi * 150.0 / sr);
    for (size_t k = 0; k < frames; ++k) {
        double m = 0;
        for (int c = 0; c < channels; ++c) {
            double x = a.samples[k * size_t(channels) + size_t(c)];
            peak = std::max(peak, std::fabs(x));
            m += x / channels;
        }
        hy = hpA * (hy + m - hx);
        hx = m;
        sum += hy * hy;
    }
    double rms = std::sqrt(sum / std::max<size_t>(frames, 1));
    // Converts dB to a linear target; for example, -18 dB gives about 0.126.
    double target = std::pow(10.0, score.levelDb / 20.0);
    double gain = 1;
    if (score.levelIsPeak) {
        if (peak > 0) gain = target / peak;
    } else if (rms > 0) {
        gain = target / rms;
    }
    // Whatever the target, gain is lowered so the peak lands at -1.5 dBFS (about 0.841) at most.
    // An rms gain of 4 on a signal peaking at 0.3 would reach 1.2, so the gain becomes 0.841/0.3 ≈
    // 2.80.
    const double ceiling = std::pow(10.0, -1.5 / 20.0);
    if (peak * gain > ceiling) gain = ceiling / peak;
    for (float& x : a.samples) x = float(std::clamp(x * gain, -1.0, 1.0));
    return a;
}
}  // namespace

}  // namespace synth
