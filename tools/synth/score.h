// Score model of the build-time synthesizer: instruments, notes, chords and the
// global settings of one piece. The text format is described in
// content/music/README.md.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace synth {

constexpr int64_t kTicksPerWhole = 1920;  // 480 per quarter: triplets and 64ths divide evenly

enum class Wave { Pulse, Saw, Tri, Sine, Noise, FM, Crackle };

struct Instrument {
    std::string name;
    Wave wave = Wave::Pulse;
    double duty = 0.5, pwmRate = 0, pwmDepth = 0;
    int unison = 1;
    double detune = 0;               // cents, spread over the unison voices
    int quant = 0;                   // amplitude steps of the triangle (0 = smooth)
    double fmRatio = 1, fmModRatio = 1, fmIndex = 0, fmIndexEnd = -1, fmIndexTime = 0.3, fmFeedback = 0;
    double attack = 0.005, decay = 0.1, sustain = 1.0, release = 0.05;
    double vol = 1, pan = 0, echo = 0, rev = 0;
    double lowpass = 0, bandpass = 0, resonance = 0.707, highpass = 0;
    double fenvOct = 0, fenvTime = 0.1, flfoRate = 0, flfoOct = 0;
    double vibRate = 0, vibDepth = 0, vibDelay = 0;
    double tremRate = 0, tremDepth = 0;
    double sweepSemis = 0, sweepTime = 0, slide = 0;
    int transpose = 0;
    bool pitchedNoise = false;
    double density = 0;              // crackle impulses per second
    bool free = false;               // ignore the note length: play attack and decay out
    double human = 0;                // random velocity spread (fraction), for lively drums
    bool xfade = false;              // equal-power attack and release, for seamless beds of overlapping notes
    std::string layer;               // another instrument sounded with every note
};

enum class ToneKind { Plain, ChordTone, Bass, Fifth, BassOctave };

struct Note {
    int64_t start = 0;     // ticks
    int64_t length = 0;    // sounding ticks
    int pitch = 60;        // MIDI number (60 = o4 c)
    ToneKind kind = ToneKind::Plain;
    int chordIndex = 0;    // for ChordTone
    int chordBase = 60;    // lower edge of the octave chord tones are placed in
    double velocity = 1.0;
    bool hasPan = false;
    double pan = 0;
    int instrument = 0;
    int voice = 0;         // index into Score::voiceNames
    bool drum = false;     // kit hits keep their pitch under transpose
    bool free = false;
};

struct ChordSpan {
    int64_t start = 0;
    int root = 0;                  // pitch class
    int bass = 0;                  // pitch class of the bass note (slash chords)
    std::vector<int> intervals;    // from the root, ascending
};

struct EchoSettings {
    double delay = 0.3, feedback = 0.35, mix = 1.0, damp = 0.3;
};

struct ReverbSettings {
    double room = 0.6, damp = 0.4, mix = 1.0;
};

struct Score {
    std::string path;
    std::vector<std::pair<int64_t, double>> tempoMap{{0, 120.0}};  // tick, quarter notes per minute
    bool loop = false;
    double tail = -1;              // seconds after the last note of a one-shot; < 0 = automatic
    bool levelIsPeak = false;
    double levelDb = -21;
    EchoSettings echo;
    ReverbSettings reverb;
    std::vector<Instrument> instruments;
    std::vector<Note> notes;
    std::vector<ChordSpan> chords;
    std::vector<std::string> voiceNames;
    int64_t endTick = 0;
    int transpose = 0;     // semitones applied to every pitched note and chord

    double seconds(int64_t tick) const;
};

// Parses a score file; on failure returns false with "file:line: message" in error.
bool parseScore(const std::string& path, Score& out, std::string& error);

}  // namespace synth
