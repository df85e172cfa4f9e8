// The option file: loaded, every value in its range, at work on the load
// screen and the gallery's settings, and written back unchanged.
#include <cstring>

#include "app/audio.h"
#include "front/option_file.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Boot();
    fuzz::WriteSaveFile("Option.Dat", data, size);
    LoadOptions();
    const int* o = gs.options;
    fuzz::Require(o[kOptWindowSize] >= 0 && o[kOptWindowSize] <= 2, "window size");
    for (int i = kOptSceneTextOff; i <= kOptSceneAutoPlay; ++i) fuzz::Require(o[i] == 0 || o[i] == 1, "scene switch");
    fuzz::Require(gs.scenePageMs >= 100 && gs.scenePageMs <= 10000, "page time");
    fuzz::Require(gs.lastSlot >= 0 && gs.lastSlot <= 9, "last slot");
    fuzz::Require(gs.sound.volumePercent >= 0 && gs.sound.volumePercent <= 100, "volume");
    ApplyVolume();
    int before[kOptionCount];
    SaveOptions();
    std::memcpy(before, gs.options, sizeof before);
    LoadOptions();
    fuzz::Require(std::memcmp(before, gs.options, sizeof before) == 0, "the options changed on a round trip");
    // The values at work: the load screen's cursor, the gallery's settings.
    gs.titleState = 0;
    gs.loadState = 1;
    StepHeadlessFrame(fuzz::Keys(0));
    gs.loadState = 0;
    gs.titleState = 100;
    fuzz::Play(fuzz::SeedOf(data, size), 2);
    return 0;
}
