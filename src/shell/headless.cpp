/*
 * Runs the game without a window from a text input script. The script is parsed into input lines
 * sorted by frame; each frame's held input is looked up and handed to the virtual input, and
 * chosen frames are written as PNG files. BeginHeadless must run first to load the script and
 * create the capture folder. FeedHeadlessInput then keeps a cursor in HeadlessRun, so frames asked
 * for in order scan the script only once. StepHeadlessFrame plays one frame with the given input
 * and advances the virtual clock by the frame wait.
 */
#include "shell/headless.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "shell/app.h"
#include "core/game_state.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/png_io.h"
#include "platform/script_file.h"

namespace {

// A whole decimal number that fits an int; anything else is refused.
bool ParseInt(const std::string& s, int* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // "12abc" stops at 'a' and is refused; "3000000000" parses as a long long but is above
    // INT_MAX, so it is refused too.
    if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    *out = static_cast<int>(v);
    return true;
}

bool ApplyToken(const std::string& tok, VirtualInput* in) {
    static const struct {
        const char* name;
        int bit;
    } kKeys[] = {{"left", PAD_INPUT_LEFT}, {"right", PAD_INPUT_RIGHT}, {"up", PAD_INPUT_UP},
                 {"down", PAD_INPUT_DOWN}, {"z", PAD_INPUT_1},         {"x", PAD_INPUT_2},
                 {"c", PAD_INPUT_3},       {"a", PAD_INPUT_4}};
    // Pad keys OR their bit into padBits, so several keys on one line are held together, and a
    // repeated key changes nothing.
    for (const auto& k : kKeys)
        if (tok == k.name) {
            in->padBits |= k.bit;
            return true;
        }
    // The assignment yields true, so each flag token sets its flag and reports success in one
    // expression.
    if (tok == "escape") return in->escape = true;
    if (tok == "ff") return in->fastForward = true;
    if (tok == "f1") return in->f1 = true;
    if (tok == "lmb") return (in->mouseButtons |= MOUSE_INPUT_LEFT), true;
    if (tok == "rmb") return (in->mouseButtons |= MOUSE_INPUT_RIGHT), true;
    // rfind at position 0 tests only for the prefix; "wheel=" with nothing after it, or
    // "wheel=abc", is refused by ParseInt.
    if (tok.rfind("wheel=", 0) == 0) return ParseInt(tok.substr(6), &in->wheel);
    if (tok.rfind("mouse=", 0) == 0) {
        std::string v = tok.substr(6);
        size_t comma = v.find(',');
        // Both halves must parse: "mouse=10,20" sets 10 and 20, while "mouse=10" has no comma and
        // fails.
        return comma != std::string::npos && ParseInt(v.substr(0, comma), &in->mouseX) &&
               ParseInt(v.substr(comma + 1), &in->mouseY);
    }
    return false;
}

}  // namespace

bool ParseInputScript(const std::string& text, std::vector<ScriptLine>* lines, std::string* error) {
    lines->clear();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        size_t hash = line.find('#');
        // Everything from '#' onward is cut, so a line that holds only a comment or blanks is
        // skipped by the next check.
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string tok;
        if (!(words >> tok)) continue;
        ScriptLine sl{};
        // A negative frame number is refused along with anything that is not a number.
        if (!ParseInt(tok, &sl.frame) || sl.frame < 0) {
            *error = "line " + std::to_string(lineNo) + ": expected a frame number, got '" + QuoteForMessage(tok) + "'";
            return false;
        }
        while (words >> tok) {
            if (!ApplyToken(tok, &sl.input)) {
                *error = "line " + std::to_string(lineNo) + ": unknown key '" + QuoteForMessage(tok) + "'";
                return false;
            }
        }
        lines->push_back(sl);
    }
    // stable_sort keeps lines with the same frame in file order, and ScriptInputAt takes the last
    // of them, so a later duplicate wins.
    std::stable_sort(lines->begin(), lines->end(),
                     [](const ScriptLine& a, const ScriptLine& b) { return a.frame < b.frame; });
    return true;
}

VirtualInput ScriptInputAt(const std::vector<ScriptLine>& lines, int frame, size_t* cursor) {
    size_t i = 0;
    if (cursor) {
        i = *cursor;
        // Asked for an earlier frame than last time: from the start again.
        if (i > lines.size() || (i > 0 && lines[i - 1].frame > frame)) i = 0;
    }
    while (i < lines.size() && lines[i].frame <= frame) ++i;
    if (cursor) *cursor = i;
    VirtualInput held;
    if (i > 0) {
        const ScriptLine& last = lines[i - 1];
        held = last.input;
        // A line stays held on later frames, but its wheel counts only on its own frame. For
        // example, "10 wheel=3 z" gives wheel 3 at frame 10, then 0 with z still held at frame 11.
        // Before the first line, the input is a default VirtualInput.
        if (last.frame != frame) held.wheel = 0;
    }
    return held;
}

bool BeginHeadless(const AppOptions& options, HeadlessRun* run) {
    if (!options.inputFile.empty()) {
        std::string text, error;
        if (!ReadScriptFile(options.inputFile, &text, &error)) {
            std::fprintf(stderr, "tamberlo: cannot read input script %s: %s\n", options.inputFile.c_str(),
                         error.c_str());
            return false;
        }
        if (!ParseInputScript(text, &run->script, &error)) {
            std::fprintf(stderr, "tamberlo: %s: %s\n", options.inputFile.c_str(), error.c_str());
            return false;
        }
    }
    run->captureDir = options.captureDir;
    run->captureAt = options.captureAt;
    run->captureEvery = options.captureEvery;
    // The capture folder is created before any frame runs, and a failure here stops the run.
    if (!run->captureDir.empty() && !MakeDirs(run->captureDir)) {
        std::fprintf(stderr, "tamberlo: cannot create %s\n", run->captureDir.c_str());
        return false;
    }
    return true;
}

void FeedHeadlessInput(HeadlessRun& run, int frame) {
    VirtualInput in = ScriptInputAt(run.script, frame, &run.scriptCursor);
    SetVirtualInput(in);
    // A window reports F1 once per press; so does the script.
    if (in.f1 && !run.f1Held) AddDisplayKeys(kDisplayKeyHelp);
    run.f1Held = in.f1;
}

void StepHeadlessFrame(const VirtualInput& input) {
    ProcessMessage();
    SetVirtualInput(input);
    PlayFrame();
    // The virtual clock advances by the frame wait after each frame, so game time moves as if
    // paced even though nothing sleeps.
    AdvanceVirtualClock(gs.FrameWait);
}

void CaptureIfWanted(const HeadlessRun& run, int frame) {
    if (run.captureDir.empty()) return;
    bool listed = std::find(run.captureAt.begin(), run.captureAt.end(), frame) != run.captureAt.end();
    bool every = run.captureEvery > 0 && frame % run.captureEvery == 0;
    // With neither a list nor an interval, every frame is captured; with both, their union is
    // captured. For example, captureEvery 30 captures frames 0, 30 and 60.
    bool all = run.captureAt.empty() && run.captureEvery <= 0;
    if (!listed && !every && !all) return;
    char name[32];
    // Six zero-padded digits keep the files in frame order; for example, frame 42 becomes
    // frame-000042.png.
    std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
    std::string path = run.captureDir + name;
    if (!WritePng(path.c_str(), BackBuffer(), kScreenWidth, kScreenHeight))
        std::fprintf(stderr, "tamberlo: cannot write %s\n", path.c_str());
}
