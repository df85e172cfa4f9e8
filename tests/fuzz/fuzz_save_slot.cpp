// A save slot file: listed, loaded through the load screen when the check
// accepts it, then a few hundred frames of the loaded game.
#include "front/save_slots.h"
#include "front/save_screens.h"
#include "front/title.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Boot();
    fuzz::WriteSaveFile("Save01.dat", data, size);
    SkipTitle();
    OpenLoadScreen();
    // The list is read and laid out; its pixels are written for one input
    // in sixteen (they were a sixth of an input's time).
    uint32_t seed = fuzz::SeedOf(data, size);
    SetPixelWorkSkipped(seed % 16 != 0);
    StepHeadlessFrame(fuzz::Keys(0));
    SetPixelWorkSkipped(false);
    if (gs.slotSummaries[0].present != 0) return 0;
    // Slot 1 is under the cursor: choose it and answer yes (the list was
    // drawn above; its frames while loading are not drawn again).
    SetPixelWorkSkipped(true);
    for (int i = 0; i < 40 && gs.loadState != 0; ++i) StepHeadlessFrame(fuzz::Keys(i % 3 == 1 ? PAD_INPUT_1 : 0));
    SetPixelWorkSkipped(false);
    fuzz::Require(gs.loadState == 0 && gs.loadCancelled == 0, "a listed slot did not load");
    fuzz::Play(seed, 200);
    fuzz::Require(gs.fatalError == 0, "a loaded slot ended the game on a file error");
    fuzz::Require(gs.quitRequested != 0 || in_game::StateFitsASlot(), "the game left a state the slot check refuses");
    return 0;
}
