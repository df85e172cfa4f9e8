// A map file: the first byte picks the map table row, the rest is its file.
// Loaded (or refused), then drawn and walked for a few frames. The other
// rows keep the game's own files.
#include <dirent.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "fuzz_common.h"
#include "front/title.h"
#include "world/map_loader.h"
#include "world/map_table.h"

namespace {

// A Data folder of links to the built map files, one of them replaced per input.
const std::string& DataFolder() {
    static const std::string dir = [] {
        std::string made = fuzz::NewFolder("fuzz-data");
        DIR* d = opendir(TAMBERLO_DATA_DIR);
        if (!d) std::abort();
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            std::string from = std::string(TAMBERLO_DATA_DIR) + "/" + e->d_name;
            std::string to = made + "/" + e->d_name;
            if (symlink(from.c_str(), to.c_str()) != 0) std::abort();
        }
        closedir(d);
        return made;
    }();
    return dir;
}

std::string BaseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* back = std::strrchr(path, '\\');
    if (back && (!slash || back > slash)) slash = back;
    return slash ? slash + 1 : path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::Boot();
    const std::string& folder = DataFolder();
    int row = data[0] % MapRowCount();
    const MapDef& def = MapTable[row];
    std::string name = BaseName(def.file), path = folder + "/" + name;
    unlink(path.c_str());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size > 1 && std::fwrite(data + 1, 1, size - 1, f) != size - 1) std::abort();
    std::fclose(f);
    SetDataDir(folder);

    SkipTitle();
    gs.mapNumber = row;
    gs.scrollX = def.kind == Field ? def.worldX : def.entryX;
    gs.scrollY = def.kind == Field ? def.worldY : def.entryY;
    LoadMap();
    if (gs.quitRequested == 0) fuzz::Play(fuzz::SeedOf(data, size), 24, true);

    unlink(path.c_str());
    std::string original = std::string(TAMBERLO_DATA_DIR) + "/" + name;
    if (symlink(original.c_str(), path.c_str()) != 0) std::abort();
    return 0;
}
