// The option and gallery files: defaults, bad values, short and read-only
// files, and whole-file writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "core/game_state.h"
#include "front/option_file.h"
#include "platform/files.h"
#include "support/test_util.h"

namespace {

// Packs each value into four bytes, lowest byte first, as the option file lays them out. For
// example, 2000 (0x7D0) becomes D0 07 00 00, and -5 becomes FB FF FF FF.
std::string Ints(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>((static_cast<unsigned>(v) >> (8 * b)) & 0xFF));
    return out;
}

}  // namespace

// With no option file in the fresh folder, loading writes the ten default values itself. The write
// must leave no temporary file behind.
TEST(OptionFile, FirstStartWritesTheDefaults) {
    InitGameState();
    SetSaveDir(MakeTempDir());
    LoadOptions();
    EXPECT_EQ(ReadFileBytes(SavePath("Option.Dat")), Ints({0, 0, 0, 0, 0, 0, 2000, 0, 100, 0}));
    EXPECT_EQ(gs.quitRequested, 0);
    struct stat st;
    // A nonzero stat result means the temporary path does not exist.
    EXPECT_NE(stat(SavePath("Option.Dat.tmp").c_str(), &st), 0) << "no temporary file is left behind";
}

TEST(OptionFile, OutOfRangeValuesFallBackToDefaults) {
    InitGameState();
    SetSaveDir(MakeTempDir());
    // Full screen 1 and the two scene switches set to 1 are in range and kept. Window size 7, page
    // time 99999, slot 12 and volume -5 are out of range and read as 0, 2000, 0 and 100.
    WriteFileBytes(SavePath("Option.Dat"), Ints({1, 7, 1, 0, 1, 1, 99999, 12, -5, 0}));
    LoadOptions();
    EXPECT_EQ(gs.options[kOptFullScreen], 1);
    EXPECT_EQ(gs.options[kOptWindowSize], 0);
    EXPECT_EQ(gs.sceneTextOff, 1);
    EXPECT_EQ(gs.sceneAutoPlay, 1);
    EXPECT_EQ(gs.scenePageMs, 2000);
    EXPECT_EQ(gs.lastSlot, 0);
    EXPECT_EQ(gs.sound.volumePercent, 100);

    // The scene switches are 0 or 1; anything else (257 would be kept as its
    // low byte 1, 2 as a value that marks neither choice) is the default.
    for (int bad : {2, 257, -1, 0x7FFFFFFF, static_cast<int>(0x80000000u)}) {
        InitGameState();
        // Window size 2 is in range (the short-file test keeps it), so the case for 2 writes 3
        // there to keep that field out of range too.
        WriteFileBytes(SavePath("Option.Dat"), Ints({0, bad == 2 ? 3 : bad, bad, bad, bad, bad, 2000, 0, 100, 0}));
        LoadOptions();
        EXPECT_EQ(gs.options[kOptWindowSize], 0) << bad;
        EXPECT_EQ(gs.sceneTextOff, 0) << bad;
        EXPECT_EQ(gs.sceneMusicOff, 0) << bad;
        EXPECT_EQ(gs.sceneEffectsOff, 0) << bad;
        EXPECT_EQ(gs.sceneAutoPlay, 0) << bad;
        // Saving after the load writes the corrected defaults, so no bad value survives a round
        // trip through the file.
        SaveOptions();
        EXPECT_EQ(ReadFileBytes(SavePath("Option.Dat")), Ints({0, 0, 0, 0, 0, 0, 2000, 0, 100, 0})) << bad;
    }
}

// The message speed is the tenth value, 0 in every file written before it.
TEST(OptionFile, MessageSpeedRoundTripAndOlderFiles) {
    InitGameState();
    SetSaveDir(MakeTempDir());
    // The tenth value is 0 here, as in a file written before message speed existed. The slot 3 and
    // volume 80 must still come through.
    WriteFileBytes(SavePath("Option.Dat"), Ints({0, 1, 0, 0, 0, 0, 2000, 3, 80, 0}));
    LoadOptions();
    EXPECT_EQ(gs.options[kOptMessageSpeed], 0) << "an older file reads as normal";
    EXPECT_EQ(gs.lastSlot, 3);
    gs.options[kOptMessageSpeed] = 1;
    SaveOptions();
    // Saving writes all ten values, including the new speed of 1.
    EXPECT_EQ(ReadFileBytes(SavePath("Option.Dat")), Ints({0, 1, 0, 0, 0, 0, 2000, 3, 80, 1}));
    InitGameState();
    LoadOptions();
    EXPECT_EQ(gs.options[kOptMessageSpeed], 1);
    EXPECT_EQ(gs.sound.volumePercent, 80);
    // Only 0 and 1 are accepted for the speed; 2, -1 and 256 each load as 0.
    for (int bad : {2, -1, 256}) {
        InitGameState();
        WriteFileBytes(SavePath("Option.Dat"), Ints({0, 0, 0, 0, 0, 0, 2000, 0, 100, bad}));
        LoadOptions();
        EXPECT_EQ(gs.options[kOptMessageSpeed], 0) << bad;
    }
}

TEST(OptionFile, ShortAndReadOnlyFiles) {
    InitGameState();
    std::string dir = MakeTempDir();
    SetSaveDir(dir);
    // The file has only seven values and is made read-only. Loading must take those seven, default
    // the rest and not ask to quit, even though the file cannot be rewritten.
    WriteFileBytes(SavePath("Option.Dat"), Ints({0, 2, 0, 0, 0, 0, 3000}));  // seven values only
    chmod(SavePath("Option.Dat").c_str(), 0444);
    LoadOptions();
    EXPECT_EQ(gs.quitRequested, 0);
    EXPECT_EQ(gs.options[kOptWindowSize], 2);
    EXPECT_EQ(gs.scenePageMs, 3000);
    EXPECT_EQ(gs.lastSlot, 0);
    EXPECT_EQ(gs.sound.volumePercent, 100);
}

TEST(OptionFile, AnUnwritableFolderIsNotedAndPlayGoesOn) {
    InitGameState();
    // The folder cannot be created, so loading marks saves as unwritable and keeps the defaults in
    // memory instead of stopping the game.
    SetSaveDir("/nonexistent/tamberlo/Save");
    LoadOptions();
    EXPECT_EQ(gs.quitRequested, 0);
    EXPECT_EQ(gs.savesUnwritable, 1);
    EXPECT_EQ(gs.scenePageMs, 2000) << "the defaults stay in memory";
    EXPECT_EQ(gs.options[kOptScenePageMs], 2000);
}

TEST(GalleryFile, RoundTripAndMissingFile) {
    InitGameState();
    SetSaveDir(MakeTempDir());
    gs.gallery[3] = 7;
    // A missing gallery file clears entry 3 to zero and is not written by the load.
    LoadGallery();  // missing: all zero, not created
    EXPECT_EQ(gs.gallery[3], 0);
    EXPECT_EQ(ReadFileBytes(SavePath("CG.dat")), "");
    gs.gallery[5] = 1;
    SaveGallery();
    // The saved gallery file is 400 bytes with just one entry set.
    EXPECT_EQ(ReadFileBytes(SavePath("CG.dat")).size(), 400u);
    gs.gallery[5] = 0;
    LoadGallery();
    EXPECT_EQ(gs.gallery[5], 1);
}
