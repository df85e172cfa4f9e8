/*
 * MakeTempDir makes a unique folder and records it. A listener, added to googletest during static
 * initialisation, deletes each recorded folder after every test unless TAMBERLO_KEEP_TEST_DIRS is
 * set. The other helpers read and write whole files and run the headless program through the
 * shell.
 */
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// The folders made during the running test; removed when it ends, so a run
// leaves nothing behind in /tmp.
std::vector<std::string>& MadeDirs() {
    // A function-local static, so the list exists before its first use.
    static std::vector<std::string> dirs;
    return dirs;
}

class RemoveTempDirs : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (std::getenv("TAMBERLO_KEEP_TEST_DIRS") == nullptr) {
            for (const std::string& dir : MadeDirs()) {
                std::error_code error;
                std::filesystem::remove_all(dir, error);
                if (error) std::fprintf(stderr, "could not remove %s: %s\n", dir.c_str(), error.message().c_str());
            }
        }
        // Cleared even when folders are kept, so a later test never removes them.
        MadeDirs().clear();
    }
};

const bool kListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RemoveTempDirs);
    return true;
}();

}  // namespace

std::string MakeTempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/tamberlo-test-XXXXXX";
    // mkdtemp fills in the six X's in place and creates the folder; it returns null on failure.
    const char* dir = mkdtemp(tmpl.data());
    EXPECT_NE(dir, nullptr);
    if (!dir) return "/tmp/tamberlo-test-unmade";  // never hand out the base itself: it would be emptied
    MadeDirs().push_back(dir);
    return dir;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

int RunGameProcess(const std::string& args) {
    std::string cmd = std::string(TAMBERLO_EXE) + " --headless " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    // -1 when the program did not exit normally, for example when a signal killed it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
