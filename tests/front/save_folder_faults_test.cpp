// Odd things in the Save and Data folders: FIFOs and folders in place of
// files, a file size limit, a folder that cannot be written, temporaries
// left by a write that was cut short. None may hang, kill or end the game.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "front/option_file.h"
#include "front/save_screens.h"
#include "front/save_slots.h"
#include "support/front_env.h"
#include "support/scenario.h"
#include "world/map_loader.h"

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

bool IsRegular(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Opening the menu, "セーブ", slot 1, yes, then decide on what follows.
std::string SaveIntoSlotOne() {
    std::string keys;
    int frame = 10;
    auto press = [&](const char* key) {
        keys += std::to_string(frame) + " " + key + "\n" + std::to_string(frame + 1) + "\n";
        frame += 10;
    };
    press("x");
    for (int i = 0; i < 4; ++i) press("down");
    press("z");  // セーブ
    press("z");  // slot 1
    press("z");  // yes
    return keys;
}

struct GameRun {
    int status = -1;  // exit status, or -(signal) when killed
    std::string stderrText;
    Json state;
};

// Runs the game headless in a child with a file size limit (bytes, -1 none).
GameRun RunGame(const std::string& dir, const std::vector<std::string>& args, long fileLimit) {
    std::string errPath = dir + "/stderr.txt";
    pid_t pid = fork();
    if (pid == 0) {
        if (fileLimit >= 0) {
            rlimit r{static_cast<rlim_t>(fileLimit), static_cast<rlim_t>(fileLimit)};
            setrlimit(RLIMIT_FSIZE, &r);
        }
        if (!freopen(errPath.c_str(), "w", stderr)) _exit(99);
        std::vector<char*> argv;
        std::string exe = TAMBERLO_EXE;
        argv.push_back(exe.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(98);
    }
    GameRun run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    run.stderrText = ReadFileBytes(errPath);
    std::string json = ReadFileBytes(dir + "/state.json");
    const char* p = json.c_str();
    run.state = ParseJson(p);
    return run;
}

std::vector<std::string> SaveRunArgs(const std::string& dir, const std::string& saveDir, int frames) {
    WriteFileBytes(dir + "/start.txt", "map クエール村\n");
    WriteFileBytes(dir + "/input.txt", SaveIntoSlotOne());
    return {"--headless",   "--frames", std::to_string(frames), "--data-dir", TAMBERLO_DATA_DIR,
            "--save-dir",   saveDir,    "--start",              dir + "/start.txt",
            "--input",      dir + "/input.txt", "--state-out",  dir + "/state.json"};
}

int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(SaveFolderFaults, AFileSizeLimitFailsTheSaveInsteadOfKillingTheGame) {
    std::string dir = MakeTempDir();
    // The 40-byte option file fits under the limit, a 24586-byte slot does not.
    GameRun failed = RunGame(dir, SaveRunArgs(dir, dir + "/save", 100), 4096);
    // The state file is cut at the limit too (its mode flags come first), and the run says so.
    ASSERT_EQ(failed.status, 1) << failed.stderrText;
    EXPECT_NE(failed.stderrText.find("cannot write " + dir + "/state.json"), std::string::npos) << failed.stderrText;
    EXPECT_EQ(*failed.state["ModeFlags"]["saveState"], SaveStep::Failed) << "セーブに失敗しました。";
    EXPECT_FALSE(Exists(dir + "/save/Save01.dat"));
    EXPECT_FALSE(Exists(dir + "/save/Save01.dat.tmp")) << "no partial temporary";
}

TEST(SaveFolderFaults, StaleTemporariesOfOurOwnNamesAreRemovedAtStart) {
    std::string dir = MakeTempDir();
    std::string save = dir + "/save";
    ASSERT_EQ(mkdir(save.c_str(), 0755), 0);
    for (const char* name : {"Save03.dat.tmp", "Save10.dat.tmp", "Option.Dat.tmp", "CG.dat.tmp", "notes.tmp"})
        WriteFileBytes(save + "/" + name, "half");
    ASSERT_EQ(mkfifo((save + "/Save05.dat.tmp").c_str(), 0644), 0);
    // A folder there blocked slot 1 for good: an empty one goes, a full one
    // is the player's and is named.
    ASSERT_EQ(mkdir((save + "/Save01.dat.tmp").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((save + "/Save02.dat.tmp").c_str(), 0755), 0);
    WriteFileBytes(save + "/Save02.dat.tmp/keep", "mine");
    GameRun run = RunGame(dir, SaveRunArgs(dir, save, 100), -1);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    for (const char* gone :
         {"Save01.dat.tmp", "Save03.dat.tmp", "Save05.dat.tmp", "Save10.dat.tmp", "Option.Dat.tmp", "CG.dat.tmp"})
        EXPECT_FALSE(Exists(save + "/" + gone)) << gone;
    EXPECT_TRUE(Exists(save + "/notes.tmp"));
    EXPECT_TRUE(Exists(save + "/Save02.dat.tmp/keep"));
    EXPECT_NE(run.stderrText.find(save + "/Save02.dat.tmp is in the way"), std::string::npos) << run.stderrText;
    EXPECT_EQ(*run.state["ModeFlags"]["saveState"], SaveStep::Saved) << "slot 1 can be written";
    EXPECT_TRUE(IsRegular(save + "/Save01.dat"));
}

TEST(SaveFolderFaults, AnUnwritableSaveFolderIsToldOnceAndPlayGoesOn) {
    std::string dir = MakeTempDir();
    // A file where the Save folder should be: nothing below it can be written
    // (permissions would not stop a test running as root).
    WriteFileBytes(dir + "/not-a-folder", "x");
    GameRun run = RunGame(dir, SaveRunArgs(dir, dir + "/not-a-folder/Save", 100), -1);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(Occurrences(run.stderrText, "設定と冒険の書は保存されません"), 1) << run.stderrText;
    EXPECT_EQ(*run.state["ModeFlags"]["saveState"], SaveStep::Failed) << "the save answers セーブに失敗しました。";

    // Leaving the save screen rewrites the option file, which fails again:
    // no second notice, no end of the game.
    std::vector<std::string> args = SaveRunArgs(dir, dir + "/not-a-folder/Save", 130);
    WriteFileBytes(dir + "/input.txt", SaveIntoSlotOne() + "100 z\n101\n");
    GameRun after = RunGame(dir, args, -1);
    ASSERT_EQ(after.status, 0) << after.stderrText;
    EXPECT_EQ(Occurrences(after.stderrText, "設定と冒険の書は保存されません"), 1) << after.stderrText;
    EXPECT_EQ(*after.state["ModeFlags"]["saveState"], 0);
    EXPECT_EQ(*after.state["quitRequested"], 0);
}

TEST(SaveFolderFaults, FifosAndFoldersInPlaceOfFilesAreRefusedWithoutWaiting) {
    // Each open would block forever on a FIFO with no writer.
    FrontFresh();
    const std::vector<uint8_t> good = [] {
        std::vector<uint8_t> image(kSlotFileBytes);
        PackSlot(image.data(), 2013, 1, 4);
        return image;
    }();
    WriteFileBytes(SavePath("Save02.dat"), std::string(good.begin(), good.end()));
    ASSERT_EQ(mkfifo(SavePath("Save01.dat").c_str(), 0644), 0);
    ASSERT_EQ(mkdir(SavePath("Save03.dat").c_str(), 0755), 0);
    ReadSlotSummaries();
    EXPECT_EQ(gs.slotSummaries[0].present, 255);
    EXPECT_EQ(gs.slotSummaries[1].present, 0);
    EXPECT_EQ(gs.slotSummaries[2].present, 255);

    // The option file: as if absent, so it is written anew with the defaults.
    ASSERT_EQ(mkfifo(SavePath("Option.Dat").c_str(), 0644), 0);
    gs.scenePageMs = 3000;
    LoadOptions();
    EXPECT_TRUE(IsRegular(SavePath("Option.Dat")));
    EXPECT_EQ(gs.quitRequested, 0);

    // The gallery file: no scene seen.
    ASSERT_EQ(mkfifo(SavePath("CG.dat").c_str(), 0644), 0);
    gs.gallery[5] = 1;
    LoadGallery();
    EXPECT_EQ(gs.gallery[5], 0);

    // A map file: the error box and the end of the program, as for a missing one.
    Scenario s;
    ASSERT_EQ(mkfifo((s.dir + "/0010.dat").c_str(), 0644), 0);
    SetDataDir(s.dir);
    gs.mapNumber = FindMapByName("クエール村");
    LoadMap();
    EXPECT_EQ(gs.quitRequested, 1);
    EXPECT_EQ(gs.fatalError, 1);
}
