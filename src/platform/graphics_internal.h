#pragma once
// Between the drawing files of the platform: the picture store, the drawing
// state and the plain per-pixel drawing that the fast paths must match.
#include <cstdint>
#include <vector>

#include "platform/platform.h"

// The pixels of one row that are not the transparent colour lie in
// [begin, end); `solid` when none inside that span is transparent.
struct RowSpan {
    uint16_t begin;
    uint16_t end;
    bool solid;
};

struct Picture {
    bool used = false;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB
    // Against the transparent colour coverageKey: GRAPH_EMPTY / GRAPH_PARTIAL
    // / GRAPH_OPAQUE, and every row's span.
    int coverage = GRAPH_PARTIAL;
    uint32_t coverageKey = 0;
    std::vector<RowSpan> rows;
    // The embedded picture it was decoded from, if unchanged since.
    char resType[8] = "";
    int resId = -1;
    bool paired = false;  // part of a composed pair (graph_pairs.cpp)
};

struct DrawState {
    uint32_t transColor = 0;
    int blendMode = DX_BLENDMODE_NOBLEND;
    int blendParam = 255;
};

extern DrawState gDraw;
extern uint32_t gBack[kScreenWidth * kScreenHeight];

Picture* GetPicture(int handle);
// Works out the coverage and the row spans against the transparent colour
// `key` (any thread: it touches only the picture).
void Classify(Picture& p, uint32_t key);
bool DecodeResource(int id, const char* type, int* w, int* h, std::vector<uint32_t>* px);

// How the next drawing writes: kWrite (plain), kSkip (alpha 0, which leaves
// the back buffer exactly as it was) or the alpha 1-254 of a blend.
constexpr int kWrite = 0;
constexpr int kSkip = -1;
inline int ActiveAlpha() {
    if (gDraw.blendMode != DX_BLENDMODE_ALPHA || gDraw.blendParam >= 255) return kWrite;
    return gDraw.blendParam <= 0 ? kSkip : gDraw.blendParam;
}

// ---- decoded pictures held ready (picture_cache.cpp) -----------------------
// Starts decoding an embedded picture on the worker.
void PrefetchDecode(const char* type, int id);
// Moves a held decoded picture into p (waiting for its decode to end); false
// when none is held for that resource.
bool TakeDecoded(const char* type, int id, Picture* p);
// Keeps the pixels of a picture being deleted, for a quick reload.
void KeepDecoded(Picture* p);
void DropDecoded();

// ---- the plain per-pixel drawing (graphics_plain.cpp) ----------------------
namespace plain {
void Plot(int x, int y, uint32_t c);
int DrawGraph(int x, int y, const Picture& p, int transFlag);
int DrawExtendGraph(int x1, int y1, int x2, int y2, const Picture& p, int transFlag);
int DrawBox(int x1, int y1, int x2, int y2, int color, int fillFlag);
int DrawString(int x, int y, const char* text, int color);
}  // namespace plain
bool PlainDrawing();
bool PixelWorkSkipped();
// An opaque w x h block of pixels at (x, y), clipped, written plainly (the
// caller has checked the blend mode).
void BlitOpaquePixels(const uint32_t* pixels, int w, int h, int x, int y);
// A picture about to change or go: any composed pair it is part of goes.
void ForgetPairsOf(Picture& p);
