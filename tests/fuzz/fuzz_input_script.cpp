// An input script: parsed (or refused with its line), then played from the
// title frame by frame as the headless runner plays it.
#include <string>
#include <vector>

#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ScriptLine> lines;
    std::string error;
    if (!ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), &lines, &error)) return 0;
    fuzz::Boot();
    int last = lines.empty() ? 0 : lines.back().frame;
    int frames = last < 200 ? last + 20 : 220;
    for (int f = 0; f < frames && gs.quitRequested == 0; ++f) {
        VirtualInput in = ScriptInputAt(lines, f);
        in.escape = false;  // the runner ends on escape; here the input simply stops
        StepHeadlessFrame(in);
    }
    return 0;
}
