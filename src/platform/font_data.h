#pragma once
#include <cstdint>

// One glyph of the built-in 16-pixel font. Rows are 16 bits wide, the
// leftmost pixel in the top bit; half-width glyphs use the left 8 bits.
struct GlyphRecord {
    uint32_t codepoint;
    uint16_t sjis;  // Shift_JIS code: one byte (<= 0xFF) or two
    uint8_t wide;   // 1 = full-width (16 px), 0 = half-width (8 px)
    uint16_t rows[16];
};

extern const int kGlyphCount;
extern const GlyphRecord kGlyphs[];  // sorted by codepoint
