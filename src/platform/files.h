#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// Where the game reads its map files and keeps its saves.
void SetDataDir(const std::string& dir);
void SetSaveDir(const std::string& dir);
const std::string& DataDir();
const std::string& SaveDir();
std::string DataPath(const char* name);
std::string SavePath(const char* name);

// The default folders: the map files' "Data" (see PickDataDir) and "Save"
// under the user's data directory ($XDG_DATA_HOME or ~/.local/share, then
// tamberlo/).
std::string DefaultDataDir();
// The first folder that exists of: Data beside the executable (the build
// tree, a portable copy), ../share/tamberlo/Data from it (an installed game,
// wherever its prefix was moved), the data folder of the prefix the game was
// built for. None: the first, so that errors name it.
std::string PickDataDir(const std::string& exeDir, const std::string& installedDataDir);
// The folders PickDataDir looks at, in its order (an empty one left out).
std::vector<std::string> DataDirCandidates(const std::string& exeDir, const std::string& installedDataDir);
// The same for this program: where it looked for the default Data folder.
std::vector<std::string> DefaultDataDirCandidates();
std::string DefaultSaveDir();
bool DirExists(const std::string& path);
// A path as a person reads it: resolved (no "..") when it exists.
std::string ShownPath(const std::string& path);

// Creates a folder and its parents; true when it exists afterwards.
bool MakeDirs(const std::string& dir);

// Replaces a file whole: writes a temporary beside it, checks every write,
// flushes it to disk, then renames it over the old one. False on any failure,
// in which case the old file is untouched.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size);
// Whether those writes wait for the disk before the rename (on unless
// turned off: runs of thousands of saves in process, where the disk's pace
// would be all that is measured).
void SetWritesDurable(bool durable);
// Removes the temporary a write of this file left when it was cut short.
void RemoveStaleTemporary(const std::string& path);
// A write past the file size limit fails with an error instead of ending
// the program (SIGXFSZ is ignored).
void KeepRunningPastFileSizeLimit();

// Opens a regular file read-only without ever blocking: a FIFO, a device or
// a folder in its place counts as a file that cannot be opened (nullptr).
FILE* OpenRegularFile(const std::string& path);

// Reads up to capacity bytes of a regular file; -1 when it cannot be
// opened, otherwise the number of bytes read. *longer (when given) tells
// whether the file holds more than capacity bytes.
long ReadFileUpTo(const std::string& path, void* data, size_t capacity, bool* longer = nullptr);

// Where saves are kept by a store that finishes writing after the file is
// written (the browser's database), the store is told of every file
// WriteFileAtomic replaced and says whether the writes so far are kept.
// Without one, a write is kept once WriteFileAtomic returns true.
enum class StoreState { Kept, Pending, Failed };
struct SaveStore {
    void (*written)(const std::string& path);
    StoreState (*state)();
};
void SetSaveStore(const SaveStore* store);
StoreState SaveStoreState();
