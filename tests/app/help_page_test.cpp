// F1 (an input script's f1) shows the controls page over any screen and
// holds the game; the next press of any key closes it, and that press does
// nothing in the game. Escape closes the page without asking to quit.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"
#include "ui/field_menu.h"

namespace {

const char kAsk[] = "--ask-before-quit --data-dir " TAMBERLO_DATA_DIR;
const char kInTheVillage[] = "map クエール村\n";

std::string Press(int frame, const char* key) {
    return std::to_string(frame) + " " + key + "\n" + std::to_string(frame + 1) + "\n";
}

}  // namespace

TEST(HelpPage, OpensOverAnyScreenAndAnyKeyClosesIt) {
    struct Case {
        const char* what;
        const char* start;  // "": the hideout
        std::string input;
        int played;  // frames the game itself played in 50; -1: more than 30
    } cases[] = {
        {"F1 in the field holds the game", kInTheVillage, Press(10, "f1"), 10},
        {"F1 held opens it once", kInTheVillage, "10 f1\n", 10},
        {"F1 in the hideout's talk holds it too", "", Press(4, "z") + Press(10, "f1"), 10},
        {"a second F1 closes it", kInTheVillage, Press(10, "f1") + Press(14, "f1"), 45},
        {"X closes it and does not open the menu", kInTheVillage, Press(10, "f1") + Press(14, "x"), 44},
        {"a key held until after closing waits for its release", kInTheVillage, Press(10, "f1") + "14 x\n30\n", 29},
        {"Escape closes it without the quit question", kInTheVillage, Press(10, "f1") + Press(14, "escape"), 44},
    };
    for (const Case& c : cases) {
        Scenario s;
        Json st = s.Run(c.start, c.input, 50, nullptr, kAsk);
        EXPECT_EQ(*st["frameCount"], c.played) << c.what;
        EXPECT_EQ(*st["ModeFlags"]["menuState"], MenuStep::Idle) << c.what;
        EXPECT_EQ(*st["quitRequested"], 0) << c.what;
    }
}
