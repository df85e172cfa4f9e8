#pragma once
// The user's own folders, as the desktop names them.
#include <string>

// XDG_PICTURES_DIR as a user-dirs.dirs text sets it: "$HOME/..." or an
// absolute path in double quotes, backslash escaping the next character.
// Empty when the text does not set it (or sets it to something else).
std::string PicturesDirFromUserDirs(const std::string& text, const std::string& home);

// Where screenshots go: the pictures folder of user-dirs.dirs (in
// $XDG_CONFIG_HOME or ~/.config), else $XDG_PICTURES_DIR, else ~/Pictures;
// the first of them that exists. None: the fallback (the save folder).
std::string ScreenshotDir(const std::string& fallback);

// The folder of the user's settings for the game: $XDG_CONFIG_HOME/tamberlo
// (or ~/.config/tamberlo). Empty when neither is known.
std::string UserConfigDir();
