// The display keys: full screen and window size at once, kept in the option
// file as the OPTION screen writes them; the screenshot key.
#include <gtest/gtest.h>
#include <dirent.h>

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "shell/display_keys.h"
#include "core/game_state.h"
#include "front/option_file.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/png_io.h"
#include "support/headless.h"
#include "support/test_util.h"

namespace {

// Full screen and window size as the option file holds them.
std::pair<int, int> DisplayInFile() {
    // Reads the whole option file, which must be 40 bytes, and takes the first byte of each
    // four-byte field: field 0 holds full screen and field 1 the window size. A file under 8 bytes
    // gives {-1, -1}, so the checks fail instead of reading past the end.
    std::string bytes = ReadFileBytes(SavePath("Option.Dat"));
    EXPECT_EQ(bytes.size(), 40u);
    if (bytes.size() < 8) return {-1, -1};
    auto at = [&](int i) { return static_cast<int>(static_cast<unsigned char>(bytes[i * 4])); };
    return {at(0), at(1)};
}

// Each test gets a fresh store and its own empty save folder, loads the options from there and
// sets the display directly, so the keys start from a known mode.
void StartWith(bool fullscreen, double scale) {
    FreshHeadlessStore();
    SetSaveDir(MakeTempDir());
    LoadOptions();
    SetDisplayMode(fullscreen, scale);
}

}  // namespace

// The window-size key steps the scale 1.0, 1.5, 2.0 and back to 1.0, written as size 0, 1 and 2.
// Full screen writes size 0 but keeps the scale, so leaving it by either key restores the window
// it left: at 1.5, full screen then the window-size key gives 1.5, not 2.0.
TEST(DisplayKeys, WindowSizeCyclesAndIsWrittenAsTheOptionScreenWrites) {
    StartWith(false, 1.0);
    const struct {
        int keys;
        bool fullscreen;
        double scale;
        std::pair<int, int> file;
    } steps[] = {
        {kDisplayKeyWindowSize, false, 1.5, {0, 1}},
        {kDisplayKeyWindowSize, false, 2.0, {0, 2}},
        {kDisplayKeyFullScreen, true, 2.0, {1, 0}},   // full screen writes size 0, as the OPTION item does
        {kDisplayKeyFullScreen, false, 2.0, {0, 2}},  // and back to the window it came from
        {kDisplayKeyWindowSize, false, 1.0, {0, 0}},
        {kDisplayKeyWindowSize, false, 1.5, {0, 1}},
        {kDisplayKeyFullScreen, true, 1.5, {1, 0}},
        {kDisplayKeyWindowSize, false, 1.5, {0, 1}},  // F5 in full screen: the window it had before
    };
    // After each key the display, the option file and gs.options must agree, so a key that changed
    // the mode without saving, or saved without changing it, fails here.
    for (const auto& s : steps) {
        HandleDisplayKeys(s.keys);
        EXPECT_EQ(DisplayIsFullScreen(), s.fullscreen);
        EXPECT_EQ(DisplayWindowScale(), s.scale);
        EXPECT_EQ(DisplayInFile(), s.file);
        EXPECT_EQ(gs.options[kOptFullScreen], s.file.first);
        EXPECT_EQ(gs.options[kOptWindowSize], s.file.second);
        EXPECT_EQ(gs.quitRequested, 0) << "unlike the OPTION screen, the keys do not end the program";
    }
}

// Other settings are changed and saved first. No keys must leave the file byte for byte, and the
// full-screen key may change only the first 8 bytes, the two fields DisplayInFile reads.
TEST(DisplayKeys, KeepTheOtherOptionsAndNoKeysDoNothing) {
    StartWith(false, 1.0);
    gs.sound.volumePercent = 40;
    gs.scenePageMs = 700;
    gs.lastSlot = 6;
    SaveOptions();
    std::string before = ReadFileBytes(SavePath("Option.Dat"));
    HandleDisplayKeys(0);
    EXPECT_EQ(ReadFileBytes(SavePath("Option.Dat")), before);
    HandleDisplayKeys(kDisplayKeyFullScreen);
    std::string after = ReadFileBytes(SavePath("Option.Dat"));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(8), before.substr(8));
}

// Every pixel gets a different 24-bit value from a multiplied index, so a swapped row, a shifted
// column or a lost channel shows in the final comparison.
TEST(DisplayKeys, ScreenshotIsTheBackBufferAsPngWithATimestampedName) {
    StartWith(false, 1.0);
    std::string dir = MakeTempDir();
    uint32_t* px = BackBuffer();
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) px[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;

    // The time is read before the shots so the day can be checked. The name is tamberlo-, eight
    // date digits, a dash and six time digits; its first 18 characters are the prefix, the day and
    // the dash.
    std::time_t before = std::time(nullptr);
    std::string first = WriteScreenshot(dir);
    std::string second = WriteScreenshot(dir);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second) << "two shots in one second both kept";

    std::string name = first.substr(dir.size() + 1);
    ASSERT_EQ(name.size(), std::strlen("tamberlo-YYYYMMDD-HHMMSS.png")) << name;
    std::tm local{};
    localtime_r(&before, &local);
    char day[16];
    std::strftime(day, sizeof day, "%Y%m%d", &local);
    EXPECT_EQ(name.substr(0, 18), std::string("tamberlo-") + day + "-") << name;

    std::string png = ReadFileBytes(first);
    int w = 0, h = 0;
    std::vector<uint32_t> decoded;
    ASSERT_TRUE(DecodePng(reinterpret_cast<const uint8_t*>(png.data()), png.size(), &w, &h, &decoded));
    ASSERT_EQ(w, kScreenWidth);
    ASSERT_EQ(h, kScreenHeight);
    EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), px));

    EXPECT_EQ(WriteScreenshot(dir + "/missing"), "") << "an unwritable folder is reported, not crashed on";
}

// With HOME a fresh folder and the XDG variables unset, the first press finds no Pictures folder
// and writes to the save folder; once Pictures exists the second press goes there, one file in
// each.
TEST(DisplayKeys, ScreenshotKeyFallsBackToTheSaveFolder) {
    StartWith(false, 1.0);
    std::string home = MakeTempDir();
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_PICTURES_DIR");
    HandleDisplayKeys(kDisplayKeyScreenshot);
    MakeDirs(home + "/Pictures");
    HandleDisplayKeys(kDisplayKeyScreenshot);
    auto pngsIn = [](const std::string& dir) {
        int n = 0;
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* e = readdir(d)) n += std::strncmp(e->d_name, "tamberlo-", 9) == 0;
            closedir(d);
        }
        return n;
    };
    EXPECT_EQ(pngsIn(SaveDir()), 1);
    EXPECT_EQ(pngsIn(home + "/Pictures"), 1);
    EXPECT_EQ(gs.quitRequested, 0);
}
