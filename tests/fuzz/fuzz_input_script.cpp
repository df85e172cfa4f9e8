// An input script: parsed (or refused with its line), then fed frame by
// frame through the platform's input and the game's polling, as the
// headless runner feeds it (in a scene, so the mouse and wheel are read).
#include <string>
#include <vector>

#include "core/input.h"
#include "front/scene_player.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ScriptLine> lines;
    std::string error;
    if (!ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), &lines, &error)) return 0;
    fuzz::SetUpFiles();
    gs.cgEventState = SceneStep::Start;
    int last = lines.empty() ? 0 : lines.back().frame;
    int frames = last < 300 ? last + 5 : 305;
    for (int f = 0; f < frames; ++f) {
        ProcessMessage();
        SetVirtualInput(ScriptInputAt(lines, f));
        PollInput();
        PollMouse();
        fuzz::Require(gs.dirX <= 2 && gs.dirY <= 2, "a direction out of range");
        ClearInput();
    }
    gs.cgEventState = SceneStep::Idle;
    return 0;
}
