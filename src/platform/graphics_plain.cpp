// The plain per-pixel drawing: every pixel clipped, keyed and blended on its
// own. The fast paths of graphics.cpp must give the same pixels; the tests
// switch to this to prove it.
#include <algorithm>

#include "platform/font_data.h"
#include "platform/graphics_internal.h"
#include "platform/text.h"

namespace plain {

void Plot(int x, int y, uint32_t c) {
    // Casting to unsigned turns a negative coordinate into a huge value, so one comparison per
    // axis clips both sides.
    if (static_cast<unsigned>(x) >= kScreenWidth || static_cast<unsigned>(y) >= kScreenHeight) return;
    uint32_t& d = gBack[y * kScreenWidth + x];
    // Below 255 in alpha mode each channel is blended with truncating division. For example,
    // source 200 over 100 at alpha 128 gives (25600 + 12700) / 255 = 150. An alpha of 0 or less
    // becomes 0, which leaves the pixel exactly as it was.
    if (gDraw.blendMode == DX_BLENDMODE_ALPHA && gDraw.blendParam < 255) {
        uint32_t a = gDraw.blendParam <= 0 ? 0u : static_cast<uint32_t>(gDraw.blendParam);
        uint32_t r = (((c >> 16) & 0xFF) * a + ((d >> 16) & 0xFF) * (255 - a)) / 255;
        uint32_t g = (((c >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * (255 - a)) / 255;
        uint32_t b = ((c & 0xFF) * a + (d & 0xFF) * (255 - a)) / 255;
        d = (r << 16) | (g << 8) | b;
    } else {
        // Masking keeps the back buffer's top byte 0.
        d = c & 0xFFFFFFu;
    }
}

int DrawGraph(int x, int y, const Picture& p, int transFlag) {
    for (int py = 0; py < p.height; ++py) {
        int sy = y + py;
        // Off-screen rows are skipped whole; columns are clipped by Plot.
        if (sy < 0 || sy >= kScreenHeight) continue;
        const uint32_t* row = &p.pixels[static_cast<size_t>(py) * p.width];
        for (int px = 0; px < p.width; ++px) {
            uint32_t c = row[px];
            if (transFlag && c == gDraw.transColor) continue;
            Plot(x + px, sy, c);
        }
    }
    return 0;
}

int DrawExtendGraph(int x1, int y1, int x2, int y2, const Picture& p, int transFlag) {
    int dw = x2 - x1, dh = y2 - y1;
    // A negative width or height mirrors the picture. The loop runs over the absolute size, and
    // the destination steps back from x1 - 1 or y1 - 1.
    for (int dy = 0; dy < (dh < 0 ? -dh : dh); ++dy) {
        int sy = y1 + (dh < 0 ? -dy - 1 : dy);
        if (sy < 0 || sy >= kScreenHeight) continue;
        // Nearest-neighbour sampling, done in 64 bits so the product cannot overflow. With height
        // 4 and dh 8, dy 0..7 reads rows 0,0,1,1,2,2,3,3; when mirrored it reads 3 minus those.
        int srcY = static_cast<int>(static_cast<long long>(dy) * p.height / (dh < 0 ? -dh : dh));
        if (dh < 0) srcY = p.height - 1 - srcY;
        for (int dx = 0; dx < (dw < 0 ? -dw : dw); ++dx) {
            int sx = x1 + (dw < 0 ? -dx - 1 : dx);
            if (sx < 0 || sx >= kScreenWidth) continue;
            int srcX = static_cast<int>(static_cast<long long>(dx) * p.width / (dw < 0 ? -dw : dw));
            if (dw < 0) srcX = p.width - 1 - srcX;
            uint32_t c = p.pixels[static_cast<size_t>(srcY) * p.width + srcX];
            if (transFlag && c == gDraw.transColor) continue;
            Plot(sx, sy, c);
        }
    }
    return 0;
}

int DrawBox(int x1, int y1, int x2, int y2, int color, int fillFlag) {
    // Corners may come in either order. The box covers [x1, x2) by [y1, y2), so the far edges are
    // excluded.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    auto c = static_cast<uint32_t>(color);
    if (fillFlag) {
        int cx1 = x1 < 0 ? 0 : x1, cy1 = y1 < 0 ? 0 : y1;
        int cx2 = x2 > kScreenWidth ? kScreenWidth : x2, cy2 = y2 > kScreenHeight ? kScreenHeight : y2;
        for (int y = cy1; y < cy2; ++y)
            for (int x = cx1; x < cx2; ++x) Plot(x, y, c);
        return 0;
    }
    // The outline plots the top and bottom rows, then the side columns between them. The
    // inequality checks keep a one-pixel-high or one-pixel-wide box from plotting a pixel twice,
    // which would blend it twice.
    if (x2 - x1 < 1 || y2 - y1 < 1) return 0;
    for (int x = x1; x < x2; ++x) {
        Plot(x, y1, c);
        if (y2 - 1 != y1) Plot(x, y2 - 1, c);
    }
    for (int y = y1 + 1; y < y2 - 1; ++y) {
        Plot(x1, y, c);
        if (x2 - 1 != x1) Plot(x2 - 1, y, c);
    }
    return 0;
}

int DrawString(int x, int y, const char* text, int color) {
    if (!text) return -1;
    auto c = static_cast<uint32_t>(color);
    int penX = x;
    while (*text) {
        uint32_t cp = NextCodepoint(text);
        if (cp == '\n') {
            penX = x;
            // A newline returns the pen to x and moves down one 16-pixel line.
            y += 16;
            continue;
        }
        const GlyphRecord* g = FindGlyph(cp);
        // A character with no glyph draws nothing but still advances. ASCII and U+FF61 to U+FF9F
        // take 8 pixels; anything else takes 16.
        bool half = cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F);
        int advance = g ? (g->wide ? 16 : 8) : (half ? 8 : 16);
        if (g && penX < kScreenWidth && penX + advance > 0 && y < kScreenHeight && y + 16 > 0) {
            for (int row = 0; row < 16; ++row) {
                uint16_t bits = g->rows[row];
                if (!bits) continue;
                for (int col = 0; col < advance; ++col)
                    if (bits & (0x8000u >> col)) Plot(penX + col, y + row, c);
            }
        }
        penX += advance;
    }
    return 0;
}

}  // namespace plain
