#pragma once
// The headless runner: scripted input, frame captures and the state dump.
#include <string>
#include <vector>

#include "platform/platform_internal.h"

struct AppOptions;

struct ScriptLine {
    int frame;
    VirtualInput input;
};

// Parses the input script format: lines "FRAME KEY..." ('#' starts a
// comment). Keys: left right up down z x c a escape ff (fast-forward),
// mouse=X,Y, lmb, rmb, wheel=N. False with a message naming the line on a
// malformed line.
bool ParseInputScript(const std::string& text, std::vector<ScriptLine>* lines, std::string* error);
// What is held on a frame: the last line at or before it (wheel only on
// the line's own frame). With a cursor, the search starts where the last one
// ended, so a run that asks frame after frame reads the script once.
VirtualInput ScriptInputAt(const std::vector<ScriptLine>& lines, int frame, size_t* cursor = nullptr);

struct HeadlessRun {
    std::vector<ScriptLine> script;
    size_t scriptCursor = 0;
    bool f1Held = false;  // f1 in the script the frame before
    std::string captureDir;
    std::vector<int> captureAt;
    int captureEvery = 0;
    std::vector<uint32_t> scratch;
};

bool BeginHeadless(const AppOptions& options, HeadlessRun* run);
void FeedHeadlessInput(HeadlessRun& run, int frame);
void CaptureIfWanted(const HeadlessRun& run, int frame);

// One headless frame in process with this input, as the runner plays it.
void StepHeadlessFrame(const VirtualInput& input);

// Writes the store as JSON. False when the file cannot be written.
bool WriteStateJson(const char* path);
