#pragma once
#include <cstddef>
#include <cstdint>

struct GlyphRecord;

// Decodes one UTF-8 character at *p and advances p; 0xFFFD on a bad byte.
uint32_t NextCodepoint(const char*& p);
const GlyphRecord* FindGlyph(uint32_t codepoint);
// Shift_JIS byte length of UTF-8 text (1 per half-width, 2 per full-width),
// which is also its drawn width in 8-pixel steps.
int SjisLength(const char* utf8);
// Converts UTF-8 to Shift_JIS; characters outside the set become "?".
// Writes at most capacity-1 bytes plus a NUL; returns the bytes written.
int Utf8ToSjis(const char* utf8, char* out, int capacity);
// Converts Shift_JIS to UTF-8 (same contract).
int SjisToUtf8(const char* sjis, int length, char* out, int capacity);
