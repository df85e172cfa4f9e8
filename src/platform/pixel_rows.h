#pragma once
// Row kernels of the software drawing into the back buffer. Pixels are
// 0x00RRGGBB; the top byte of the back buffer is always 0.
//
// Blending computes, for every channel, (src * a + dst * (255 - a)) / 255
// with truncating division; x / 255 is done as (x + 1 + (x >> 8)) >> 8, which
// is exact for 0 <= x <= 65025 = 255 * 255.
#include <cstdint>
#include <cstring>

inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// The source side of a blend, worked out once per call.
struct BlendTerm {
    uint16_t term[3];  // B*a, G*a, R*a
    uint16_t inv;      // 255 - a
};

inline BlendTerm MakeBlendTerm(uint32_t colour, uint32_t a) {
    return {{static_cast<uint16_t>((colour & 0xFF) * a), static_cast<uint16_t>(((colour >> 8) & 0xFF) * a),
             static_cast<uint16_t>(((colour >> 16) & 0xFF) * a)},
            static_cast<uint16_t>(255 - a)};
}

inline uint32_t BlendPixel(const BlendTerm& t, uint32_t d) {
    uint32_t b = Div255(t.term[0] + (d & 0xFF) * t.inv);
    uint32_t g = Div255(t.term[1] + ((d >> 8) & 0xFF) * t.inv);
    uint32_t r = Div255(t.term[2] + ((d >> 16) & 0xFF) * t.inv);
    return (r << 16) | (g << 8) | b;
}

// One pixel of a picture blended over the back buffer.
inline uint32_t BlendPixel(uint32_t c, uint32_t d, uint32_t a) { return BlendPixel(MakeBlendTerm(c, a), d); }

inline void FillRow(uint32_t* d, int n, uint32_t c) {
    for (int i = 0; i < n; ++i) d[i] = c;
}

// A tile's whole row (the common case) is a fixed-size copy the compiler
// writes inline; shorter spans are a library call.
inline void CopyRow(uint32_t* d, const uint32_t* s, int n) { std::memcpy(d, s, static_cast<size_t>(n) * 4); }

// The kernels of pixel_rows.cpp. Where the compiler can, each is built for
// the baseline processor and for one with wide vectors, picked at start by
// what the processor can do (a clone for a named processor, "arch=...", is
// picked on that very model only). Integer work: every clone gives the same
// pixels.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TAMBERLO_WIDE_MOVES __attribute__((target_clones("avx2", "default")))
#else
#define TAMBERLO_WIDE_MOVES
#endif

// Whole rows of a tile (32 pixels).
void CopyTileRows(uint32_t* d, int dstride, const uint32_t* s, int sstride, int rows);
// A picture with transparent pixels, `rows` rows of columns [left, right):
// per row only the span that holds pixels, copied when solid, keyed
// otherwise (one call for the whole picture, not one per row).
struct RowSpan;
void KeyedRows(uint32_t* d, int dstride, const uint32_t* s, int sstride, int rows, const RowSpan* span, int left,
               int right, uint32_t key);
// n pixels on each of `rows` rows `stride` apart: the colour blended over
// each.
void BlendFillRect(uint32_t* d, int stride, int n, int rows, const BlendTerm& t);
// The same with two colours, the second over the first: two boxes drawn one
// over the other, in one pass.
void BlendFillRectTwice(uint32_t* d, int stride, int n, int rows, const BlendTerm& first, const BlendTerm& second);
