// Ground tiles with a transparent overlay tile composed ahead: a field cell
// then costs one opaque copy instead of a copy and a keyed pass over it.
// Made when a map is loaded, from one block of memory taken once, so that
// drawing never allocates.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics_internal.h"
#include "platform/platform.h"

namespace {

constexpr int kSide = 32;
constexpr int kPixels = kSide * kSide;
constexpr int kCapacity = 512;       // pairs on one map
constexpr int kIndexSize = 2048;     // open addressing, a power of two, well over kCapacity
constexpr int kNone = -1;

struct Pair {
    int under;
    int over;
    uint32_t key;  // the transparent colour it was composed against
};

struct Pairs {
    Pair list[kCapacity];
    int index[kIndexSize];
    int count = 0;
    std::vector<uint32_t> pixels;  // kCapacity pictures of kPixels, when first needed
    Pairs() { Clear(); }
    void Clear() {
        for (int& i : index) i = kNone;
        count = 0;
    }
};

Pairs& ThePairs() {
    static Pairs pairs;
    return pairs;
}

unsigned Slot(int under, int over) {
    uint32_t h = static_cast<uint32_t>(under) * 2654435761u ^ static_cast<uint32_t>(over) * 40503u;
    return (h >> 7) & (kIndexSize - 1);
}

int Find(const Pairs& pairs, int under, int over) {
    for (unsigned s = Slot(under, over);; s = (s + 1) & (kIndexSize - 1)) {
        int i = pairs.index[s];
        if (i == kNone) return kNone;
        if (pairs.list[i].under == under && pairs.list[i].over == over) return i;
    }
}

bool Qualifies(const Picture* p) { return p && p->width == kSide && p->height == kSide; }

}  // namespace

void ClearGraphPairs() { ThePairs().Clear(); }

void ForgetPairsOf(Picture& p) {
    if (!p.paired) return;
    p.paired = false;
    ThePairs().Clear();  // rare (a picture of a map's tiles freed or changed): start over
}

int PrepareGraphPair(int under, int over) {
    Picture* u = GetPicture(under);
    Picture* o = GetPicture(over);
    if (!Qualifies(u) || !Qualifies(o) || GetGraphCoverage(over) != GRAPH_PARTIAL) return -1;
    Pairs& pairs = ThePairs();
    int found = Find(pairs, under, over);
    if (found != kNone && pairs.list[found].key == gDraw.transColor) return 0;
    if (found == kNone && pairs.count == kCapacity) return -1;
    if (pairs.pixels.empty()) pairs.pixels.resize(static_cast<std::size_t>(kCapacity) * kPixels);
    int i = found;
    if (i == kNone) {
        i = pairs.count++;
        unsigned s = Slot(under, over);
        while (pairs.index[s] != kNone) s = (s + 1) & (kIndexSize - 1);
        pairs.index[s] = i;
    }
    const uint32_t key = gDraw.transColor;
    pairs.list[i] = {under, over, key};
    uint32_t* out = &pairs.pixels[static_cast<std::size_t>(i) * kPixels];
    for (int k = 0; k < kPixels; ++k) out[k] = o->pixels[k] == key ? u->pixels[k] : o->pixels[k];
    u->paired = o->paired = true;
    return 0;
}

int DrawGraphPair(int x, int y, int under, int over) {
    // Composed pairs only where the two draws would be plain copies; the
    // plain drawing always draws the two, so the tests can compare.
    if (ActiveAlpha() == kWrite && !PlainDrawing() && !PixelWorkSkipped()) {
        const Pairs& pairs = ThePairs();
        int i = pairs.count > 0 ? Find(pairs, under, over) : kNone;
        if (i != kNone && pairs.list[i].key == gDraw.transColor) {
            BlitOpaquePixels(&pairs.pixels[static_cast<std::size_t>(i) * kPixels], kSide, kSide, x, y);
            return 0;
        }
    }
    int result = DrawGraph(x, y, under, 0);
    if (DrawGraph(x, y, over, 1) != 0) result = -1;
    return result;
}
