#pragma once
// A debug and test start: instead of the title, a new game begins in a
// situation described by a small script (see start_script.cpp).
#include <string>

// Starts the game from the script at path. False (with a message on stderr)
// when the file cannot be read or a line is not understood.
bool RunStartScript(const char* path);
// The same from the script's text; name is used in the messages.
bool RunStartScriptText(const std::string& text, const char* name);
