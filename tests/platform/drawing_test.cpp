// The fast drawing paths give exactly the pixels of the plain per-pixel
// drawing: every tile and embedded picture, keyed or not, blended or not,
// stretched and mirrored, clipped at every edge; boxes, window boxes, text.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/pixel_rows.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/resources.h"
#include "support/headless.h"

namespace {

constexpr int kPixels = kScreenWidth * kScreenHeight;

// A busy ground, so that keying and blending show.
void Ground(uint32_t seed) {
    uint32_t* px = BackBuffer();
    for (int i = 0; i < kPixels; ++i) px[i] = ((static_cast<uint32_t>(i) + seed) * 2654435761u >> 5) & 0xFFFFFFu;
}

struct Blend {
    int mode, param;
};
const Blend kBlends[] = {{DX_BLENDMODE_NOBLEND, 0}, {DX_BLENDMODE_ALPHA, 128}, {DX_BLENDMODE_ALPHA, 77},
                         {DX_BLENDMODE_ALPHA, 0},   {DX_BLENDMODE_ALPHA, 255}};

// Draws through both paths from the same ground; true when every pixel agrees.
::testing::AssertionResult SameAsPlain(const std::function<void()>& draw) {
    std::vector<uint32_t> plain(kPixels);
    for (int pass = 0; pass < 2; ++pass) {
        Ground(77);
        SetPlainDrawing(pass == 0);
        draw();
        SetPlainDrawing(false);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        if (pass == 0) {
            std::memcpy(plain.data(), BackBuffer(), sizeof(uint32_t) * kPixels);
            continue;
        }
        for (int i = 0; i < kPixels; ++i)
            if (BackBuffer()[i] != plain[i])
                return ::testing::AssertionFailure() << "first difference at (" << i % kScreenWidth << ", "
                                                     << i / kScreenWidth << "): " << std::hex << BackBuffer()[i]
                                                     << " instead of " << plain[i];
    }
    return ::testing::AssertionSuccess();
}

// Corners, edges, the middle and off the screen, for a picture of w x h.
std::vector<std::pair<int, int>> Places(int w, int h) {
    return {{0, 0},           {-w / 2, -h / 3}, {kScreenWidth - w / 3, kScreenHeight - h / 2}, {300 - w / 2, 200},
            {-w - 1, 10},     {kScreenWidth, 5}, {17, kScreenHeight - 1},                      {kScreenWidth - 1, -h + 1}};
}

std::vector<int> Load(const char* type) {
    std::vector<int> handles;
    for (int i = 0; i < kResourceCount; ++i)
        if (std::strcmp(kResourceEntries[i].type, type) == 0) handles.push_back(LoadGraphToResource(kResourceEntries[i].id, type));
    return handles;
}

class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        FreshHeadlessStore();
        InitGraph();
        SetTransColor(0, 0, 0);
    }
    void TearDown() override {
        SetPlainDrawing(false);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        InitGraph();
    }
};

}  // namespace

TEST(PixelRows, DivisionBy255IsExactOverTheBlendRange) {
    for (uint32_t x = 0; x <= 255 * 255; ++x) {
        ASSERT_EQ(Div255(x), x / 255) << x;
        const uint32_t y = x + 1;  // the form of the four-pixel kernels
        ASSERT_EQ((y + (y >> 8)) >> 8, x / 255) << x;
    }
}

TEST_F(Drawing, EveryTileOfBothSheetsEverywhere) {
    int sheets[512];
    ASSERT_EQ(LoadDivGraphToResource(200, "PNG", 256, 16, 16, 32, 32, sheets), 0);
    ASSERT_EQ(LoadDivGraphToResource(201, "PNG", 256, 16, 16, 32, 32, sheets + 256), 0);
    for (const Blend& b : kBlends)
        for (int trans = 0; trans < 2; ++trans)
            EXPECT_TRUE(SameAsPlain([&] {
                SetDrawBlendMode(b.mode, b.param);
                for (int i = 0; i < 512; ++i) {
                    // Every tile at a cell of its own, then once more clipped.
                    DrawGraph((i % 21) * 31 - 16, (i / 21 % 16) * 31 - 9, sheets[i], trans);
                    const auto places = Places(32, 32);
                    const auto& p = places[i % places.size()];
                    DrawGraph(p.first, p.second, sheets[i], trans);
                }
            })) << "blend " << b.mode << "/" << b.param << " trans " << trans;
}

// A ground tile with an overlay composed ahead draws what the two draws
// would: in every blend, clipped, after the transparent colour changed, and
// after a picture of a pair was freed and its handle reused.
TEST_F(Drawing, ComposedTilePairsDrawAsTheTwoTiles) {
    int sheet[256];
    ASSERT_EQ(LoadDivGraphToResource(201, "PNG", 256, 16, 16, 32, 32, sheet), 0);
    std::vector<std::pair<int, int>> pairs;
    for (int over = 1; over < 256; ++over)
        if (GetGraphCoverage(sheet[over]) == GRAPH_PARTIAL) pairs.push_back({sheet[(over * 7) % 256], sheet[over]});
    ASSERT_GT(pairs.size(), 20u);
    ClearGraphPairs();
    for (const auto& p : pairs) ASSERT_EQ(PrepareGraphPair(p.first, p.second), 0);
    EXPECT_EQ(PrepareGraphPair(sheet[1], sheet[2] + 1000), -1);  // no such picture
    auto drawAll = [&] {
        for (size_t i = 0; i < pairs.size(); ++i) {
            DrawGraphPair((i % 21) * 31 - 16, (i / 21 % 16) * 31 - 9, pairs[i].first, pairs[i].second);
            const auto places = Places(32, 32);
            const auto& at = places[i % places.size()];
            DrawGraphPair(at.first, at.second, pairs[i].first, pairs[i].second);
        }
    };
    for (const Blend& b : kBlends)
        EXPECT_TRUE(SameAsPlain([&] {
            SetDrawBlendMode(b.mode, b.param);
            drawAll();
        })) << "blend " << b.mode << "/" << b.param;
    SetTransColor(255, 0, 255);
    EXPECT_TRUE(SameAsPlain(drawAll)) << "another transparent colour";
    SetTransColor(0, 0, 0);
    // The overlay of the first pair freed; its handle now holds another tile.
    const int freed = pairs[0].second;
    ASSERT_EQ(DeleteGraph(freed), 0);
    int again[256];
    ASSERT_EQ(LoadDivGraphToResource(201, "PNG", 256, 16, 16, 32, 32, again), 0);
    EXPECT_TRUE(SameAsPlain([&] { DrawGraphPair(100, 100, pairs[0].first, freed); }));
}

TEST_F(Drawing, EveryEmbeddedPictureDrawnAndStretched) {
    std::vector<int> pictures = Load("TEKI");
    for (int h : Load("CG")) pictures.push_back(h);
    ASSERT_GT(pictures.size(), 200u);
    int index = 0;
    for (int handle : pictures) {
        int w = 0, h = 0;
        ASSERT_EQ(GetGraphSize(handle, &w, &h), 0);
        const Blend& b = kBlends[index % 5];
        const int trans = (index / 5) % 2;
        // Two of the places and one stretch each, in turn: grown, mirrored
        // both ways, shrunk, partly off the screen.
        const auto places = Places(w, h);
        const auto& p1 = places[index % places.size()];
        const auto& p2 = places[(index + 3) % places.size()];
        const int stretch[4][4] = {{100, 50, 100 + w * 5 / 2, 50 + h * 5 / 2},
                                   {600, 470, 600 - w, 470 - h / 2},
                                   {-30, 400, -30 + w / 3 + 1, 400 + h / 4 + 1},
                                   {500, -20, 500 + w, -20 + h * 2}};
        const int* s = stretch[index % 4];
        EXPECT_TRUE(SameAsPlain([&] {
            SetDrawBlendMode(b.mode, b.param);
            DrawGraph(p1.first, p1.second, handle, trans);
            DrawGraph(p2.first, p2.second, handle, trans);
            DrawExtendGraph(s[0], s[1], s[2], s[3], handle, trans);
        })) << "picture " << handle << " blend " << b.param << " trans " << trans;
        ++index;
    }
}

TEST_F(Drawing, AStretchedPictureKeptAtItsSizeDrawsAsWhenStretchedEachTime) {
    std::vector<int> enemies = Load("TEKI");
    ASSERT_FALSE(enemies.empty());
    for (size_t i = 0; i < enemies.size(); i += 7) {
        int w = 0, h = 0;
        GetGraphSize(enemies[i], &w, &h);
        const int sw = w * 5 / 2, sh = h * 3 / 2;
        Ground(5);
        DrawExtendGraph(40, 20, 40 + sw, 20 + sh, enemies[i], 1);
        std::vector<uint32_t> stretched(BackBuffer(), BackBuffer() + kPixels);
        ASSERT_EQ(ResizeGraph(enemies[i], sw, sh), 0);
        Ground(5);
        DrawExtendGraph(40, 20, 40 + sw, 20 + sh, enemies[i], 1);
        EXPECT_EQ(std::memcmp(stretched.data(), BackBuffer(), sizeof(uint32_t) * kPixels), 0) << "enemy " << i;
    }
    EXPECT_EQ(ResizeGraph(enemies[0], 0, 10), -1);
}

TEST_F(Drawing, BoxesWindowsAndText) {
    struct Rect {
        int x1, y1, x2, y2;
    };
    const Rect rects[] = {{0, 0, 640, 480},   {80, 352, 560, 468}, {-20, -5, 30, 40},  {600, 470, 700, 500},
                          {200, 100, 120, 60}, {10, 10, 14, 12},    {300, 300, 300, 310}, {-50, 200, -10, 220}};
    const int colours[] = {0xFFFFFF, 0x000000, 0xFF9F0D, static_cast<int>(0xFF123456u)};
    for (const Blend& b : kBlends) {
        EXPECT_TRUE(SameAsPlain([&] {
            SetDrawBlendMode(b.mode, b.param);
            int k = 0;
            for (const Rect& r : rects) {
                DrawBox(r.x1, r.y1, r.x2, r.y2, colours[k++ % 4], 1);
                DrawBox(r.x1 + 3, r.y1 + 2, r.x2, r.y2, colours[k++ % 4], 0);
            }
        })) << "boxes, blend " << b.param;
        // The window box against the two boxes it stands for.
        for (int inset : {3, 0, 1, 4, 8, -2}) {
            for (const Rect& r : rects) {
                std::vector<uint32_t> twoBoxes(kPixels);
                Ground(9);
                SetDrawBlendMode(b.mode, b.param);
                DrawBox(r.x1, r.y1, r.x2, r.y2, 0xFFFFFF, 1);
                DrawBox(r.x1 + inset, r.y1 + inset, r.x2 - inset, r.y2 - inset, 0x102030, 1);
                std::memcpy(twoBoxes.data(), BackBuffer(), sizeof(uint32_t) * kPixels);
                Ground(9);
                DrawInsetBox(r.x1, r.y1, r.x2, r.y2, inset, 0xFFFFFF, 0x102030);
                SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
                EXPECT_EQ(std::memcmp(twoBoxes.data(), BackBuffer(), sizeof(uint32_t) * kPixels), 0)
                    << "window box " << r.x1 << "," << r.y1 << "," << r.x2 << "," << r.y2 << " inset " << inset
                    << " blend " << b.param;
            }
        }
        EXPECT_TRUE(SameAsPlain([&] {
            SetDrawBlendMode(b.mode, b.param);
            const char* text = "ＴＡＭＢＥＲＬＯ 体験版 Ver1.0\n「あら、まだ誰も」ｱｲｳ";
            for (const auto& p : Places(240, 32)) DrawString(p.first, p.second, text, 0xFF9F0D);
            DrawFormatString(-3, 470, 0xFFFFFF, "H %3d", 999);
        })) << "text, blend " << b.param;
    }
}

TEST_F(Drawing, APictureDecodedAheadOrKeptIsTheSamePicture) {
    // Title, the first scene pages, a picture asked for twice, one deleted
    // and loaded again: the same pixels as a plain load every time.
    const int ids[] = {300, 301, 302, 302, 301, 459};
    for (int id : ids) PrefetchGraphResource(id, "CG");
    for (int id : ids) {
        int fresh = -1;
        {
            // A decode of its own to compare with.
            int w = 0, h = 0;
            fresh = LoadGraphToResource(id, "CG");
            ASSERT_GE(fresh, 0);
            GetGraphSize(fresh, &w, &h);
            EXPECT_EQ(w, 640);
            EXPECT_EQ(h, 480);
        }
        Ground(1);
        DrawGraph(0, 0, fresh, 0);
        std::vector<uint32_t> expected(BackBuffer(), BackBuffer() + kPixels);
        DeleteGraph(fresh);
        int again = LoadGraphToResource(id, "CG");
        Ground(1);
        DrawGraph(0, 0, again, 0);
        EXPECT_EQ(std::memcmp(expected.data(), BackBuffer(), sizeof(uint32_t) * kPixels), 0) << "CG " << id;
        DeleteGraph(again);
    }
    EXPECT_EQ(LoadGraphToResource(12345, "CG"), -1);
    PrefetchGraphResource(12345, "CG");
    EXPECT_EQ(LoadGraphToResource(12345, "CG"), -1);
}
