/*
 * Reads script files whole, within a byte limit, and quotes pieces of them for messages. Reading
 * opens through OpenRegularFile and calls stat only when that fails, to find a reason. Quoting
 * walks the text with Utf8Length, keeps whole valid UTF-8 characters and printable ASCII, and
 * escapes every other byte.
 */
#include "platform/script_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace {

constexpr size_t kQuotedBytes = 60;

// The length of the well-formed UTF-8 character starting at p, or 0.
size_t Utf8Length(const unsigned char* p, size_t left) {
    unsigned char c = p[0];
    // Lead bytes C2-DF start 2-byte forms, E0-EF 3-byte and F0-F4 4-byte; C0, C1, F5-FF and
    // continuation bytes give 0. For example, C3 A9 gives 2.
    size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || n > left) return 0;
    for (size_t i = 1; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F) || (c == 0xF0 && p[1] < 0x90) ||
        (c == 0xF4 && p[1] > 0x8F))
        return 0;
    return n;
}

}  // namespace

bool ReadScriptFile(const std::string& path, std::string* text, std::string* why) {
    FILE* f = OpenRegularFile(path);
    if (!f) {
        struct stat st;
        bool there = stat(path.c_str(), &st) == 0;
        *why = !there                ? std::strerror(errno)
               : S_ISDIR(st.st_mode) ? "a folder"
               : S_ISREG(st.st_mode) ? "cannot be opened"
                                     : "not a regular file";
        return false;
    }
    text->clear();
    char chunk[65536];
    size_t n = 0;
    while (text->size() <= kScriptBytesLimit && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text->append(chunk, n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    // The limit shifted right by 20 is in MB, so 8 << 20 bytes reads as "longer than 8 MB".
    if (failed || text->size() > kScriptBytesLimit) {
        *why = failed ? "read error" : "longer than " + std::to_string(kScriptBytesLimit >> 20) + " MB";
        text->clear();
        return false;
    }
    return true;
}

std::string QuoteForMessage(const std::string& text) {
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t i = 0;
    // The length is checked only before each step, so out can pass 60 bytes by one character or
    // escape. A backslash is escaped as well, so every \x in the result stands for exactly one
    // byte.
    while (i < text.size() && out.size() < kQuotedBytes) {
        size_t n = Utf8Length(p + i, text.size() - i);
        if (n > 0) {
            out.append(text, i, n);
            i += n;
        } else if (p[i] >= 0x20 && p[i] < 0x7F && p[i] != '\\') {
            out += static_cast<char>(p[i++]);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", p[i++]);
            out += hex;
        }
    }
    // The suffix appears only when bytes were left unquoted, and it gives the whole length, e.g.
    // "... (200 bytes)".
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}
