// The score language: what each construct turns into, and the mistakes it must refuse.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "score.h"

namespace {

const char* kHead =
    "tempo 120\nmeter 4/4\n"
    "inst i wave=sine\n"
    "inst k wave=noise d=0.05 s=0\n"
    "kit d K=k:36 S=k:40:0.5\n";

bool parse(const std::string& body, synth::Score& s, std::string& error)
{
    // One file per process: several test runs may share the temp folder.
    const std::filesystem::path p =
        std::filesystem::temp_directory_path() / ("synth_score_test." + std::to_string(getpid()) + ".score");
    std::ofstream(p) << kHead << body;
    const bool ok = synth::parseScore(p.string(), s, error);
    std::filesystem::remove(p);
    return ok;
}

// start:length:pitch of every note, in order of start
std::string notes(const synth::Score& s)
{
    std::vector<synth::Note> n = s.notes;
    std::stable_sort(n.begin(), n.end(), [](auto& a, auto& b) { return a.start < b.start; });
    std::string out;
    for (const auto& x : n) out += std::to_string(x.start) + ":" + std::to_string(x.length) + ":" + std::to_string(x.pitch) + " ";
    return out;
}

struct Case {
    const char* body;
    const char* expected;
};

TEST(Score, TurnsTextIntoNotes)
{
    const Case cases[] = {
        // lengths, dots, ties, octaves, accidentals (o4 c = 60)
        {"a: @i o4 c4 d8. e-16 > c+2^8 < b", "0:480:60 480:360:62 840:120:63 960:1200:73 2160:480:71 "},
        // gate shortens, legato keeps the full length; rests move on
        {"a: @i q50 c4 r4 c4& c4", "0:240:60 960:480:60 1440:240:60 "},
        // repeat with a part skipped on the last pass
        {"a: @i l8 [c : d]3", "0:240:60 240:240:62 480:240:60 720:240:62 960:240:60 "},
        // macros expand in the voice's context
        {"def m c d\na: @i l4 o5 $m $m", "0:480:72 480:480:74 960:480:72 1440:480:74 "},
        // chord {..} and voice transposition
        {"a: @i k2 {c e g}2", "0:960:62 0:960:66 0:960:69 "},
        // chord tones in close position, slash bass, fifth, octave; transpose shifts them all
        {"transpose 1\nchords: | F/A |\na: @i o4 l4 *0 *1 *2 *3 | o2 B P O r |",
         "0:480:61 480:480:66 960:480:70 1440:480:73 1920:480:46 2400:480:49 2880:480:58 "},
        // a held chord tone follows the chord change, but not a repeat of the same chord
        {"chords: | C . G . | G . . . |\na: @i o4 *0^1^2.", "0:960:60 960:2880:62 "},
        // drum lines: capitals are kit hits, '.' a step of rest, pitches never transposed
        {"transpose 5\na: l8 %d K . S K % l4", "0:240:36 480:240:40 720:240:36 "},
        // a voice absent from a section is filled with rests
        {"a: @i c1\n==\nb: @i d1\n==", "0:1920:60 1920:1920:62 "},
    };
    for (const Case& c : cases) {
        synth::Score s;
        std::string error;
        ASSERT_TRUE(parse(c.body, s, error)) << c.body << "\n" << error;
        EXPECT_EQ(notes(s), c.expected) << c.body;
    }
}

TEST(Score, RefusesMistakes)
{
    const Case cases[] = {
        {"a: @i c4 |", "bar check"},
        {"a: @i c1\nb: @i c2\n==", "section sync"},
        {"loop yes\na: @i c1\nb: @i c2", "end unevenly"},
        {"a: c4", "before choosing an instrument"},
        {"a: @nope c4", "unknown instrument"},
        {"a: @i c7", "does not divide"},
        {"a: @i *0", "before any chord"},
        {"chords: | Cxyz |", "unknown chord quality"},
        {"a: %d K c %", "drum line"},
        {"a: %d Q %", "not in the kit"},
        {"a: @i [c", "unclosed"},
        {"a: @i $nothing", "unknown macro"},
        {"wobble 3", "unknown directive"},
    };
    for (const Case& c : cases) {
        synth::Score s;
        std::string error;
        EXPECT_FALSE(parse(c.body, s, error)) << c.body;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.body << " gave: " << error;
    }
}

TEST(Score, TempoChangesTime)
{
    synth::Score s;
    std::string error;
    ASSERT_TRUE(parse("a: @i c4 t60 c4 c4", s, error)) << error;
    EXPECT_DOUBLE_EQ(s.seconds(480), 0.5);
    EXPECT_DOUBLE_EQ(s.seconds(1440), 2.5);
    EXPECT_EQ(s.endTick, 1440);
}

}  // namespace
