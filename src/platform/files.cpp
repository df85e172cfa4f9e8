#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {
std::string gDataDir = "Data";
std::string gSaveDir = "Save";
const SaveStore* gStore = nullptr;
}  // namespace

void SetDataDir(const std::string& dir) { gDataDir = dir; }
void SetSaveDir(const std::string& dir) { gSaveDir = dir; }
const std::string& DataDir() { return gDataDir; }
const std::string& SaveDir() { return gSaveDir; }
std::string DataPath(const char* name) { return gDataDir + "/" + name; }
std::string SavePath(const char* name) { return gSaveDir + "/" + name; }

namespace {
#ifndef TAMBERLO_INSTALLED_DATA_DIR
#define TAMBERLO_INSTALLED_DATA_DIR ""
#endif

bool IsDir(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ExecutableDir() {
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return ".";
    exe[n] = '\0';
    std::string path(exe);
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

std::string PickDataDir(const std::string& exeDir, const std::string& installedDataDir) {
    std::string base = exeDir == "/" ? "" : exeDir;
    const std::string candidates[] = {base + "/Data", base + "/../share/tamberlo/Data", installedDataDir};
    for (const std::string& dir : candidates)
        if (IsDir(dir)) return dir;
    return candidates[0];
}

std::string DefaultDataDir() { return PickDataDir(ExecutableDir(), TAMBERLO_INSTALLED_DATA_DIR); }

std::string DefaultSaveDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/tamberlo/Save";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share/tamberlo/Save";
    return "Save";
}

bool MakeDirs(const std::string& dir) {
    if (dir.empty()) return false;
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            std::string part = dir.substr(0, i);
            if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    struct stat st;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WriteFileAtomic(const std::string& path, const void* data, size_t size) {
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    if (ok && gStore) gStore->written(path);
    return ok;
}

void SetSaveStore(const SaveStore* store) { gStore = store; }

StoreState SaveStoreState() { return gStore ? gStore->state() : StoreState::Kept; }

long ReadFileUpTo(const std::string& path, void* data, size_t capacity) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return -1;
    size_t n = std::fread(data, 1, capacity, f);
    std::fclose(f);
    return static_cast<long>(n);
}
