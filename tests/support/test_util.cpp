#include "support/test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

std::string MakeTempDir() {
    char tmpl[] = "/tmp/tamberlo-test-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    EXPECT_NE(dir, nullptr);
    return dir ? dir : "/tmp";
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
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long long JsonNumber(const std::string& json, const std::string& key, const std::string& after) {
    size_t start = after.empty() ? 0 : json.find("\"" + after + "\"");
    EXPECT_NE(start, std::string::npos) << after;
    size_t at = json.find("\"" + key + "\":", start == std::string::npos ? 0 : start);
    EXPECT_NE(at, std::string::npos) << key;
    if (at == std::string::npos) return -999999;
    return std::strtoll(json.c_str() + at + key.size() + 3, nullptr, 10);
}
