// Software drawing into the 640x480 back buffer.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/font_data.h"
#include "platform/platform.h"
#include "platform/png_io.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace {

struct Picture {
    bool used = false;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

uint32_t gBack[kScreenWidth * kScreenHeight];
std::vector<Picture> gPictures;
uint32_t gTransColor = 0;
int gBlendMode = DX_BLENDMODE_NOBLEND;
int gBlendParam = 255;

inline void Plot(int x, int y, uint32_t c) {
    if (static_cast<unsigned>(x) >= kScreenWidth || static_cast<unsigned>(y) >= kScreenHeight) return;
    uint32_t& d = gBack[y * kScreenWidth + x];
    if (gBlendMode == DX_BLENDMODE_ALPHA && gBlendParam < 255) {
        uint32_t a = gBlendParam <= 0 ? 0u : static_cast<uint32_t>(gBlendParam);
        uint32_t r = (((c >> 16) & 0xFF) * a + ((d >> 16) & 0xFF) * (255 - a)) / 255;
        uint32_t g = (((c >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * (255 - a)) / 255;
        uint32_t b = ((c & 0xFF) * a + (d & 0xFF) * (255 - a)) / 255;
        d = (r << 16) | (g << 8) | b;
    } else {
        d = c & 0xFFFFFFu;
    }
}

int NewPicture(int w, int h) {
    size_t slot = 0;
    while (slot < gPictures.size() && gPictures[slot].used) ++slot;
    if (slot == gPictures.size()) gPictures.emplace_back();
    Picture& p = gPictures[slot];
    p.used = true;
    p.width = w;
    p.height = h;
    p.pixels.assign(static_cast<size_t>(w) * h, 0);
    return static_cast<int>(slot);
}

Picture* Get(int handle) {
    if (handle < 0 || static_cast<size_t>(handle) >= gPictures.size()) return nullptr;
    Picture* p = &gPictures[handle];
    return p->used ? p : nullptr;
}

bool DecodeResource(int id, const char* type, int* w, int* h, std::vector<uint32_t>* px) {
    const uint8_t* data;
    size_t size;
    if (!FindResource(type, id, &data, &size)) return false;
    return DecodePng(data, size, w, h, px);
}

}  // namespace

uint32_t* BackBuffer() { return gBack; }

void ClearDrawScreen() { std::memset(gBack, 0, sizeof gBack); }

int LoadGraphToResource(int id, const char* type) {
    int w, h;
    std::vector<uint32_t> px;
    if (!DecodeResource(id, type, &w, &h, &px)) return -1;
    int handle = NewPicture(w, h);
    gPictures[handle].pixels = std::move(px);
    return handle;
}

int LoadDivGraphToResource(int id, const char* type, int allNum, int xNum, int yNum, int w, int h,
                           int* handles) {
    for (int i = 0; i < allNum; ++i) handles[i] = -1;
    int sw, sh;
    std::vector<uint32_t> px;
    if (xNum <= 0 || yNum <= 0 || !DecodeResource(id, type, &sw, &sh, &px)) return -1;
    for (int i = 0; i < allNum && i < xNum * yNum; ++i) {
        int ox = (i % xNum) * w, oy = (i / xNum) * h;
        int handle = NewPicture(w, h);
        Picture& p = gPictures[handle];
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (ox + x < sw && oy + y < sh) p.pixels[y * w + x] = px[(oy + y) * sw + ox + x];
        handles[i] = handle;
    }
    return 0;
}

int GetGraphSize(int handle, int* width, int* height) {
    Picture* p = Get(handle);
    if (!p) return -1;
    if (width) *width = p->width;
    if (height) *height = p->height;
    return 0;
}

int DeleteGraph(int handle) {
    Picture* p = Get(handle);
    if (!p) return -1;
    p->used = false;
    p->pixels.clear();
    p->pixels.shrink_to_fit();
    return 0;
}

int InitGraph() {
    gPictures.clear();
    return 0;
}

int DrawGraph(int x, int y, int handle, int transFlag) {
    Picture* p = Get(handle);
    if (!p) return -1;
    for (int py = 0; py < p->height; ++py) {
        int sy = y + py;
        if (sy < 0 || sy >= kScreenHeight) continue;
        const uint32_t* row = &p->pixels[static_cast<size_t>(py) * p->width];
        for (int px = 0; px < p->width; ++px) {
            uint32_t c = row[px];
            if (transFlag && c == gTransColor) continue;
            Plot(x + px, sy, c);
        }
    }
    return 0;
}

int DrawExtendGraph(int x1, int y1, int x2, int y2, int handle, int transFlag) {
    Picture* p = Get(handle);
    if (!p || x2 == x1 || y2 == y1) return -1;
    int dw = x2 - x1, dh = y2 - y1;
    for (int dy = 0; dy < (dh < 0 ? -dh : dh); ++dy) {
        int sy = y1 + (dh < 0 ? -dy - 1 : dy);
        if (sy < 0 || sy >= kScreenHeight) continue;
        int srcY = static_cast<int>(static_cast<long long>(dy) * p->height / (dh < 0 ? -dh : dh));
        if (dh < 0) srcY = p->height - 1 - srcY;
        for (int dx = 0; dx < (dw < 0 ? -dw : dw); ++dx) {
            int sx = x1 + (dw < 0 ? -dx - 1 : dx);
            if (sx < 0 || sx >= kScreenWidth) continue;
            int srcX = static_cast<int>(static_cast<long long>(dx) * p->width / (dw < 0 ? -dw : dw));
            if (dw < 0) srcX = p->width - 1 - srcX;
            uint32_t c = p->pixels[static_cast<size_t>(srcY) * p->width + srcX];
            if (transFlag && c == gTransColor) continue;
            Plot(sx, sy, c);
        }
    }
    return 0;
}

int SetTransColor(int r, int g, int b) {
    gTransColor = static_cast<uint32_t>(GetColor(r, g, b));
    return 0;
}

int SetDrawBlendMode(int mode, int param) {
    gBlendMode = mode;
    gBlendParam = param < 0 ? 0 : param > 255 ? 255 : param;
    return 0;
}

int GetColor(int r, int g, int b) { return ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF); }

int DrawBox(int x1, int y1, int x2, int y2, int color, int fillFlag) {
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

namespace {

void DrawLine(int x1, int y1, int x2, int y2, uint32_t c) {
    int dx = x2 > x1 ? x2 - x1 : x1 - x2, sx = x1 < x2 ? 1 : -1;
    int dy = y2 > y1 ? y1 - y2 : y2 - y1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Plot(x1, y1, c);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x1 += sx; }
        if (e2 <= dx) { err += dx; y1 += sy; }
    }
}

long long Edge(int ax, int ay, int bx, int by, int px, int py) {
    return static_cast<long long>(bx - ax) * (py - ay) - static_cast<long long>(by - ay) * (px - ax);
}

}  // namespace

int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int color, int fillFlag) {
    auto c = static_cast<uint32_t>(color);
    if (!fillFlag) {
        DrawLine(x1, y1, x2, y2, c);
        DrawLine(x2, y2, x3, y3, c);
        DrawLine(x3, y3, x1, y1, c);
        return 0;
    }
    long long area = Edge(x1, y1, x2, y2, x3, y3);
    if (area == 0) return 0;
    if (area < 0) {
        std::swap(x2, x3);
        std::swap(y2, y3);
    }
    int minX = std::max(0, std::min({x1, x2, x3})), maxX = std::min(kScreenWidth - 1, std::max({x1, x2, x3}));
    int minY = std::max(0, std::min({y1, y2, y3})), maxY = std::min(kScreenHeight - 1, std::max({y1, y2, y3}));
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x)
            if (Edge(x1, y1, x2, y2, x, y) >= 0 && Edge(x2, y2, x3, y3, x, y) >= 0 && Edge(x3, y3, x1, y1, x, y) >= 0)
                Plot(x, y, c);
    return 0;
}

int DrawPixel(int x, int y, int color) {
    Plot(x, y, static_cast<uint32_t>(color));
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
            y += 16;
            continue;
        }
        const GlyphRecord* g = FindGlyph(cp);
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

int DrawFormatString(int x, int y, int color, const char* format, ...) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return DrawString(x, y, buf, color);
}

int SetFontSize(int) { return 0; }  // one built-in 16-pixel font
int ChangeFontType(int) { return 0; }
