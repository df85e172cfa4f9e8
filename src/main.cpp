// TAMBERLO: command line, then the game.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "shell/app.h"
#include "platform/files.h"
#include "version.h"

namespace {

// The text that --version prints: the program name and the TAMBERLO_VERSION macro from version.h,
// joined into one string at compile time.
const char kVersion[] = "TAMBERLO " TAMBERLO_VERSION;

// The folders named are this program's own defaults, wherever it is installed.
std::string Usage() {
    // The data folder shown is worked out at call time (the first existing candidate beside or
    // above the executable, else the first candidate). It is shown resolved when it exists, with
    // ", missing" added when it does not.
    std::string data = DefaultDataDir();
    std::string text =
        "usage: tamberlo [options]\n"
        "  --windowed            play in a window (overrides the option file)\n"
        "  --fullscreen          play full screen (overrides the option file)\n"
        "  --scale 1|1.5|2       window size 640x480, 960x720 or 1280x960\n"
        "  --data-dir DIR        folder of the map files\n";
    text += "                        (default: " + ShownPath(data) + (DirExists(data) ? ")\n" : ", missing)\n");
    text += "  --save-dir DIR        folder of saves and options\n";
    // The save folder comes from XDG_DATA_HOME or HOME and is shown as built, not resolved and not
    // checked.
    text += "                        (default: " + DefaultSaveDir() + ")\n";
    return text +
           "  --headless            run without a window or sound device, on a virtual clock\n"
           "  --frames N            headless (or --bench): run N frames\n"
           "  --input FILE          headless: scripted input, lines 'FRAME KEY...'\n"
           "  --capture DIR         headless: write frames as DIR/frame-NNNNNN.png\n"
           "  --capture-at F1,F2    headless: capture only these frames\n"
           "  --capture-every K     headless: capture every K-th frame\n"
           "  --state-out FILE      headless: write the game state as JSON after the last frame\n"
           "  --ask-before-quit     headless: Escape asks before unsaved play is lost, as in a window\n"
           "  --bench               time every frame's work; print a report at the end\n"
           "  --start FILE          start a new game in the situation a start script describes,\n"
           "                        one command a line: map scroll face name hp mp sprite poison\n"
           "                        joined companion flag gold item ship airship board float repel\n"
           "                        married row5 taken unlock level exp equip clear battle\n"
           "  --help, --version\n";
}

// Accepts only a whole non-negative decimal number. An empty string, trailing text such as "12x",
// or "-3" returns false and leaves *out untouched. strtol skips leading spaces, so " 5" gives 5.
bool ParseIntArg(const char* s, int* out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (end == s || *end != '\0' || v < 0) return false;
    *out = static_cast<int>(v);
    return true;
}

// Writes "tamberlo: " with what and arg on stderr, followed by the full usage text. Every bad
// command line exits with 2 through this.
int Fail(const char* what, const char* arg) {
    std::fprintf(stderr, "tamberlo: %s%s\n%s", what, arg ? arg : "", Usage().c_str());
    return 2;
}

}  // namespace

// Reads the arguments left to right, and a later option overrides an earlier one: "--windowed
// --fullscreen" ends with fullscreen 1. Nothing is started until all the arguments have been
// checked.
int main(int argc, char** argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. Returns false when the option is the last argument.
        auto value = [&](const char** out) {
            if (i + 1 >= argc) return false;
            *out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--help" || a == "-h") {
            std::fputs(Usage().c_str(), stdout);
            return 0;
        } else if (a == "--version") {
            std::printf("%s\n", kVersion);
            return 0;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--ask-before-quit") {
            o.askBeforeQuit = 1;
        } else if (a == "--bench") {
            o.bench = true;
        } else if (a == "--windowed") {
            o.fullscreen = 0;
        } else if (a == "--fullscreen") {
            o.fullscreen = 1;
        } else if (a == "--scale") {
            if (!value(&v)) return Fail("missing value for ", "--scale");
            // The value must match the text exactly, so "2.0" or "1.50" is refused.
            if (std::strcmp(v, "1") == 0) o.scale = 1.0;
            else if (std::strcmp(v, "1.5") == 0) o.scale = 1.5;
            else if (std::strcmp(v, "2") == 0) o.scale = 2.0;
            else return Fail("--scale takes 1, 1.5 or 2, not ", v);
        } else if (a == "--frames") {
            if (!value(&v) || !ParseIntArg(v, &o.frames)) return Fail("--frames takes a number", nullptr);
        } else if (a == "--capture-every") {
            if (!value(&v) || !ParseIntArg(v, &o.captureEvery)) return Fail("--capture-every takes a number", nullptr);
        } else if (a == "--capture-at") {
            if (!value(&v)) return Fail("missing value for ", "--capture-at");
            std::stringstream list(v);
            std::string item;
            // Splits on commas and appends each frame. Repeated --capture-at options add to one
            // list. An empty item, as in "3,,5", fails. A trailing comma ends the list without an
            // empty item.
            while (std::getline(list, item, ',')) {
                int f;
                if (!ParseIntArg(item.c_str(), &f)) return Fail("bad frame in --capture-at: ", item.c_str());
                o.captureAt.push_back(f);
            }
        } else if (a == "--input") {
            if (!value(&v)) return Fail("missing value for ", "--input");
            o.inputFile = v;
        } else if (a == "--capture") {
            if (!value(&v)) return Fail("missing value for ", "--capture");
            o.captureDir = v;
        } else if (a == "--state-out") {
            if (!value(&v)) return Fail("missing value for ", "--state-out");
            o.stateOut = v;
        } else if (a == "--start") {
            if (!value(&v)) return Fail("missing value for ", "--start");
            o.startScript = v;
        } else if (a == "--data-dir") {
            if (!value(&v)) return Fail("missing value for ", "--data-dir");
            o.dataDir = v;
        } else if (a == "--save-dir") {
            if (!value(&v)) return Fail("missing value for ", "--save-dir");
            o.saveDir = v;
        } else {
            return Fail("unknown option ", a.c_str());
        }
    }
    // Checked after the loop so the order of options does not matter. A frame count of 0 or more
    // counts as given. --frames is accepted with --bench alone, while the other headless options
    // need --headless.
    if (!o.headless && ((o.frames >= 0 && !o.bench) || !o.inputFile.empty() || !o.captureDir.empty() || !o.stateOut.empty()))
        return Fail("--input, --capture, --state-out and --frames need --headless (--frames also goes with --bench)",
                    nullptr);
    // The value RunGame returns becomes the program's exit status.
    return RunGame(o);
}
