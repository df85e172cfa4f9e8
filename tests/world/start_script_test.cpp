// Start scripts: numbers out of what the game can hold are refused with the
// line named and exit status 2, like any line that is not understood.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/scenario.h"
#include "support/test_util.h"
#include "world/story_flag_names.h"
#include "world/story_flags.h"

TEST(StartScript, OutOfRangeNumbersAreRefusedWithTheirLine) {
    const char* bad[] = {
        "scroll 2147483600 0",        // overflowed the drawing
        "item 薬草 1000000000000",    // looped 2^31 times
        "item 薬草 100",
        "item 薬草 0",
        "gold 100000",
        "gold -1",
        "hp 0 5 99999",
        "mp 0 -5",
        "flag 3 10",
        "flag 100 1",
        "flag NoSuchFlag 1",
        "flag Dinner",
        "exp 0 99999999",
        "clear 100",
        "ship 0 99999",
        "face 4",
        "level 0 51",
        "joined 1 3",
        "gold 5 more",                // a word left over
        "scroll 0x10 0",
    };
    // One Scenario serves every run. After each run the test reads s.dir/stderr.txt, so it relies
    // on that file holding the latest run's output.
    Scenario s;
    for (const char* line : bad) {
        int exitCode = -1;
        // The argument order is the start script, the key input (empty here), 1, where to store
        // the exit code, then the command-line options.
        s.Run(std::string("map クエール村\n") + line + "\n", "", 1, &exitCode, "--data-dir " TAMBERLO_DATA_DIR);
        EXPECT_EQ(exitCode, 2) << line;
        std::string err = ReadFileBytes(s.dir + "/stderr.txt");
        EXPECT_NE(err.find("start.txt:2:"), std::string::npos) << line << ": " << err;
    }
    // The accepted script sits at the upper ends the refused lines step past: 99 items, 99999
    // gold, clear 99. It also sets one flag by number and one by name.
    int exitCode = -1;
    // "item 薬草 99" is accepted as input even though the stored count comes out lower.
    Json st = s.Run("map クエール村\nscroll -80 56\nitem 薬草 99\ngold 99999\nhp 0 9999\nflag 2 3\nflag Dinner 3\nclear 99\n",
                    "", 1, &exitCode, "--data-dir " TAMBERLO_DATA_DIR);
    ASSERT_EQ(exitCode, 0);
    // This expectation ties flag number 2 in the script to kFlagHeroinesWon.
    EXPECT_EQ(*st["eventFlags"][kFlagHeroinesWon], 3);
    EXPECT_EQ(*st["eventFlags"][kFlagDinner], 3);
    EXPECT_EQ(*st["scrollX"], -80);
    EXPECT_EQ(*st["Inventory"][0]["count"], 9);  // a stack holds nine
    EXPECT_EQ(*st["Gold"], 99999);
}

// The names scripts use are exactly the enum's, without kFlag.
TEST(StartScript, FlagNamesAreTheEnumsNames) {
    // Parses the header's own text, so every enumerator written as "kFlagName = N," is checked
    // against the name lookup both ways.
    std::istringstream header(ReadFileBytes(TAMBERLO_SOURCE_DIR "/src/world/story_flags.h"));
    std::string line;
    int named = 0;
    while (std::getline(header, line)) {
        // "    kFlagName = N,   // ..."
        std::istringstream words(line);
        std::string enumerator, equals, number;
        // Skips any line whose first three words are not an enumerator starting with kFlag, an
        // "=", and a number ending in a comma. For "kFlagFoo = 12," the name becomes "Foo" and
        // std::stoi("12,") gives 12, because stoi stops at the comma.
        if (!(words >> enumerator >> equals >> number) || enumerator.rfind("kFlag", 0) != 0 || equals != "=" ||
            number.empty() || number.back() != ',')
            continue;
        ++named;
        const std::string name = enumerator.substr(5);
        const int flag = std::stoi(number);
        EXPECT_EQ(FindStoryFlagByName(name.c_str()), flag) << line;
        ASSERT_NE(StoryFlagName(flag), nullptr) << line;
        EXPECT_EQ(std::string(StoryFlagName(flag)), name) << line;
    }
    // Guards against a parse that matches almost nothing and so passes silently.
    EXPECT_GT(named, 25);
    EXPECT_EQ(FindStoryFlagByName("NoSuchFlag"), -1);
    // A flag number with no enumerator has no name, so the lookup returns nullptr.
    EXPECT_EQ(StoryFlagName(3), nullptr);
}
