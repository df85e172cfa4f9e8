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
const char kStart[] = "map フィールド\nscroll 152 128\ncompanion 1\nhp 0 200 200\nhp 1 200 200\nbattle 凶暴な鶏\n";

struct Played {
    std::string state;
    std::vector<int> autoFrames;  // frames whose decide came from a waiting message
    BattleStep battleStep = BattleStep::Idle;
    int overAt = -1;  // the first frame after which no battle runs
};

// keys[f]: what the script holds in frame f ("ff z", "z", "").
Played Play(const std::vector<std::string>& keys, bool fastSpeed) {
    // A save folder of the running test's own (removed when it ends).
    static const testing::TestInfo* owner = nullptr;
    static std::string saves;
    const testing::TestInfo* running = testing::UnitTest::GetInstance()->current_test_info();
    if (running != owner) {
        owner = running;
        saves = MakeTempDir();
    }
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
    bool began = false;
    for (int f = 0; f < static_cast<int>(keys.size()); ++f) {
        VirtualInput in = ScriptInputAt(lines, f, &cursor);
        SetVirtualInput(in);
        if (AutoDecideDue()) out.autoFrames.push_back(f);
        StepHeadlessFrame(in);
        began = began || gs.battleStep != BattleStep::Idle;
        if (began && gs.battleStep == BattleStep::Idle && out.overAt < 0) out.overAt = f;
    }
    out.battleStep = gs.battleStep;
    gs.options[kOptMessageSpeed] = 0;  // the setting itself is no part of the game's state
    std::string path = saves + "/state.json";
    EXPECT_TRUE(WriteStateJson(path.c_str()));
    out.state = ReadFileBytes(path);
    return out;
}

std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    size_t from = a.rfind('\n', i) == std::string::npos ? 0 : a.rfind('\n', i);
    return a.substr(from, 120) + " / " + b.substr(from, 120);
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
        ASSERT_GE(fast.overAt, 0) << c.what << ": the battle is over";
        EXPECT_LT(fast.overAt, slow.overAt < 0 ? kFrames : slow.overAt) << c.what << ": and sooner";
        EXPECT_GE(fast.autoFrames.size(), 8u) << c.what;
        // The same input, plus Z where a message went on by itself.
        std::vector<std::string> keys = Commands("");
        for (int f : fast.autoFrames) keys[f] += " z";
        Played pressed = Play(keys, false);
        EXPECT_TRUE(pressed.autoFrames.empty());
        EXPECT_TRUE(pressed.state == fast.state) << c.what << ": " << FirstDifference(pressed.state, fast.state);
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
