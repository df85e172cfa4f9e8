// The row kernels that carry most of the drawing, each built twice where the
// compiler can: for the baseline processor and for one with wide vectors,
// picked once when the program starts.
#include "platform/pixel_rows.h"

#include "platform/graphics_internal.h"

namespace {

// Four pixels at a time, one 16-bit lane per channel: the products stay
// below 65536, so the lanes never carry into each other.
typedef uint8_t FourPixels __attribute__((vector_size(16)));
typedef uint16_t FourPixelLanes __attribute__((vector_size(32)));

// The lanes of a blend term for four pixels: the colour's share plus one,
// and 255 - a; the unused fourth byte of each pixel comes out 0.
void SetLanes(const BlendTerm& t, FourPixelLanes& term, FourPixelLanes& inv) {
    term = FourPixelLanes{};
    inv = FourPixelLanes{};
    for (int i = 0; i < 16; i += 4) {
        for (int k = 0; k < 3; ++k) {
            term[i + k] = static_cast<uint16_t>(t.term[k] + 1);
            inv[i + k] = t.inv;
        }
    }
}

// With y = x + 1 taken into the term, x / 255 = (y + (y >> 8)) >> 8 for
// 0 <= x <= 65025 (the same division as Div255, one addition fewer).
inline void BlendLanes(FourPixelLanes& x, const FourPixelLanes& term, const FourPixelLanes& inv) {
    x = x * inv + term;
    x = (x + (x >> 8)) >> 8;
}

}  // namespace

void CopyTileRows(uint32_t* d, int dstride, const uint32_t* s, int sstride, int rows) {
    for (int r = 0; r < rows; ++r, s += sstride, d += dstride) std::memcpy(d, s, 32 * 4);
}

TAMBERLO_WIDE_MOVES void KeyedRows(uint32_t* d, int dstride, const uint32_t* s, int sstride, int rows,
                                   const RowSpan* span, int left, int right, uint32_t key) {
    for (int r = 0; r < rows; ++r, ++span, s += sstride, d += dstride) {
        const int b = span->begin > left ? span->begin : left, e = span->end < right ? span->end : right;
        if (b >= e) continue;
        uint32_t* dd = d + (b - left);
        const uint32_t* ss = s + (b - left);
        const int n = e - b;
        if (span->solid) {
            std::memcpy(dd, ss, static_cast<size_t>(n) * 4);
        } else {
            // The transparent colour keeps what is underneath.
            for (int i = 0; i < n; ++i) {
                uint32_t c = ss[i], under = dd[i];
                dd[i] = c == key ? under : c;
            }
        }
    }
}

TAMBERLO_WIDE_MOVES void BlendFillRect(uint32_t* d, int stride, int n, int rows, const BlendTerm& t) {
    FourPixelLanes term, inv;
    SetLanes(t, term, inv);
    for (int r = 0; r < rows; ++r, d += stride) {
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            FourPixels bytes;
            std::memcpy(&bytes, d + i, sizeof bytes);
            FourPixelLanes x = __builtin_convertvector(bytes, FourPixelLanes);
            BlendLanes(x, term, inv);
            bytes = __builtin_convertvector(x, FourPixels);
            std::memcpy(d + i, &bytes, sizeof bytes);
        }
        for (; i < n; ++i) d[i] = BlendPixel(t, d[i]);
    }
}

TAMBERLO_WIDE_MOVES void BlendFillRectTwice(uint32_t* d, int stride, int n, int rows, const BlendTerm& first,
                                            const BlendTerm& second) {
    FourPixelLanes term1, inv1, term2, inv2;
    SetLanes(first, term1, inv1);
    SetLanes(second, term2, inv2);
    for (int r = 0; r < rows; ++r, d += stride) {
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            FourPixels bytes;
            std::memcpy(&bytes, d + i, sizeof bytes);
            FourPixelLanes x = __builtin_convertvector(bytes, FourPixelLanes);
            BlendLanes(x, term1, inv1);
            BlendLanes(x, term2, inv2);
            bytes = __builtin_convertvector(x, FourPixels);
            std::memcpy(d + i, &bytes, sizeof bytes);
        }
        for (; i < n; ++i) d[i] = BlendPixel(second, BlendPixel(first, d[i]));
    }
}
