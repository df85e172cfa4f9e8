// A start script: read (or refused with its line), then the first frames of
// the game it set up, drawn.
#include <string>

#include "fuzz_common.h"
#include "shell/start_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Boot();
    std::string text(reinterpret_cast<const char*>(data), size);
    if (RunStartScriptText(text, "fuzz")) fuzz::Play(fuzz::SeedOf(data, size), 3);
    return 0;
}
