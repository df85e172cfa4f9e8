// Fast-forward and the fast message speed change only when a battle message
// goes on, never how: the message goes on as if Z were pressed. A battle
// played with them ends in the same state as the same battle played without
// them, by a player who presses Z in the frames where they moved a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_steps.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/rng.h"
#include "shell/app.h"
#include "shell/headless.h"
#include "shell/start_script.h"
#include "support/in_game.h"
#include "support/test_util.h"

namespace {

constexpr int kFrames = 1400;
// A battle with a companion (two command menus a round), blows both ways
// and the victory's messages.
const char kStart[] =
    "map フィールド\nscroll 152 128\ncompanion 1\nlevel 1 3\nhp 0 60 60\nbattle スライム\n";

struct Played {
    std::string state;
    std::vector<int> autoFrames;  // frames whose decide came from a waiting message
    int battleStep = -1;
};

// keys[f]: what the script holds in frame f ("ff z", "z", "").
Played Play(const std::vector<std::string>& keys, bool fastSpeed) {
    static std::string saves;
    if (saves.empty()) saves = MakeTempDir();
    in_game::Start(TAMBERLO_DATA_DIR, saves);
    SetSaveDir(saves);
    ResetRandForTests();
    StartPeriodicTimer(1000, PlayTimeTick);  // play time counts from this run's start
    gs.options[kOptMessageSpeed] = fastSpeed ? 1 : 0;
    EXPECT_TRUE(RunStartScriptText(kStart, "start"));
    std::string script;
    for (size_t f = 0; f < keys.size(); ++f) script += std::to_string(f) + " " + keys[f] + "\n";
    std::vector<ScriptLine> lines;
    std::string error;
    EXPECT_TRUE(ParseInputScript(script, &lines, &error)) << error;
    Played out;
    size_t cursor = 0;
    for (int f = 0; f < static_cast<int>(keys.size()); ++f) {
        VirtualInput in = ScriptInputAt(lines, f, &cursor);
        SetVirtualInput(in);
        if (AutoDecideDue()) out.autoFrames.push_back(f);
        StepHeadlessFrame(in);
    }
    out.battleStep = gs.battleStep;
    std::string path = saves + "/state.json";
    EXPECT_TRUE(WriteStateJson(path.c_str()));
    out.state = ReadFileBytes(path);
    return out;
}

// Z for a frame every 25 frames from 60: the command menus' "たたかう".
std::vector<std::string> Commands(const char* held) {
    std::vector<std::string> keys(kFrames, held);
    for (int f = 60; f < kFrames; f += 25) keys[f] += " z";
    return keys;
}

}  // namespace

TEST(FastForward, SameStateAsPressingZWhereMessagesWentOn) {
    struct Case {
        const char* what;
        bool ff, fastSpeed;
    };
    const Case cases[] = {{"fast-forward held", true, false}, {"fast message speed", false, true}};
    const Played slow = Play(Commands(""), false);
    for (const Case& c : cases) {
        Played fast = Play(Commands(c.ff ? "ff" : ""), c.fastSpeed);
        EXPECT_EQ(fast.battleStep, 0) << c.what << ": the battle is over";
        EXPECT_NE(slow.battleStep, 0) << "without them the presses alone do not end it in time";
        ASSERT_GE(fast.autoFrames.size(), 8u) << c.what;
        // The same input, plus Z where a message went on by itself.
        std::vector<std::string> keys = Commands("");
        for (int f : fast.autoFrames) keys[f] += " z";
        Played pressed = Play(keys, false);
        EXPECT_TRUE(pressed.autoFrames.empty());
        EXPECT_EQ(pressed.state, fast.state) << c.what;
    }
}

// Held, it moves messages; let go, the message waits again.
TEST(FastForward, OnlyWhileHeldAndNeverInTheCommandMenu) {
    std::vector<std::string> keys(kFrames, "");
    for (int f = 0; f < 400; ++f) keys[f] = "ff";
    Played p = Play(keys, false);
    ASSERT_FALSE(p.autoFrames.empty());
    EXPECT_LT(p.autoFrames.back(), 400);
    // Nobody chose a command: the battle stands in the hero's menu.
    EXPECT_EQ(p.battleStep, BattleStep::HeroCommand);
}

TEST(FastForward, InputScriptsNameTheKey) {
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(ParseInputScript("3 ff z\n5\n", &lines, &error)) << error;
    EXPECT_TRUE(ScriptInputAt(lines, 4).fastForward);
    EXPECT_EQ(ScriptInputAt(lines, 4).padBits, PAD_INPUT_1);
    EXPECT_FALSE(ScriptInputAt(lines, 5).fastForward);
    EXPECT_FALSE(ScriptInputAt(lines, 2).fastForward);
}
