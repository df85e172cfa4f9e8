/*
 * Keeps the data and save folders as module state, works out default folders, and does the game's
 * file input and output. A file is replaced whole through a ".tmp" file beside it, which is
 * renamed over the target only when every step succeeded. Reads open only regular files.
 * SetDataDir and SetSaveDir must come before DataPath and SavePath build paths, since those join
 * the current folders with "/". A SaveStore, when one is set, hears of each finished replacement
 * and answers SaveStoreState; without one that state is always Kept.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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
// An empty installed folder leaves the third candidate out of DataDirCandidates.
#define TAMBERLO_INSTALLED_DATA_DIR ""
#endif

bool IsDir(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ExecutableDir() {
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    // Reads the link to this program's own executable and drops the last path part. It falls back
    // to "." when the link cannot be read, and "/tamberlo" gives "/".
    if (n <= 0) return ".";
    exe[n] = '\0';
    std::string path(exe);
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

std::vector<std::string> DataDirCandidates(const std::string& exeDir, const std::string& installedDataDir) {
    // With the executable at the root, the base is empty, so the candidates read "/Data" rather
    // than "//Data".
    std::string base = exeDir == "/" ? "" : exeDir;
    std::vector<std::string> candidates = {base + "/Data", base + "/../share/tamberlo/Data"};
    if (!installedDataDir.empty()) candidates.push_back(installedDataDir);
    return candidates;
}

std::string PickDataDir(const std::string& exeDir, const std::string& installedDataDir) {
    std::vector<std::string> candidates = DataDirCandidates(exeDir, installedDataDir);
    for (const std::string& dir : candidates)
        if (IsDir(dir)) return dir;
    return candidates[0];
}

std::vector<std::string> DefaultDataDirCandidates() {
    return DataDirCandidates(ExecutableDir(), TAMBERLO_INSTALLED_DATA_DIR);
}

std::string DefaultDataDir() { return PickDataDir(ExecutableDir(), TAMBERLO_INSTALLED_DATA_DIR); }

std::string DefaultSaveDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME is used; a relative one falls through to HOME.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/tamberlo/Save";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share/tamberlo/Save";
    return "Save";
}

bool DirExists(const std::string& path) { return IsDir(path); }

std::string ShownPath(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string shown(resolved);
    std::free(resolved);
    return shown;
}

bool MakeDirs(const std::string& dir) {
    if (dir.empty()) return false;
    // Makes each prefix in turn: "a/b/c" makes "a", "a/b" and then "a/b/c". Starting at 1 keeps a
    // leading "/" from being a prefix of its own. EEXIST passes because a part may already exist.
    // The final stat is needed because EEXIST is also returned when a plain file holds the name.
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            std::string part = dir.substr(0, i);
            if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    struct stat st;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {
bool gDurable = true;
std::string TemporaryOf(const std::string& path) { return path + ".tmp"; }

void SayFolderInTheWay(const std::string& tmp, const std::string& path) {
    std::fprintf(stderr, "tamberlo: the folder %s is in the way: %s cannot be saved until it is moved\n", tmp.c_str(),
                 path.c_str());
}
}  // namespace

void SetWritesDurable(bool durable) { gDurable = durable; }

bool WriteFileAtomic(const std::string& path, const void* data, size_t size) {
    std::string tmp = TemporaryOf(path);
    // A fresh file of our own: whatever had the temporary's name (a FIFO, a
    // link) is replaced, never opened.
    unlink(tmp.c_str());
    // Because the unlink comes first, O_EXCL makes the write fail rather than reuse anything that
    // still holds the temporary's name.
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Open fails when a folder holds the temporary's name, and the player is told which folder
        // blocks the save.
        if (IsDir(tmp)) SayFolderInTheWay(tmp, path);
        return false;
    }
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        unlink(tmp.c_str());
        return false;
    }
    // Each step's result is combined rather than returned early, so fclose always runs and frees
    // the stream. The rename happens only when every write, flush, sync and close succeeded.
    bool ok = std::fwrite(data, 1, size, f) == size;
    ok = std::fflush(f) == 0 && ok;
    if (gDurable) ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) unlink(tmp.c_str());
    // The store hears of the file only after the rename has put it in place.
    if (ok && gStore) gStore->written(path);
    return ok;
}

void SetSaveStore(const SaveStore* store) { gStore = store; }

StoreState SaveStoreState() { return gStore ? gStore->state() : StoreState::Kept; }

void RemoveStaleTemporary(const std::string& path) {
    std::string tmp = TemporaryOf(path);
    struct stat st;
    // lstat looks at a link itself rather than at its target, so a stale link is unlinked, not
    // followed.
    if (lstat(tmp.c_str(), &st) != 0) return;
    if (!S_ISDIR(st.st_mode)) {
        unlink(tmp.c_str());
        return;
    }
    // A folder there fails every write of the file: an empty one is ours to
    // take away, anything in it is the player's.
    if (rmdir(tmp.c_str()) != 0) SayFolderInTheWay(tmp, path);
}

void KeepRunningPastFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

FILE* OpenRegularFile(const std::string& path) {
    // O_NONBLOCK keeps opening a FIFO with no writer from hanging. The flag is cleared once the
    // file is known to be regular, so reads block as usual.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* f = fdopen(fd, "rb");
    if (!f) close(fd);
    return f;
}

long ReadFileUpTo(const std::string& path, void* data, size_t capacity, bool* longer) {
    FILE* f = OpenRegularFile(path);
    if (!f) return -1;
    size_t n = std::fread(data, 1, capacity, f);
    // The file is longer only when the buffer filled and one more byte can still be read. A file
    // of exactly capacity bytes gives false.
    if (longer) *longer = n == capacity && std::fgetc(f) != EOF;
    std::fclose(f);
    return static_cast<long>(n);
}
