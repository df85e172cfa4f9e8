#pragma once
// The start and input scripts the command line names: read whole, within a
// limit, and quoted briefly when a line of one is refused.
#include <cstddef>
#include <string>

constexpr size_t kScriptBytesLimit = 8 << 20;  // the whole story's recorded input is about 1.5 MB

// Reads a script into text. False, with the reason in why, when the path is
// not a regular file (a folder, a device, a FIFO), cannot be opened or holds
// more than kScriptBytesLimit bytes.
bool ReadScriptFile(const std::string& path, std::string* text, std::string* why);

// A piece of a script for a message: at most about 60 bytes of it, printable
// ASCII and whole UTF-8 characters as they are, anything else as \xNN, and
// "..." with the full length when it was cut.
std::string QuoteForMessage(const std::string& text);
