// The gallery file: loaded, and the gallery's list of scenes built from it
// (which scenes are offered, which chain to which).
#include "front/option_file.h"
#include "front/title.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpFiles();
    fuzz::WriteSaveFile("CG.dat", data, size);
    LoadGallery();
    BuildGalleryList();
    return 0;
}
