// The headless runner: its input format and its determinism.
#include <gtest/gtest.h>

#include <climits>

#include "shell/headless.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "support/headless.h"
#include "support/json.h"
#include "support/test_util.h"

TEST(InputScript, ParsesHeldKeysUntilTheNextLine) {
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(ParseInputScript("# walk, then talk\n10 right up\n20 z mouse=12,34 lmb wheel=-2\n30\n", &lines, &error))
        << error;
    EXPECT_EQ(ScriptInputAt(lines, 9).padBits, 0);
    EXPECT_EQ(ScriptInputAt(lines, 10).padBits, PAD_INPUT_RIGHT | PAD_INPUT_UP);
    EXPECT_EQ(ScriptInputAt(lines, 19).padBits, PAD_INPUT_RIGHT | PAD_INPUT_UP);
    VirtualInput at20 = ScriptInputAt(lines, 20);
    EXPECT_EQ(at20.padBits, PAD_INPUT_1);
    EXPECT_EQ(at20.mouseX, 12);
    EXPECT_EQ(at20.mouseY, 34);
    EXPECT_EQ(at20.mouseButtons, MOUSE_INPUT_LEFT);
    EXPECT_EQ(at20.wheel, -2);
    EXPECT_EQ(ScriptInputAt(lines, 21).wheel, 0);  // the wheel counts on its own frame only
    EXPECT_EQ(ScriptInputAt(lines, 35).padBits, 0);

    EXPECT_FALSE(ParseInputScript("5 jump\n", &lines, &error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
    EXPECT_FALSE(ParseInputScript("x z\n", &lines, &error));
}

TEST(InputScript, ACursorReadsWhatASearchFromTheStartReads) {
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(ParseInputScript("0 left\n3 right\n3 up wheel=1\n7\n9 z wheel=-1\n40 x\n", &lines, &error)) << error;
    std::vector<int> frames;
    for (int f = 0; f <= 45; ++f) frames.push_back(f);
    for (int f : {5, 6, 3, 50, 2, 41}) frames.push_back(f);  // back to earlier frames, then on again
    size_t cursor = 0;
    for (int f : frames) {
        VirtualInput searched = ScriptInputAt(lines, f), read = ScriptInputAt(lines, f, &cursor);
        EXPECT_EQ(read.padBits, searched.padBits) << "frame " << f;
        EXPECT_EQ(read.wheel, searched.wheel) << "frame " << f;
    }
    EXPECT_EQ(ScriptInputAt(lines, 3).padBits, PAD_INPUT_UP);  // of two lines on one frame, the later holds
}

TEST(InputScript, NumbersBeyondAnIntAreRefusedWithTheirLine) {
    std::vector<ScriptLine> lines;
    std::string error;
    for (const char* script : {"0\n1 wheel=99999999999\n", "0\n99999999999 z\n", "0\n1 mouse=5,2147483648\n",
                               "0\n1 wheel=1x\n"}) {
        EXPECT_FALSE(ParseInputScript(script, &lines, &error)) << script;
        EXPECT_NE(error.find("line 2"), std::string::npos) << script << ": " << error;
    }
    ASSERT_TRUE(ParseInputScript("0 wheel=2147483647\n1 wheel=-2147483648\n", &lines, &error)) << error;
    EXPECT_EQ(ScriptInputAt(lines, 1).wheel, INT_MIN);
}

TEST(HeadlessRunner, TheWheelSumSaturatesAndCountsOneFrameOnly) {
    FreshHeadlessStore();
    VirtualInput turn;
    turn.wheel = INT_MAX;
    ProcessMessage();
    SetVirtualInput(turn);
    SetVirtualInput(turn);  // twice in one frame: held at the largest sum
    EXPECT_EQ(GetMouseWheelRotVol(0), INT_MAX);
    ProcessMessage();  // the next frame starts from nothing
    EXPECT_EQ(GetMouseWheelRotVol(0), 0);
    turn.wheel = INT_MIN;
    SetVirtualInput(turn);
    SetVirtualInput(turn);
    EXPECT_EQ(GetMouseWheelRotVol(1), INT_MIN);
    EXPECT_EQ(GetMouseWheelRotVol(0), 0);

    // The whole program, outside any scene, where nothing read the sum.
    std::string dir = MakeTempDir();
    WriteFileBytes(dir + "/input.txt", "0 wheel=2147483647\n1 wheel=2147483647\n2 wheel=-2147483648\n3\n");
    EXPECT_EQ(RunGameProcess("--frames 6 --input " + dir + "/input.txt --save-dir " + dir + "/save"), 0);
}

TEST(HeadlessRunner, SameInputGivesIdenticalStateAndCaptures) {
    std::string a = MakeTempDir(), b = MakeTempDir();
    std::string script = a + "/input.txt";
    WriteFileBytes(script, "0\n5 z\n8 right\n12 x\n20 down left\n");
    for (const std::string& dir : {a, b}) {
        std::string args = "--frames 40 --input " + script + " --capture " + dir + "/cap --capture-at 0,39" +
                           " --state-out " + dir + "/state.json --save-dir " + dir + "/save --data-dir " +
                           TAMBERLO_DATA_DIR;
        ASSERT_EQ(RunGameProcess(args), 0);
    }
    std::string stateA = ReadFileBytes(a + "/state.json");
    ASSERT_FALSE(stateA.empty());
    EXPECT_EQ(stateA, ReadFileBytes(b + "/state.json"));
    EXPECT_EQ(*ParseJson(stateA)["frameCount"], 40);
    for (const char* frame : {"/cap/frame-000000.png", "/cap/frame-000039.png"}) {
        std::string pa = ReadFileBytes(a + frame);
        EXPECT_FALSE(pa.empty()) << frame;
        EXPECT_EQ(pa, ReadFileBytes(b + frame)) << frame;
    }
    EXPECT_EQ(ReadFileBytes(a + "/cap/frame-000001.png"), "") << "only the listed frames are captured";
}

TEST(HeadlessRunner, EscapeEndsTheRunAndPlayTimeFollowsTheVirtualClock) {
    std::string dir = MakeTempDir();
    // The title's first frame is 16 ms long, its menu frames 96 ms: 21 frames
    // make 1936 ms, 22 frames 2032 ms.
    WriteFileBytes(dir + "/input.txt", "21 escape\n");
    ASSERT_EQ(RunGameProcess("--frames 1000 --input " + dir + "/input.txt --state-out " + dir +
                             "/s.json --save-dir " + dir + "/save"),
              0);
    Json s = ParseJson(ReadFileBytes(dir + "/s.json"));
    EXPECT_EQ(*s["frameCount"], 21);
    EXPECT_EQ(*s["playTime"]["playSeconds"], 1);
    WriteFileBytes(dir + "/input.txt", "22 escape\n");
    ASSERT_EQ(RunGameProcess("--frames 1000 --input " + dir + "/input.txt --state-out " + dir +
                             "/s.json --save-dir " + dir + "/save"),
              0);
    EXPECT_EQ(*ParseJson(ReadFileBytes(dir + "/s.json"))["playTime"]["playSeconds"], 2);
}

TEST(HeadlessRunner, RejectsABadScript) {
    std::string dir = MakeTempDir();
    WriteFileBytes(dir + "/input.txt", "10 fly\n");
    EXPECT_NE(RunGameProcess("--frames 5 --input " + dir + "/input.txt --save-dir " + dir + "/save"), 0);
}
