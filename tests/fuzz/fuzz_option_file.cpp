// The option file: loaded, every value in its range, and written back
// unchanged. (Where the values are used, they are used within these ranges.)
#include <cstring>

#include "core/audio.h"
#include "front/option_file.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpFiles();
    // The compiled-in defaults, as at a start of the program.
    const int defaults[kOptionCount] = {0, 0, 0, 0, 0, 0, 2000, 0, 100, 0};
    std::memcpy(gs.options, defaults, sizeof defaults);
    gs.sceneTextOff = gs.sceneMusicOff = gs.sceneEffectsOff = gs.sceneAutoPlay = 0;
    gs.scenePageMs = 2000;
    gs.lastSlot = 0;
    gs.sound.volumePercent = 100;

    fuzz::WriteSaveFile("Option.Dat", data, size);
    LoadOptions();
    const int* o = gs.options;
    fuzz::Require(o[kOptWindowSize] >= 0 && o[kOptWindowSize] <= 2, "window size");
    for (int i = kOptSceneTextOff; i <= kOptSceneAutoPlay; ++i) fuzz::Require(o[i] == 0 || o[i] == 1, "scene switch");
    fuzz::Require(gs.sceneTextOff <= 1 && gs.sceneMusicOff <= 1 && gs.sceneEffectsOff <= 1 && gs.sceneAutoPlay <= 1,
                  "scene switch in memory");
    fuzz::Require(gs.scenePageMs >= 100 && gs.scenePageMs <= 10000, "page time");
    fuzz::Require(gs.lastSlot >= 0 && gs.lastSlot <= 9, "last slot");
    fuzz::Require(gs.sound.volumePercent >= 0 && gs.sound.volumePercent <= 100, "volume");
    ApplyVolume();
    int before[kOptionCount];
    SaveOptions();
    std::memcpy(before, gs.options, sizeof before);
    LoadOptions();
    fuzz::Require(std::memcmp(before, gs.options, sizeof before) == 0, "the options changed on a round trip");
    return 0;
}
