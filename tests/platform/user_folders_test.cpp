// Where the game finds its map files, where screenshots go, and the extra
// controller mappings.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/controller_mappings.h"
#include "platform/files.h"
#include "platform/user_dirs.h"
#include "support/test_util.h"

namespace {

// An ASSERT here returns only from this helper, so a failed MakeDirs is recorded with its path but
// the calling test goes on running.
void MakeDir(const std::string& path) { ASSERT_TRUE(MakeDirs(path)) << path; }

// Sets an environment variable for one test and puts it back after.
class ScopedEnv {
public:
    // The old value is copied before setenv runs, because the pointer getenv returned may no
    // longer be valid once the variable changes; a null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // This puts back exactly what the constructor found, either the old value or no variable at
    // all. Nested ScopedEnv objects unwind in reverse order, so each one restores what the one
    // before it left.
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the caller's pointer is kept, so the name must outlive the object; the tests pass
    // string literals.
    const char* name_;
    bool had_;
    std::string old_;
};

}  // namespace

TEST(DataDir, BesideTheProgramThenTheMovedPrefixThenTheBuiltForPrefix) {
    std::string root = MakeTempDir();
    std::string bin = root + "/prefix/bin";
    std::string beside = bin + "/Data";
    std::string shared = root + "/prefix/share/tamberlo/Data";
    std::string builtFor = root + "/usr/share/tamberlo/Data";
    MakeDir(bin);

    // When no candidate exists, the folder beside the program is still returned, though it is
    // missing.
    EXPECT_EQ(PickDataDir(bin, builtFor), beside) << "nothing there: errors name the folder beside the program";
    MakeDir(builtFor);
    EXPECT_EQ(PickDataDir(bin, builtFor), builtFor);
    // An empty built-for prefix drops that candidate, leaving only the folder beside the program.
    EXPECT_EQ(PickDataDir(bin, ""), beside);
    MakeDir(shared);
    // Once the moved prefix exists, it outranks the built-for prefix and is returned relative to
    // the program's folder, not as an absolute path.
    EXPECT_EQ(PickDataDir(bin, builtFor), bin + "/../share/tamberlo/Data");
    MakeDir(beside);
    EXPECT_EQ(PickDataDir(bin, builtFor), beside) << "a portable folder and the build tree keep working";
    // Joining onto the root gives a single slash, not two.
    EXPECT_EQ(PickDataDir("/", ""), "/Data");
}

TEST(UserDirs, PicturesFolderOfUserDirsFile) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/u/Pictures"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"$HOME/画像\"\n",
         "/home/u/画像"},
        {"XDG_PICTURES_DIR=\"/srv/shots\"", "/srv/shots"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" Shots\"\n", "/home/u/My \"Best\" Shots"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/u"},
        {"XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\"\n", "/b"},
        // Not valid: a relative path, $HOMEX, no quotes, no closing quote,
        // commented out, another key.
        {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOMEX/p\"\n", ""},
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", ""},
        {"#XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", ""},
        {"XDG_PICTURES_DIRS=\"/x\"\nMY_XDG_PICTURES_DIR=\"/y\"\n", ""},
        {"", ""},
    };
    // Each case is parsed with /home/u as home. The passing cases show that a quoted absolute
    // value or one based on $HOME is taken, that escaped quotes are unescaped, and that a later
    // line replaces an earlier one.
    for (const auto& c : cases) EXPECT_EQ(PicturesDirFromUserDirs(c.text, "/home/u"), c.expected) << c.text;
    EXPECT_EQ(PicturesDirFromUserDirs("XDG_PICTURES_DIR=\"$HOME/p\"", ""), "") << "no home to put it under";
}

TEST(UserDirs, ScreenshotsGoToTheFirstFolderThatExists) {
    std::string home = MakeTempDir();
    std::string save = home + "/save";
    // HOME points at a fresh temporary folder, and both pictures variables are cleared, so the
    // host's settings cannot change the results.
    ScopedEnv h("HOME", home.c_str());
    ScopedEnv c("XDG_CONFIG_HOME", nullptr);
    ScopedEnv p("XDG_PICTURES_DIR", nullptr);
    MakeDir(save);
    EXPECT_EQ(ScreenshotDir(save), save) << "no pictures folder at all";
    MakeDir(home + "/Pictures");
    EXPECT_EQ(ScreenshotDir(save), home + "/Pictures");
    MakeDir(home + "/env");
    {
        ScopedEnv p2("XDG_PICTURES_DIR", (home + "/env").c_str());
        EXPECT_EQ(ScreenshotDir(save), home + "/env");
        MakeDir(home + "/.config");
        WriteFileBytes(home + "/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
        // A user-dirs.dirs entry counts only when its folder exists; until then the environment
        // variable's folder is used.
        EXPECT_EQ(ScreenshotDir(save), home + "/env") << "the file's folder does not exist";
        MakeDir(home + "/Bilder");
        EXPECT_EQ(ScreenshotDir(save), home + "/Bilder");
    }
    MakeDir(home + "/cfg");
    WriteFileBytes(home + "/cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/env\"\n");
    // The inner ScopedEnv has gone out of scope, so XDG_PICTURES_DIR is unset again and only the
    // file under the new config home names a folder.
    ScopedEnv c2("XDG_CONFIG_HOME", (home + "/cfg").c_str());
    EXPECT_EQ(ScreenshotDir(save), home + "/env") << "user-dirs.dirs is read from $XDG_CONFIG_HOME";
    EXPECT_EQ(UserConfigDir(), home + "/cfg/tamberlo");
}

TEST(ControllerMappings, FileAddsAndTheEnvironmentWins) {
    std::string dir = MakeTempDir();
    const char padA[] = "03000000aaaa00000100000000000000";
    const char padB[] = "03000000bbbb00000100000000000000";
    WriteFileBytes(dir + "/gamecontrollerdb.txt",
                   std::string("# extra pads\n") + padA + ",File Pad A,a:b0,b:b1,x:b2,y:b3,platform:Linux,\n" + padB +
                       ",File Pad B,a:b0,b:b1,platform:Linux,\n" +
                       "03000000cccc00000100000000000000,Other System Pad,a:b0,platform:Windows,\n");
    std::string env = std::string(padB) + ",Env Pad B,a:b1,b:b0,platform:Linux,";
    // Both variables are set before SDL_InitSubSystem. The dummy video driver lets SDL start on a
    // machine with no display.
    ScopedEnv e("SDL_GAMECONTROLLERCONFIG", env.c_str());
    ScopedEnv v("SDL_VIDEODRIVER", "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();

    // The count is the number of lines actually added: pad A only. Pad B keeps its environment
    // mapping, and the Windows line is skipped.
    EXPECT_EQ(LoadControllerMappings(dir), 1) << "pad B was already known from the environment";
    auto mappingOf = [](const char* guid) {
        // SDL hands back an allocated string or null, so the result is copied and then freed with
        // SDL_free.
        char* m = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
        std::string s = m ? m : "";
        SDL_free(m);
        return s;
    };
    EXPECT_NE(mappingOf(padA).find("File Pad A"), std::string::npos);
    EXPECT_NE(mappingOf(padB).find("Env Pad B"), std::string::npos);
    EXPECT_EQ(mappingOf("03000000cccc00000100000000000000"), "") << "other systems' lines are skipped";
    EXPECT_EQ(LoadControllerMappings(dir + "/none"), 0);
    // Shutting the subsystem down leaves later tests to start without it.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
