// The gallery file: loaded, then the gallery screen it marks, played for a
// few frames (a click may start a scene).
#include "fuzz_common.h"
#include "front/option_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Boot();
    fuzz::WriteSaveFile("CG.dat", data, size);
    LoadGallery();
    gs.titleState = 100;
    fuzz::Play(fuzz::SeedOf(data, size), 6);
    return 0;
}
