#pragma once
// Small helpers shared by the tests: temporary folders, files, running the
// headless program and reading values out of its state dump.
#include <string>
#include <vector>

std::string MakeTempDir();
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// Runs the built program with these arguments (headless); returns its exit code.
int RunGameProcess(const std::string& args);
// The integer after "key": in a JSON text (first occurrence after `after`,
// when given); dies the test when absent.
long long JsonNumber(const std::string& json, const std::string& key, const std::string& after = "");
