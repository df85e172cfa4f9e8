// Escape in a game with unsaved play asks before quitting (the runner's
// --ask-before-quit, as in a window): the game is held while the box is up,
// decide on いいえ, cancel or a second Escape play on, はい quits. At the
// title, just after a save or a load, and in the runner without the option,
// Escape quits at once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "support/scenario.h"

namespace {

const char kAsk[] = "--ask-before-quit --data-dir " TAMBERLO_DATA_DIR;
const char kInTheHideout[] = "map アジト\n";

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// One key held for a frame at each of the frames given, in order.
std::string Presses(int first, std::initializer_list<const char*> keys) {
    std::string text;
    for (const char* key : keys) {
        text += std::to_string(first) + " " + key + "\n" + std::to_string(first + 1) + "\n";
        first += 4;
    }
    return text;
}

std::string Presses(std::initializer_list<std::pair<int, const char*>> keys) {
    std::string text;
    for (const auto& [frame, key] : keys)
        text += std::to_string(frame) + " " + key + "\n" + std::to_string(frame + 1) + "\n";
    return text;
}

struct Outcome {
    int played;        // frames the game itself played
    bool ranToTheEnd;  // the last frame was captured: the program did not quit
};

// Runs the program for `frames` frames from the title (start "") or a
// start script, capturing the last frame.
Outcome PlayRun(const Scenario& s, const std::string& start, const std::string& input, int frames,
                const std::string& extra = kAsk) {
    s.WriteFile("start.txt", start);
    s.WriteFile("input.txt", input);
    std::string shots = s.dir + "/shots", state = s.dir + "/state.json";
    std::string number = std::to_string(frames - 1);
    std::string last = shots + "/frame-" + std::string(6 - number.size(), '0') + number + ".png";
    std::remove(last.c_str());
    std::remove(state.c_str());
    std::string cmd = std::string(TAMBERLO_EXE) + " --headless --frames " + std::to_string(frames) + " --save-dir " +
                      s.dir + "/save --input " + s.dir + "/input.txt --state-out " + state + " --capture " + shots +
                      " --capture-at " + number + " " + extra +
                      (start.empty() ? "" : " --start " + s.dir + "/start.txt") + " 2>>" + s.dir + "/stderr.txt";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    Json j = ParseJson(ReadFileBytes(state));
    return {static_cast<int>(*j["frameCount"]), Exists(last)};
}

}  // namespace

TEST(QuitQuestion, EscapeWithAndWithoutUnsavedPlay) {
    struct Case {
        const char* what;
        const char* start;  // "" for the title
        std::string input;
        const char* extra;
        int played;  // -1: more than 30
        bool ranToTheEnd;
    } cases[] = {
        {"at the title Escape quits at once", "", Presses({{10, "escape"}}), kAsk, 10, false},
        {"the runner without the option quits at once", kInTheHideout, Presses({{10, "escape"}}),
         "--data-dir " TAMBERLO_DATA_DIR, 10, false},
        {"unsaved play: the box holds the game", kInTheHideout, Presses({{10, "escape"}}), kAsk, 10, true},
        {"held Escape opens it once and does not quit", kInTheHideout, "10 escape\n", kAsk, 10, true},
        {"decide on いいえ (where the cursor starts) plays on", kInTheHideout, Presses({{10, "escape"}, {14, "z"}}),
         kAsk, -1, true},
        {"cancel plays on", kInTheHideout, Presses({{10, "escape"}, {14, "x"}}), kAsk, -1, true},
        {"a second Escape plays on", kInTheHideout, Presses({{10, "escape"}, {14, "escape"}}), kAsk, -1, true},
        {"up to はい, decide: quits", kInTheHideout, Presses({{10, "escape"}, {14, "up"}, {18, "z"}}), kAsk, 10, false},
        {"はい by right then left, decide: quits", kInTheHideout,
         Presses({{10, "escape"}, {14, "right"}, {18, "left"}, {22, "z"}}), kAsk, 10, false},
    };
    for (const Case& c : cases) {
        Scenario s;
        Outcome o = PlayRun(s, c.start, c.input, 50, c.extra);
        if (c.played < 0)
            EXPECT_GT(o.played, 30) << c.what;
        else
            EXPECT_EQ(o.played, c.played) << c.what;
        EXPECT_EQ(o.ranToTheEnd, c.ranToTheEnd) << c.what;
    }
}

TEST(QuitQuestion, NothingUnsavedJustAfterASaveOrALoad) {
    Scenario s;
    // The command menu's セーブ, slot 1, はい; the list again, the menu.
    std::string save = Presses(4, {"x", "down", "down", "down", "down", "z", "z", "z", "z", "x", "x", "x"});
    Outcome saved = PlayRun(s, kInTheHideout, save + Presses(60, {"escape"}), 80);
    EXPECT_EQ(saved.played, 60) << "just saved: quits at once";
    EXPECT_FALSE(saved.ranToTheEnd);

    // From the title: CONTINUE, slot 1, はい.
    std::string load = Presses(20, {"z", "z", "z"});
    Outcome loaded = PlayRun(s, "", load + Presses(56, {"escape"}), 80);
    EXPECT_EQ(loaded.played, 56) << "just loaded: quits at once";
    EXPECT_FALSE(loaded.ranToTheEnd);

    Outcome walked = PlayRun(s, "", load + "44 left\n54\n" + Presses(60, {"escape"}), 80);
    EXPECT_EQ(walked.played, 60) << "loaded, then a step: the box holds the game";
    EXPECT_TRUE(walked.ranToTheEnd);
}
