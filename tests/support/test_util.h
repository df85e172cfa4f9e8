#pragma once
// Small helpers shared by the tests: temporary folders, files, running the
// headless program; the state dump is read with support/json.h.
#include <string>
#include <vector>

// A new empty folder under $TMPDIR (or /tmp), removed with everything in it when the test
// ends (set TAMBERLO_KEEP_TEST_DIRS to keep them for a look).
std::string MakeTempDir();
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// Runs the built program with these arguments (headless); returns its exit code.
int RunGameProcess(const std::string& args);
