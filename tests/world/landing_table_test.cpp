// Where the hero lands: every staircase, place picture, edge and hole of
// every map of the game's own content, taken in process, and the landing
// checked against the content: a staircase lands on the staircase back and
// that one returns to the start; a place picture enters the place at its
// entry, on a free cell, and the place's edge leads back out onto the
// picture. (TAMBERLO_PRINT_STORY_TABLES=1 prints every landing.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "front/new_game.h"
#include "world/field_events.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "support/headless.h"
#include "world/map_loader.h"
#include "world/map_table.h"
#include "world/movement.h"
#include "world/story_flags.h"
#include "world/transition.h"
#include "world/treasure_state.h"

namespace {

constexpr int kStairsUp = 150, kStairsDown = 166;

bool IsHole(int v) { return v == 7 || v == 18; }
bool IsPicture(int v) { return (v >= 128 && v <= 133) || (v >= 144 && v <= 148); }

// The hero's cell at a scroll, and the scroll for a cell.
int ScrollForColumn(int c) { return (c - (kHeroX + 4) / 8) * 8; }
int ScrollForRow(int r) { return (r - kHeroY / 8) * 8; }

struct Spot {
    int map = -1, column = 0, row = 0;
    bool operator==(const Spot& o) const { return map == o.map && column == o.column && row == o.row; }
};

std::string Name(const Spot& s) {
    if (s.map < 0) return "nowhere";
    char buf[128];
    std::snprintf(buf, sizeof buf, "%s (%d,%d)", MapTable[s.map].name, s.column, s.row);
    return buf;
}

void PrintTo(const Spot& s, std::ostream* os) { *os << Name(s); }

// A new game standing on a map, kept so each try starts from it without
// reading the map again.
struct Stand {
    std::unique_ptr<unsigned char[]> store{new unsigned char[sizeof(GameState)]};
    int map = -1;
    void On(int row) {
        SetDataDir(TAMBERLO_DATA_DIR);  // another test may have pointed it elsewhere
        if (map == row) {
            std::memcpy(static_cast<void*>(&gs), store.get(), sizeof(GameState));
            return;
        }
        FreshHeadlessStore();
        SetStartupColours();
        ResetNewGame();
        InitTreasureStates();
        gs.party[0].hp = gs.party[0].maxHp = 50;
        // The two caves the story opens later have their pictures.
        gs.eventFlags[kFlagFalseKingFell] = 1;
        gs.eventFlags[kFlagPisakoJoined] = 1;
        gs.mapNumber = row;
        gs.scrollX = gs.scrollY = 0;
        LoadMap();
        std::memcpy(store.get(), static_cast<const void*>(&gs), sizeof(GameState));
        map = row;
    }
};

Stand& TheStand() {
    static Stand stand;
    return stand;
}

// Stands the hero on the cell (or one cell past an edge), runs the exit
// check and the map change it starts to its end: where he lands.
Spot Take(const Spot& from) {
    TheStand().On(from.map);
    gs.scrollX = ScrollForColumn(from.column);
    gs.scrollY = ScrollForRow(from.row);
    gs.landingLock = gs.stairsLock = 0;
    CheckMapExits();
    if (gs.transitionState == TransitionStep::Idle) return {};
    for (int i = 0; i < 400 && gs.transitionState != TransitionStep::Idle; ++i) {
        RunTransition();
        AdvanceVirtualClock(16);
    }
    return {gs.mapNumber, gs.scrollX / 8 + (kHeroX + 4) / 8, gs.scrollY / 8 + kHeroY / 8};
}

int OverlayAt(const Spot& s) { return CellAtCell(kLayerOverlay, s.column, s.row); }

bool Printing() { return std::getenv("TAMBERLO_PRINT_STORY_TABLES") != nullptr; }

struct Marker {
    Spot at;
    int tile, overlay;
};

std::vector<Marker> Markers(int map) {
    TheStand().On(map);
    std::vector<Marker> out;
    const int width = gs.map.width, height = gs.map.height;
    if (gs.map.layerCount < 2) return out;
    bool holeTaken = false;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            const int t = gs.map.tiles[r * width + c], o = gs.map.overlay[r * width + c];
            const bool hole = IsHole(t) || IsHole(o);
            const bool picture = map == 0 && (IsPicture(t) || IsPicture(o));
            if (!(o == kStairsUp || o == kStairsDown || picture || (hole && !holeTaken))) continue;
            holeTaken = holeTaken || hole;  // every hole of a floor leads the same way: one is enough
            out.push_back({{map, c, r}, t, o});
        }
    return out;
}

}  // namespace

TEST(Landings, EveryStaircaseLandsOnTheStaircaseBack) {
    int staircases = 0;
    for (int m = 1; m < MapRowCount(); ++m)
        for (const Marker& k : Markers(m)) {
            if (k.overlay != kStairsUp && k.overlay != kStairsDown) continue;
            const bool up = k.overlay == kStairsUp;
            const Spot to = Take(k.at);
            if (Printing()) std::printf("%s %s -> %s\n", Name(k.at).c_str(), up ? "up" : "down", Name(to).c_str());
            ++staircases;
            if (up && MapTable[m].kind == CaveTop) {
                // The cave's way out: onto its picture on the world map.
                EXPECT_EQ(to.map, 0) << Name(k.at);
                EXPECT_TRUE(IsPicture(OverlayAt(to)) || IsPicture(CellAtCell(kLayerTiles, to.column, to.row)))
                    << Name(k.at) << " -> " << Name(to);
                continue;
            }
            EXPECT_EQ(to.map, up ? m - 1 : m + 1) << Name(k.at);
            EXPECT_EQ(OverlayAt(to), up ? kStairsDown : kStairsUp) << Name(k.at) << " -> " << Name(to);
            EXPECT_EQ(Take(to), k.at) << Name(k.at) << " -> " << Name(to) << " and back";
        }
    EXPECT_GT(staircases, 80);
}

// The place a picture cell leads into, read from the map table: a picture
// registers its place at its bottom-left cell; -1 when none is registered
// there (the copies on the world's wrapped margin).
int PlaceOfPicture(int v, int column, int row) {
    if (!IsPicture(v)) return -1;
    const int x = ScrollForColumn(column) - (v == 129 || v == 131 || v == 145 ? 8 : 0);
    const int y = ScrollForRow(row) + (v == 128 || v == 129 || v == 132 ? 8 : 0);
    for (int m = 0; m < MapRowCount(); ++m) {
        const MapDef& d = MapTable[m];
        if (d.kind != Field && d.kind != Floor && (d.worldX != 0 || d.worldY != 0) && d.worldX == x && d.worldY == y)
            return m;
    }
    return -1;
}

TEST(Landings, EveryPlacePictureEntersItsPlaceOnAFreeCell) {
    int entered = 0;
    for (const Marker& k : Markers(0)) {
        int place = PlaceOfPicture(k.tile, k.at.column, k.at.row);
        if (place < 0) place = PlaceOfPicture(k.overlay, k.at.column, k.at.row);
        const Spot to = Take(k.at);
        if (Printing())
            std::printf("world (%d,%d) picture %d/%d -> %s\n", k.at.column, k.at.row, k.tile, k.overlay,
                        Name(to).c_str());
        EXPECT_EQ(to.map, place) << Name(k.at) << " picture " << k.tile << "/" << k.overlay;
        if (to.map < 0 || to.map != place) continue;
        ++entered;
        EXPECT_EQ(ScrollForColumn(to.column), MapTable[place].entryX) << Name(to);
        EXPECT_EQ(ScrollForRow(to.row), MapTable[place].entryY) << Name(to);
        // On a cell of the place he may stand on, where nothing moves him on.
        EXPECT_GE(to.column, 0) << Name(to);
        EXPECT_LT(to.column, gs.map.width) << Name(to);
        EXPECT_GE(to.row, 0) << Name(to);
        EXPECT_LT(to.row, gs.map.height) << Name(to);
        const int t = CellAtCell(kLayerTiles, to.column, to.row), o = OverlayAt(to);
        EXPECT_TRUE(t % 16 < 8 && o % 16 < 8) << Name(to) << " tile " << t << " overlay " << o;
        EXPECT_FALSE(IsHole(t) || IsHole(o) || o == kStairsUp || o == kStairsDown) << Name(to);
    }
    EXPECT_GT(entered, 40);
}

TEST(Landings, EveryEdgeLeadsOutOntoThePlacesPicture) {
    for (int m = 1; m < MapRowCount(); ++m) {
        // A place without a world position (the hideout, a cellar) is left
        // by its stairs only.
        if (MapTable[m].worldX == 0 && MapTable[m].worldY == 0) continue;
        TheStand().On(m);
        const int width = gs.map.width, height = gs.map.height;
        const Spot edges[] = {{m, width / 2, -1}, {m, width / 2, height}, {m, -1, height / 2}, {m, width, height / 2}};
        for (const Spot& e : edges) {
            const Spot to = Take(e);
            if (Printing()) std::printf("%s edge -> %s\n", Name(e).c_str(), Name(to).c_str());
            ASSERT_EQ(to.map, 0) << Name(e);
            // Back in through the picture he stands on: the place left, or
            // the one sharing its picture (a tower's floors, a castle's
            // cellar, the other shrine of a pair).
            const Spot back = Take(to);
            ASSERT_GE(back.map, 1) << Name(e) << " -> " << Name(to);
            EXPECT_EQ(MapTable[back.map].worldX, ScrollForColumn(to.column)) << Name(e);
            EXPECT_EQ(MapTable[back.map].worldY, ScrollForRow(to.row)) << Name(e);
        }
    }
}

TEST(Landings, EveryHoleDropsToTheSameCellOfTheFloorBelow) {
    int holes = 0;
    for (int m = 1; m < MapRowCount(); ++m)
        for (const Marker& k : Markers(m)) {
            if (!IsHole(k.tile) && !IsHole(k.overlay)) continue;
            ++holes;
            const Spot to = Take(k.at);
            if (Printing()) std::printf("%s hole -> %s\n", Name(k.at).c_str(), Name(to).c_str());
            EXPECT_EQ(to, (Spot{m + 1, k.at.column, k.at.row})) << Name(k.at);
        }
    EXPECT_GT(holes, 0);
}
