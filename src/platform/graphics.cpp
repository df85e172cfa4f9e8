// Software drawing into the 640x480 back buffer. Every call clips once and
// looks at the blend mode once; opaque rows are plain copies, keyed rows a
// select, blends a per-channel pass (pixel_rows.h). The pixels are exactly
// those of the plain per-pixel drawing (graphics_plain.cpp).
#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/font_data.h"
#include "platform/graphics_internal.h"
#include "platform/pixel_rows.h"
#include "platform/platform_internal.h"
#include "platform/png_io.h"
#include "platform/resources.h"
#include "platform/text.h"

// The transparent colour and the blend mode, shared with the other drawing files (graph_pairs
// reads transColor from here).
DrawState gDraw;
// Row-major with kScreenWidth pixels a row: pixel (x, y) is at y * kScreenWidth + x, and colours
// are 0xRRGGBB as GetColor builds them.
uint32_t gBack[kScreenWidth * kScreenHeight];

namespace {

// A handle is an index into this vector. A freed slot stays in place, marked unused, so the other
// handles keep their meaning. A Picture reference can be invalidated when NewPicture grows the
// vector.
std::vector<Picture> gPictures;
// When set, every call is passed to the per-pixel plain:: versions.
bool gPlain = false;
bool gPixelsOff = false;  // the walkthrough's fast mode: no pixel is written

// A fresh picture slot of w x h; the pixels are the caller's to fill.
int NewPicture(int w, int h) {
    size_t slot = 0;
    while (slot < gPictures.size() && gPictures[slot].used) ++slot;
    if (slot == gPictures.size()) gPictures.emplace_back();
    Picture& p = gPictures[slot];
    p = Picture{};
    p.used = true;
    p.width = w;
    p.height = h;
    return static_cast<int>(slot);
}

int Coverage(Picture& p) {
    // The row spans are rebuilt only when the transparent colour has changed since the last
    // Classify, or when the spans do not match the height.
    if (p.coverageKey != gDraw.transColor || p.rows.size() != static_cast<size_t>(p.height))
        Classify(p, gDraw.transColor);
    return p.coverage;
}

struct Clip {
    int x0, y0, x1, y1;  // visible destination, x1/y1 exclusive
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

Clip ClipRect(int x, int y, int w, int h) {
    // x1 and y1 are exclusive. For example, x = -10 and w = 32 give x0 = 0 and x1 = 22, so 22
    // columns are visible.
    return {std::max(x, 0), std::max(y, 0), std::min(x + w, kScreenWidth), std::min(y + h, kScreenHeight)};
}

void BlendPictureRow(uint32_t* d, const uint32_t* s, int n, int transFlag, uint32_t a) {
    for (int i = 0; i < n; ++i) {
        // With transFlag set, a pixel of the transparent colour leaves the destination as it was.
        if (transFlag && s[i] == gDraw.transColor) continue;
        d[i] = BlendPixel(s[i], d[i], a);
    }
}

void CopyRows(uint32_t* dst, const uint32_t* src, int stride, int n, int rows) {
    // Spans exactly 32 wide, such as map tiles, take the tile copier; other widths are copied row
    // by row.
    if (n == 32)
        CopyTileRows(dst, kScreenWidth, src, stride, rows);
    else
        for (int r = 0; r < rows; ++r, src += stride, dst += kScreenWidth) CopyRow(dst, src, n);
}

void Blit(const Picture& p, int x, int y, int transFlag, int coverage) {
    const int alpha = ActiveAlpha();
    // A skipped blend draws nothing, and so does a keyed picture with no visible pixel.
    if (alpha == kSkip || (transFlag && coverage == GRAPH_EMPTY)) return;
    Clip c = ClipRect(x, y, p.width, p.height);
    if (c.Empty()) return;
    const int n = c.x1 - c.x0, rows = c.y1 - c.y0, stride = p.width;
    // The source starts as far in as the clip cut off: a picture drawn at x = -10 is read from
    // column 10.
    const uint32_t* src = p.pixels.data() + static_cast<size_t>(c.y0 - y) * stride + (c.x0 - x);
    uint32_t* dst = gBack + c.y0 * kScreenWidth + c.x0;
    if (alpha != kWrite) {
        for (int r = 0; r < rows; ++r, src += stride, dst += kScreenWidth)
            BlendPictureRow(dst, src, n, transFlag, static_cast<uint32_t>(alpha));
    } else if (transFlag && coverage != GRAPH_OPAQUE) {
        // Row by row, only the span that holds pixels: copied when it has no
        // transparent ones, keyed otherwise.
        KeyedRows(dst, kScreenWidth, src, stride, rows, p.rows.data() + (c.y0 - y), c.x0 - x, c.x1 - x,
                  gDraw.transColor);
    } else {
        // Either an opaque picture or no colour key, so every visible pixel is copied straight.
        CopyRows(dst, src, stride, n, rows);
    }
}

// Source columns (or rows) of a stretched picture for the visible
// destination range [lo, hi) of a span that starts at `from` and is `size`
// long (negative: mirrored), over `length` source pixels.
void SourceIndex(int from, int size, int length, int lo, int hi, int* out) {
    // For each destination column v, d is its distance into the span and d * length / span gives
    // the source index. With from 0, size 64 and length 32, v = 10 gives 5. A negative size counts
    // d back from `from` and reverses the result. The long long keeps d * length from overflowing
    // an int.
    const int span = size < 0 ? -size : size;
    for (int v = lo; v < hi; ++v) {
        int d = size < 0 ? from - 1 - v : v - from;
        int s = static_cast<int>(static_cast<long long>(d) * length / span);
        out[v - lo] = size < 0 ? length - 1 - s : s;
    }
}

void FillBox(int x0, int y0, int x1, int y1, uint32_t colour) {
    // x1 and y1 are exclusive. Both the written colour and the blend term drop the colour's top
    // byte through masking or the blend helpers.
    Clip c{std::max(x0, 0), std::max(y0, 0), std::min(x1, kScreenWidth), std::min(y1, kScreenHeight)};
    const int alpha = ActiveAlpha();
    if (c.Empty() || alpha == kSkip) return;
    const int n = c.x1 - c.x0;
    uint32_t* dst = gBack + c.y0 * kScreenWidth + c.x0;
    if (alpha == kWrite) {
        for (int row = c.y0; row < c.y1; ++row, dst += kScreenWidth) FillRow(dst, n, colour & 0xFFFFFFu);
        return;
    }
    // The blend term is built once for the whole box rather than for each pixel.
    BlendFillRect(dst, kScreenWidth, n, c.y1 - c.y0, MakeBlendTerm(colour, static_cast<uint32_t>(alpha)));
}

}  // namespace

// Returns nullptr for a negative, out-of-range or freed handle, so callers need only check for
// null.
Picture* GetPicture(int handle) {
    if (handle < 0 || static_cast<size_t>(handle) >= gPictures.size()) return nullptr;
    Picture* p = &gPictures[handle];
    return p->used ? p : nullptr;
}

// For each row, pixels of the key colour are trimmed from both ends to give the span [begin, end).
// The row is solid when no key pixel lies inside that span. For example, a 32-wide row keyed at
// columns 0 to 3 and 30 to 31 gets begin 4 and end 30. The picture is OPAQUE only when every row
// is full-width and solid, EMPTY when every row is all key, and PARTIAL otherwise. A picture of
// zero height counts as OPAQUE.
void Classify(Picture& p, uint32_t key) {
    p.rows.resize(static_cast<size_t>(p.height));
    int opaqueRows = 0, emptyRows = 0;
    for (int y = 0; y < p.height; ++y) {
        const uint32_t* row = p.pixels.data() + static_cast<size_t>(y) * p.width;
        int begin = 0, end = p.width;
        while (begin < end && row[begin] == key) ++begin;
        while (end > begin && row[end - 1] == key) --end;
        bool solid = true;
        for (int i = begin; i < end && solid; ++i) solid = row[i] != key;
        p.rows[y] = {static_cast<uint16_t>(begin), static_cast<uint16_t>(end), solid};
        opaqueRows += begin == 0 && end == p.width && solid;
        emptyRows += begin == end;
    }
    p.coverage = opaqueRows == p.height ? GRAPH_OPAQUE : emptyRows == p.height ? GRAPH_EMPTY : GRAPH_PARTIAL;
    // Recording the key lets Coverage see when SetTransColor has made the spans stale.
    p.coverageKey = key;
}

bool DecodeResource(int id, const char* type, int* w, int* h, std::vector<uint32_t>* px) {
    const uint8_t* data;
    size_t size;
    if (!FindResource(type, id, &data, &size)) return false;
    return DecodePng(data, size, w, h, px);
}

bool PlainDrawing() { return gPlain; }
bool PixelWorkSkipped() { return gPixelsOff; }

void BlitOpaquePixels(const uint32_t* pixels, int w, int h, int x, int y) {
    Clip c = ClipRect(x, y, w, h);
    if (c.Empty()) return;
    CopyRows(gBack + c.y0 * kScreenWidth + c.x0, pixels + static_cast<size_t>(c.y0 - y) * w + (c.x0 - x), w, c.x1 - c.x0,
             c.y1 - c.y0);
}
void SetPlainDrawing(bool on) { gPlain = on; }
void SetPixelWorkSkipped(bool skip) { gPixelsOff = skip; }

uint32_t* BackBuffer() { return gBack; }

void ClearDrawScreen() { std::memset(gBack, 0, sizeof gBack); }

int LoadGraphToResource(int id, const char* type) {
    if (!type) return -1;
    Picture decoded;
    // A decode already on hand is taken first; otherwise the resource is decoded and classified
    // now.
    if (!TakeDecoded(type, id, &decoded)) {
        if (!DecodeResource(id, type, &decoded.width, &decoded.height, &decoded.pixels)) return -1;
        Classify(decoded, gDraw.transColor);
    }
    int handle = NewPicture(decoded.width, decoded.height);
    Picture& p = gPictures[handle];
    // The move replaces the whole slot, so used is set again afterwards.
    p = std::move(decoded);
    p.used = true;
    std::snprintf(p.resType, sizeof p.resType, "%s", type);
    // A type name too long for resType keeps the picture from ever matching a prefetch by that
    // cut-short name.
    p.resId = std::strlen(type) < sizeof p.resType ? id : -1;
    return handle;
}

void PrefetchGraphResource(int id, const char* type) {
    if (!type) return;
    for (const Picture& p : gPictures)
        if (p.used && p.resId == id && std::strcmp(p.resType, type) == 0) return;  // already on hand
    PrefetchDecode(type, id);
}

int LoadDivGraphToResource(int id, const char* type, int allNum, int xNum, int yNum, int w, int h,
                           int* handles) {
    // Every handle is set to -1 first, so a failure leaves no stale handles.
    for (int i = 0; i < allNum; ++i) handles[i] = -1;
    int sw, sh;
    std::vector<uint32_t> px;
    if (xNum <= 0 || yNum <= 0 || !DecodeResource(id, type, &sw, &sh, &px)) return -1;
    for (int i = 0; i < allNum && i < xNum * yNum; ++i) {
        // Cells are read left to right, then top to bottom. With xNum = 4, cell 5 is column 1, row
        // 1, at origin (w, h).
        int ox = (i % xNum) * w, oy = (i / xNum) * h;
        int handle = NewPicture(w, h);
        Picture& p = gPictures[handle];
        // The cell starts as zeros, so any part beyond the source picture's right or bottom edge
        // stays 0.
        p.pixels.assign(static_cast<size_t>(w) * h, 0);
        for (int y = 0; y < h && oy + y < sh; ++y) {
            int inside = std::min(w, sw - ox);
            if (inside > 0) CopyRow(&p.pixels[static_cast<size_t>(y) * w], &px[static_cast<size_t>(oy + y) * sw + ox], inside);
        }
        Classify(p, gDraw.transColor);
        handles[i] = handle;
    }
    return 0;
}

int GetGraphSize(int handle, int* width, int* height) {
    Picture* p = GetPicture(handle);
    if (!p) return -1;
    if (width) *width = p->width;
    if (height) *height = p->height;
    return 0;
}

int GetGraphCoverage(int handle) {
    Picture* p = GetPicture(handle);
    return p ? Coverage(*p) : -1;
}

int ResizeGraph(int handle, int w, int h) {
    Picture* p = GetPicture(handle);
    if (!p || w <= 0 || h <= 0) return -1;
    // At the same size nothing changes: the pairs and resId are kept.
    if (w == p->width && h == p->height) return 0;
    std::vector<uint32_t> scaled(static_cast<size_t>(w) * h);
    std::vector<int> columns(static_cast<size_t>(w));
    SourceIndex(0, w, p->width, 0, w, columns.data());
    for (int y = 0; y < h; ++y) {
        // Nearest-neighbour scaling: destination row y reads source row y * height / h, and
        // columns are picked the same way.
        int srcY = static_cast<int>(static_cast<long long>(y) * p->height / h);
        const uint32_t* src = &p->pixels[static_cast<size_t>(srcY) * p->width];
        for (int x = 0; x < w; ++x) scaled[static_cast<size_t>(y) * w + x] = src[columns[x]];
    }
    p->pixels = std::move(scaled);
    p->width = w;
    p->height = h;
    p->resId = -1;  // no longer the embedded picture
    // Pairs composed from the old pixels are dropped, and the spans are rebuilt for the new size.
    ForgetPairsOf(*p);
    Classify(*p, gDraw.transColor);
    return 0;
}

int DeleteGraph(int handle) {
    Picture* p = GetPicture(handle);
    if (!p) return -1;
    ForgetPairsOf(*p);
    // The picture is handed to KeepDecoded before its slot is reset to empty.
    KeepDecoded(p);
    *p = Picture{};
    return 0;
}

int InitGraph() {
    // The pairs are cleared first because they refer to picture handles that are about to go away.
    ClearGraphPairs();
    gPictures.clear();
    DropDecoded();
    return 0;
}

// A mark taken before loading lets FreePicturesSince free every handle loaded after it. A negative
// mark frees every picture.
int PictureMark() { return static_cast<int>(gPictures.size()); }

void FreePicturesSince(int mark) {
    for (int handle = mark < 0 ? 0 : mark; handle < static_cast<int>(gPictures.size()); ++handle) DeleteGraph(handle);
}

int DrawGraph(int x, int y, int handle, int transFlag) {
    Picture* p = GetPicture(handle);
    if (!p) return -1;
    // The handle is checked even when pixel work is off, so a bad handle still returns -1.
    if (gPixelsOff) return 0;
    if (gPlain) return plain::DrawGraph(x, y, *p, transFlag);
    // Coverage is looked at only for keyed drawing; otherwise the picture is treated as opaque.
    Blit(*p, x, y, transFlag, transFlag ? Coverage(*p) : GRAPH_OPAQUE);
    return 0;
}

int DrawExtendGraph(int x1, int y1, int x2, int y2, int handle, int transFlag) {
    Picture* p = GetPicture(handle);
    // A destination of zero width or height is refused with -1.
    if (!p || x2 == x1 || y2 == y1) return -1;
    if (gPixelsOff) return 0;
    if (gPlain) return plain::DrawExtendGraph(x1, y1, x2, y2, *p, transFlag);
    const int dw = x2 - x1, dh = y2 - y1;
    // Already at its drawn size (scaled once when it was loaded): a blit.
    if (dw == p->width && dh == p->height) return DrawGraph(x1, y1, handle, transFlag);
    const int alpha = ActiveAlpha();
    if (alpha == kSkip) return 0;
    // Taking the min and max of each pair of corners gives the visible box even when the corners
    // are given reversed.
    Clip c{std::max(std::min(x1, x2), 0), std::max(std::min(y1, y2), 0), std::min(std::max(x1, x2), kScreenWidth),
           std::min(std::max(y1, y2), kScreenHeight)};
    if (c.Empty()) return 0;
    // Source columns are worked out once for all rows; each destination row looks up its own
    // source row.
    int columns[kScreenWidth];
    SourceIndex(x1, dw, p->width, c.x0, c.x1, columns);
    const int n = c.x1 - c.x0;
    const uint32_t key = gDraw.transColor;
    for (int sy = c.y0; sy < c.y1; ++sy) {
        int srcY;
        SourceIndex(y1, dh, p->height, sy, sy + 1, &srcY);
        const uint32_t* src = &p->pixels[static_cast<size_t>(srcY) * p->width];
        uint32_t* dst = gBack + sy * kScreenWidth + c.x0;
        if (alpha != kWrite) {
            for (int i = 0; i < n; ++i) {
                uint32_t colour = src[columns[i]];
                if (!(transFlag && colour == key)) dst[i] = BlendPixel(colour, dst[i], static_cast<uint32_t>(alpha));
            }
        } else if (transFlag) {
            for (int i = 0; i < n; ++i) {
                uint32_t colour = src[columns[i]], under = dst[i];
                dst[i] = colour == key ? under : colour;
            }
        } else {
            for (int i = 0; i < n; ++i) dst[i] = src[columns[i]];
        }
    }
    return 0;
}

int SetTransColor(int r, int g, int b) {
    gDraw.transColor = static_cast<uint32_t>(GetColor(r, g, b));
    return 0;
}

int SetDrawBlendMode(int mode, int param) {
    gDraw.blendMode = mode;
    // Clamped to 0 to 255: 300 becomes 255 and -5 becomes 0.
    gDraw.blendParam = param < 0 ? 0 : param > 255 ? 255 : param;
    return 0;
}

int GetDrawBlendMode(int* mode, int* param) {
    if (mode) *mode = gDraw.blendMode;
    if (param) *param = gDraw.blendParam;
    return 0;
}

// Each channel is masked to 8 bits, so (300, 0, 0) gives 0x2C0000.
int GetColor(int r, int g, int b) { return ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF); }

int DrawBox(int x1, int y1, int x2, int y2, int color, int fillFlag) {
    if (gPixelsOff) return 0;
    // Outlines and plain mode use the per-pixel code; only filled boxes reach FillBox.
    if (gPlain || !fillFlag) return plain::DrawBox(x1, y1, x2, y2, color, fillFlag);
    // Reversed corners are put in order so FillBox always sees x1 <= x2 and y1 <= y2.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    FillBox(x1, y1, x2, y2, static_cast<uint32_t>(color));
    return 0;
}

int DrawInsetBox(int x1, int y1, int x2, int y2, int inset, int outerColor, int innerColor) {
    if (gPixelsOff) return 0;
    const int ix1 = x1 + inset, iy1 = y1 + inset, ix2 = x2 - inset, iy2 = y2 - inset;
    // A negative inset or an inner box turned inside out falls back to two filled boxes, outer
    // then inner.
    if (gPlain || inset < 0 || ix1 > ix2 || iy1 > iy2) {
        DrawBox(x1, y1, x2, y2, outerColor, 1);
        DrawBox(ix1, iy1, ix2, iy2, innerColor, 1);
        return 0;
    }
    const int alpha = ActiveAlpha();
    Clip c{std::max(x1, 0), std::max(y1, 0), std::min(x2, kScreenWidth), std::min(y2, kScreenHeight)};
    if (alpha == kSkip || c.Empty()) return 0;
    // The inner box inside the visible outer one; empty rows or columns when
    // it is off screen.
    const int cx0 = std::clamp(ix1, c.x0, c.x1), cx1 = std::clamp(ix2, cx0, c.x1);
    const int cy0 = std::clamp(iy1, c.y0, c.y1), cy1 = std::clamp(iy2, cy0, c.y1);
    const auto outer = static_cast<uint32_t>(outerColor), inner = static_cast<uint32_t>(innerColor);
    uint32_t* row = gBack + c.y0 * kScreenWidth;
    if (alpha == kWrite) {
        for (int y = c.y0; y < c.y1; ++y, row += kScreenWidth) {
            if (y < cy0 || y >= cy1) {
                FillRow(row + c.x0, c.x1 - c.x0, outer & 0xFFFFFFu);
                continue;
            }
            // Rows crossed by the inner box are written as three spans: outer, inner, outer.
            FillRow(row + c.x0, cx0 - c.x0, outer & 0xFFFFFFu);
            FillRow(row + cx0, cx1 - cx0, inner & 0xFFFFFFu);
            FillRow(row + cx1, c.x1 - cx1, outer & 0xFFFFFFu);
        }
        return 0;
    }
    // Bands: above the inner box, beside it, in it, beside it, below it.
    const BlendTerm first = MakeBlendTerm(outer, static_cast<uint32_t>(alpha));
    const BlendTerm second = MakeBlendTerm(inner, static_cast<uint32_t>(alpha));
    const int w = c.x1 - c.x0, middle = cy1 - cy0;
    BlendFillRect(row + c.x0, kScreenWidth, w, cy0 - c.y0, first);
    row += (cy0 - c.y0) * kScreenWidth;
    BlendFillRect(row + c.x0, kScreenWidth, cx0 - c.x0, middle, first);
    BlendFillRectTwice(row + cx0, kScreenWidth, cx1 - cx0, middle, first, second);
    BlendFillRect(row + cx1, kScreenWidth, c.x1 - cx1, middle, first);
    row += middle * kScreenWidth;
    BlendFillRect(row + c.x0, kScreenWidth, w, c.y1 - cy1, first);
    return 0;
}

namespace {

// An integer Bresenham line with dy held negative. Both end points are plotted, and every pixel
// goes through plain::Plot.
void DrawLine(int x1, int y1, int x2, int y2, uint32_t c) {
    int dx = x2 > x1 ? x2 - x1 : x1 - x2, sx = x1 < x2 ? 1 : -1;
    int dy = y2 > y1 ? y1 - y2 : y2 - y1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plain::Plot(x1, y1, c);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x1 += sx; }
        if (e2 <= dx) { err += dx; y1 += sy; }
    }
}

// The 2D cross product of a→b and a→p. Its sign tells which side of the edge p lies on, and long
// long keeps it from overflowing.
long long Edge(int ax, int ay, int bx, int by, int px, int py) {
    return static_cast<long long>(bx - ax) * (py - ay) - static_cast<long long>(by - ay) * (px - ax);
}

}  // namespace

int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int color, int fillFlag) {
    if (gPixelsOff) return 0;
    auto c = static_cast<uint32_t>(color);
    if (!fillFlag) {
        DrawLine(x1, y1, x2, y2, c);
        DrawLine(x2, y2, x3, y3, c);
        DrawLine(x3, y3, x1, y1, c);
        return 0;
    }
    long long area = Edge(x1, y1, x2, y2, x3, y3);
    // A zero-area triangle draws nothing. A negative winding is turned around by swapping two
    // corners, so inside points give all three edges >= 0.
    if (area == 0) return 0;
    if (area < 0) {
        std::swap(x2, x3);
        std::swap(y2, y3);
    }
    // Only the triangle's bounding box, clipped to the screen, is tested pixel by pixel.
    int minX = std::max(0, std::min({x1, x2, x3})), maxX = std::min(kScreenWidth - 1, std::max({x1, x2, x3}));
    int minY = std::max(0, std::min({y1, y2, y3})), maxY = std::min(kScreenHeight - 1, std::max({y1, y2, y3}));
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x)
            if (Edge(x1, y1, x2, y2, x, y) >= 0 && Edge(x2, y2, x3, y3, x, y) >= 0 && Edge(x3, y3, x1, y1, x, y) >= 0)
                plain::Plot(x, y, c);
    return 0;
}

int DrawPixel(int x, int y, int color) {
    plain::Plot(x, y, static_cast<uint32_t>(color));
    return 0;
}

int DrawString(int x, int y, const char* text, int color) {
    if (gPixelsOff) return 0;
    if (gPlain) return plain::DrawString(x, y, text, color);
    if (!text) return -1;
    const int alpha = ActiveAlpha();
    const uint32_t c = static_cast<uint32_t>(color) & 0xFFFFFFu;
    // The blend term is built once for the whole string.
    const BlendTerm t = MakeBlendTerm(c, alpha > 0 ? static_cast<uint32_t>(alpha) : 0);
    int penX = x;
    while (*text) {
        uint32_t cp = NextCodepoint(text);
        // A newline puts the pen back at x, 16 pixels lower.
        if (cp == '\n') {
            penX = x;
            y += 16;
            continue;
        }
        const GlyphRecord* g = FindGlyph(cp);
        // A codepoint with no glyph draws nothing but still advances the pen: 8 pixels for ASCII
        // and the half-width katakana block, 16 for anything else.
        bool half = cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F);
        int advance = g ? (g->wide ? 16 : 8) : (half ? 8 : 16);
        if (g && alpha != kSkip && penX < kScreenWidth && penX + advance > 0 && y < kScreenHeight && y + 16 > 0) {
            // The glyph's visible columns and rows.
            const int col0 = std::max(0, -penX), col1 = std::min(advance, kScreenWidth - penX);
            const int row0 = std::max(0, -y), row1 = std::min(16, kScreenHeight - y);
            // Only the set bits of each row, within the visible columns.
            const unsigned visible = (0xFFFFu >> col0) & ~(0xFFFFu >> col1);
            for (int row = row0; row < row1; ++row) {
                unsigned bits = g->rows[row] & visible;
                uint32_t* dst = gBack + (y + row) * kScreenWidth + penX;
                while (bits) {
                    // Counting leading zeros in 16 bits finds the leftmost set pixel. That bit is
                    // then cleared, so only set pixels are visited.
                    int col = std::countl_zero(static_cast<uint16_t>(bits));
                    bits &= ~(0x8000u >> col);
                    dst[col] = alpha == kWrite ? c : BlendPixel(t, dst[col]);
                }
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
    // Formatted text longer than 1023 characters is cut short before drawing.
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return DrawString(x, y, buf, color);
}

// With a single built-in 16-pixel font, a size or type request has nothing to change.
int SetFontSize(int) { return 0; }  // one built-in 16-pixel font
int ChangeFontType(int) { return 0; }
