// The headless runner: its input format and its determinism.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/headless.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "support/headless.h"
#include "support/json.h"
#include "support/test_util.h"

// A script line is a frame number and the keys held from that frame until the next line's frame. A
// line with no keys, such as 30, releases everything, and frames before the first line read as no
// input. Here z is PAD_INPUT_1, lmb the left button, mouse=x,y the pointer and wheel=n the turn.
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

    // An unknown key or a frame that is not a number fails the parse, and the error names the line
    // it came from, counting from 1.
    EXPECT_FALSE(ParseInputScript("5 jump\n", &lines, &error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
    EXPECT_FALSE(ParseInputScript("x z\n", &lines, &error));
}

// Reading through a cursor must match a search from the start on every frame, including frames out
// of order: back to 5, 6, 3 and 2 after 45, past the last line at 50, then on to 41. So the cursor
// has to move back as well as forward.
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

// Two inputs of INT_MAX in one frame would overflow the wheel sum; it stops at INT_MAX instead,
// and at INT_MIN going down. ProcessMessage starts the next frame, which clears the sum.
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
    // The same extreme turns on frames 0 to 2 of a whole 6-frame run. The process must still exit
    // with 0 though nothing on those frames reads the sum.
    WriteFileBytes(dir + "/input.txt", "0 wheel=2147483647\n1 wheel=2147483647\n2 wheel=-2147483648\n3\n");
    EXPECT_EQ(RunGameProcess("--frames 6 --input " + dir + "/input.txt --save-dir " + dir + "/save"), 0);
}

// Two runs of the same script into different folders must write identical state and identical
// captured frames. The state counts 40 frames, and only frames 0 and 39 from --capture-at are
// written, so frame 1 reads as empty.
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

// Escape on frame 21 ends the run with frameCount 21. Its 1936 ms show as 1 play second, so play
// seconds drop the part below a whole second; one frame more passes 2000 ms and shows 2.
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

namespace {

// The exit status of a run, or -1 when the shell's status shows no normal exit, and all that the
// program wrote to stderr.
struct Ran {
    int status = -1;
    std::string err;
};

// The program with these arguments, its stderr kept; a run that does not
// end within a minute is killed (status 124).
Ran RunWithStderr(const std::string& exe, const std::string& args, const std::string& dir) {
    // Standard output is thrown away and stderr goes to err.txt in dir. Each run overwrites that
    // file, so each case reads only its own messages.
    std::string cmd = "timeout 60 " + exe + " " + args + " >/dev/null 2>" + dir + "/err.txt";
    int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(dir + "/err.txt")};
}

}  // namespace

// What the runner refuses: it says why on one short line and exits non-zero.
TEST(HeadlessRunner, RejectsABadScript) {
    // A megabyte of bytes i × 7 mod 256. Since 7 and 256 share no factor, every byte value turns
    // up, starting 0x00, 0x07, 0x0E, the start quoted in the expected message. Newlines and #
    // become 0x7F, so the junk stays on one line and is never read as a comment.
    std::string dir = MakeTempDir();
    std::string junk(1 << 20, '\0');
    for (size_t i = 0; i < junk.size(); ++i) {
        junk[i] = static_cast<char>(i * 7 % 256);
        if (junk[i] == '\n' || junk[i] == '#') junk[i] = '\x7F';  // one line, no comment
    }
    WriteFileBytes(dir + "/fly.txt", "10 fly\n");
    WriteFileBytes(dir + "/junk-start.txt", "map クエール村\ngold " + junk + "\n");
    WriteFileBytes(dir + "/junk-input.txt", "0\n5 z " + junk + "\n");
    // A frame number of a million sevens overflows an int, and the error quotes it only in part.
    WriteFileBytes(dir + "/junk-frame.txt", std::string(1 << 20, '7') + "x z\n");
    // Nine megabytes of comment: the file is over the 8 MB limit, though every line in it is a
    // valid comment.
    WriteFileBytes(dir + "/huge.txt", "# " + std::string(9 << 20, '#') + "\n");
    // Bad input exits with 2, and a state file that cannot be written exits with 1. The says text
    // is a part that the case's stderr line must contain.
    const struct {
        const char* what;
        std::string args;
        int status;
        const char* says;
    } cases[] = {
        {"an unknown key", "--input " + dir + "/fly.txt", 2, "unknown key 'fly'"},
        {"a folder as the start script", "--start " + dir, 2, "a folder"},
        {"a folder as the input script", "--input " + dir, 2, "a folder"},
        {"a device as the start script", "--start /dev/zero", 2, "not a regular file"},
        {"a device as the input script", "--input /dev/zero", 2, "not a regular file"},
        {"a start script past the limit", "--start " + dir + "/huge.txt", 2, "longer than 8 MB"},
        {"an input script past the limit", "--input " + dir + "/huge.txt", 2, "longer than 8 MB"},
        {"a start line of 1 MB of bytes", "--start " + dir + "/junk-start.txt", 2, "cannot use 'gold \\x00\\x07\\x0E"},
        {"an input key of 1 MB of bytes", "--input " + dir + "/junk-input.txt", 2, "unknown key '"},
        {"a frame number of 1 MB", "--input " + dir + "/junk-frame.txt", 2, "got '7777"},
        {"a state file that cannot be written", "--state-out " + dir + "/no-such-folder/state.json", 1, "cannot write"},
    };
    // Each run is checked for its status and message, and for stderr under 300 bytes even when the
    // bad line is a megabyte long. It is also checked for no control byte but the newline, so the
    // junk must be printed escaped, as \x00 in the start-script case.
    for (const auto& c : cases) {
        Ran run = RunWithStderr(TAMBERLO_EXE, "--headless --frames 5 --save-dir " + dir + "/save " + c.args, dir);
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err.substr(0, 500);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << ": " << run.err.substr(0, 500);
        EXPECT_LT(run.err.size(), 300u) << c.what << ": the line is echoed in part";
        for (char ch : run.err)
            ASSERT_TRUE(ch == '\n' || static_cast<unsigned char>(ch) >= 0x20) << c.what << ": raw bytes";
    }
}

// The game's own Data folder is checked whole at start-up: a map file it
// cannot read is named with the folders looked at, in place of dying when
// that map loads. The program is copied so that its own Data folder is a
// test's.
TEST(HeadlessRunner, AMapFileMissingFromTheGamesDataIsNamedAtStartUp) {
    // The copied program looks for its data beside itself in bin/Data, then in
    // bin/../share/tamberlo/Data, and the error names each path with the label it prints for it.
    // The cases run in order on one prefix and build on each other: no data, then the full data
    // less 0011.dat, then 0011.dat back and a folder in 0020.dat's place.
    std::string dir = MakeTempDir();
    std::string bin = dir + "/prefix/bin", data = bin + "/Data";
    ASSERT_EQ(std::system(("mkdir -p " + bin + " && cp " + TAMBERLO_EXE + " " + bin + "/tamberlo").c_str()), 0);
    std::string exe = bin + "/tamberlo";
    const struct {
        const char* what;
        const char* prepare;  // shell, in the prefix
        const char* named;
        std::vector<std::string> looked;  // the folders named, and how each was found
    } cases[] = {
        {"no Data folder anywhere",
         "true",
         "/bin/Data/0000.dat",
         {dir + "/prefix/bin/Data（なし）", dir + "/prefix/bin/../share/tamberlo/Data（なし）"}},
        {"one map file missing",
         "cp -r " TAMBERLO_DATA_DIR " bin/Data && rm bin/Data/0011.dat",
         "/bin/Data/0011.dat",
         {dir + "/prefix/bin/Data（使用）"}},
        {"a folder in place of a map file",
         "cp " TAMBERLO_DATA_DIR "/0011.dat bin/Data && rm bin/Data/0020.dat && mkdir bin/Data/0020.dat",
         "/bin/Data/0020.dat",
         {dir + "/prefix/bin/Data（使用）"}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(std::system(("cd " + dir + "/prefix && " + c.prepare).c_str()), 0) << c.what;
        Ran run = RunWithStderr(exe, "--headless --frames 5 --save-dir " + dir + "/save", dir);
        EXPECT_EQ(run.status, 1) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.what << ": " << run.err;
        for (const std::string& folder : c.looked)
            EXPECT_NE(run.err.find(folder), std::string::npos) << c.what << ": names " << folder << ": " << run.err;
    }
    // Complete again: it plays. A folder given on the command line is read as its maps load.
    ASSERT_EQ(std::system(("rm -r " + data + " && cp -r " TAMBERLO_DATA_DIR " " + data).c_str()), 0);
    EXPECT_EQ(RunWithStderr(exe, "--headless --frames 5 --save-dir " + dir + "/save", dir).status, 0);
    std::string few = dir + "/few";
    ASSERT_EQ(std::system(("mkdir " + few + " && cp " TAMBERLO_DATA_DIR "/0011.dat " + few).c_str()), 0);
    EXPECT_EQ(
        RunWithStderr(exe, "--headless --frames 5 --data-dir " + few + " --save-dir " + dir + "/save", dir).status, 0);
}

// --help names the folders this copy of the program uses, not a source file.
TEST(HeadlessRunner, HelpNamesTheDefaultFolders) {
    // The help text must name the default data folder as an absolute path, so the expected text is
    // built from realpath of the test's data folder; it must also mention no .cpp file.
    std::string dir = MakeTempDir();
    std::string cmd = std::string(TAMBERLO_EXE) + " --help > " + dir + "/help.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string help = ReadFileBytes(dir + "/help.txt");
    char* data = realpath(TAMBERLO_DATA_DIR, nullptr);
    ASSERT_NE(data, nullptr);
    EXPECT_NE(help.find(std::string("(default: ") + data + ")"), std::string::npos) << help;
    std::free(data);
    EXPECT_EQ(help.find(".cpp"), std::string::npos) << help;
}
