/*
 * Finds the user's pictures and settings folders from the XDG environment and the user-dirs.dirs
 * file. ScreenshotDir reads that file under ConfigHome, hands its text to PicturesDirFromUserDirs,
 * then tries that result, $XDG_PICTURES_DIR and ~/Pictures in turn, returning the first that is an
 * existing directory.
 */
#include "platform/user_dirs.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// sizeof kKey - 1 is the key's length without its NUL.
const char kKey[] = "XDG_PICTURES_DIR=";

bool IsDir(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string Home() { return Env("HOME"); }

// $XDG_CONFIG_HOME when it is absolute (relative values are to be ignored),
// otherwise ~/.config.
std::string ConfigHome() {
    std::string xdg = Env("XDG_CONFIG_HOME");
    if (!xdg.empty() && xdg[0] == '/') return xdg;
    std::string home = Home();
    return home.empty() ? "" : home + "/.config";
}

}  // namespace

std::string PicturesDirFromUserDirs(const std::string& text, const std::string& home) {
    std::string found;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        size_t i = line.find_first_not_of(" \t");
        // Only spaces and tabs may come before the key; any other line, including a commented one,
        // is skipped.
        if (i == std::string::npos || line.compare(i, sizeof kKey - 1, kKey) != 0) continue;
        i += sizeof kKey - 1;
        if (i >= line.size() || line[i] != '"') continue;
        std::string value;
        bool closed = false;
        for (++i; i < line.size(); ++i) {
            // A backslash that ends the line has nothing to escape and is kept as an ordinary
            // character.
            if (line[i] == '\\' && i + 1 < line.size()) {
                value += line[++i];
            } else if (line[i] == '"') {
                closed = true;
                break;
            } else {
                value += line[i];
            }
        }
        // A line with no closing quote is ignored, so an earlier value stands.
        if (!closed) continue;
        // The last valid line wins, as when the shell reads the file.
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
            if (!home.empty()) found = home + value.substr(5);
        } else if (!value.empty() && value[0] == '/') {
            found = value;
        }
    }
    return found;
}

std::string ScreenshotDir(const std::string& fallback) {
    std::string home = Home();
    std::string config = ConfigHome();
    std::string fromFile;
    if (!config.empty()) {
        // A missing file adds no characters to text, so fromFile stays empty.
        std::ifstream f(config + "/user-dirs.dirs");
        std::stringstream text;
        text << f.rdbuf();
        fromFile = PicturesDirFromUserDirs(text.str(), home);
    }
    std::string env = Env("XDG_PICTURES_DIR");
    // A relative $XDG_PICTURES_DIR becomes empty, and IsDir rejects every empty candidate.
    const std::string candidates[] = {fromFile, env.size() && env[0] == '/' ? env : "",
                                      home.empty() ? "" : home + "/Pictures"};
    for (const std::string& dir : candidates)
        if (IsDir(dir)) return dir;
    return fallback;
}

std::string UserConfigDir() {
    std::string config = ConfigHome();
    return config.empty() ? "" : config + "/tamberlo";
}
