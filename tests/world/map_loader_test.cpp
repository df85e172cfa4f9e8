// Reading map files: the layers, the world map's padding, refusals, treasure
// placement and the people copy.
#include <gtest/gtest.h>

#include <fstream>

#include "core/game_state.h"
#include "front/new_game.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "support/headless.h"
#include "support/scenario.h"
#include "world/map_loader.h"
#include "world/treasure_state.h"

namespace {

void Fresh(const Scenario& s) {
    FreshHeadlessStore();
    ResetNewGame();
    InitTreasureStates();
    SetDataDir(s.dir);
}

void Load(int row) {
    gs.mapNumber = row;
    LoadMap();
}

}  // namespace

TEST(MapLoader, WorldMapIsPaddedWithItsOppositeEdges) {
    Scenario s;
    TestMap world(30, 20, 1, 3);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 30; ++c) {
            world.Tile(c, r, (r * 30 + c) % 251);
            world.Over(c, r, (r * 7 + c) % 200);
            world.regions[r * 30 + c] = static_cast<uint8_t>(r);
        }
    s.WriteMap("0000.dat", world);
    Fresh(s);
    Load(0);
    ASSERT_EQ(gs.map.width, 70);
    ASSERT_EQ(gs.map.height, 50);
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 70; ++c) {
            int oldR = (r - 15 + 20 * 3) % 20, oldC = (c - 20 + 30 * 3) % 30;
            ASSERT_EQ(CellAtCell(kLayerTiles, c, r), (oldR * 30 + oldC) % 251) << c << "," << r;
            ASSERT_EQ(CellAtCell(kLayerOverlay, c, r), (oldR * 7 + oldC) % 200);
            ASSERT_EQ(CellAtCell(kLayerRegions, c, r), oldR);
        }
    // Loading again starts from the file, so the margins never pile up.
    Load(0);
    EXPECT_EQ(gs.map.width, 70);
    EXPECT_EQ(CellAtCell(kLayerTiles, 0, 0), ((20 - 15) * 30 + 10) % 251);
}

TEST(MapLoader, CellLookupFollowsTheScrollAndMissingLayersGiveMinusOne) {
    Scenario s;
    TestMap town(12, 10, 32);
    town.Tile(0, 0, 33);
    town.Over(3, 2, 77);
    s.WriteMap("0010.dat", town);
    Fresh(s);
    Load(1);
    gs.scrollX = -80;  // the hero on column 0
    gs.scrollY = -56;  // and row 0
    EXPECT_EQ(CellAt(kLayerTiles, 80, 56), 33);
    EXPECT_EQ(CellAt(kLayerTiles, 72, 56), -1);     // left of the map
    EXPECT_EQ(CellAt(kLayerRegions, 80, 56), -1);   // a two-layer map has no regions
    gs.scrollX = -56;
    gs.scrollY = -40;
    EXPECT_EQ(CellAt(kLayerOverlay, 80, 56), 77);
}

// Refused with the error box naming the file, before anything of the
// previous map changes: a header whose map cannot fit the layers, and a body
// shorter than its header says (it was played as far as it went, a town
// without its trees and furniture).
TEST(MapLoader, ImpossibleHeadersAndShortBodiesAreRefusedWithTheFileNamed) {
    struct Case {
        const char* what;
        int width, height;
        const char* file;
        int row;
        size_t size = 0;  // the file cut to this many bytes; 0: a long body
    } cases[] = {{"negative width", -5, 10, "0011.dat", 2},
                 {"negative height", 10, -1, "0011.dat", 2},
                 {"too many cells", 300, 300, "0011.dat", 2},
                 {"no rows under a huge width", 754977792, 0, "0011.dat", 2},
                 {"no columns", 0, 10, "0011.dat", 2},
                 {"world too big once padded", 230, 250, "0000.dat", 0},
                 {"thirty tiles of a hundred, no overlay", 10, 10, "0011.dat", 2, 20 + 30},
                 {"the overlay one byte short", 10, 10, "0011.dat", 2, 20 + 2 * 100 - 1},
                 {"the header alone", 10, 10, "0011.dat", 2, 20},
                 {"the world map's regions only", 30, 20, "0000.dat", 0, 20 + 600}};
    for (const Case& c : cases) {
        Scenario s;
        s.WriteMap("0010.dat", TestMap(10, 10, 32));
        std::vector<uint8_t> bytes = MapBytes(TestMap(1, 1, 0, c.row == 0 ? 3 : 2));
        PutLE32(bytes, 8, c.width);
        PutLE32(bytes, 12, c.height);
        bytes.resize(c.size != 0 ? c.size : bytes.size() + 70000, 1);
        std::ofstream(s.dir + "/" + c.file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        Fresh(s);
        Load(1);
        ASSERT_EQ(gs.quitRequested, 0) << c.what;
        testing::internal::CaptureStderr();
        Load(c.row);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(gs.quitRequested, 1) << c.what;
        EXPECT_EQ(gs.fatalError, 1) << c.what;
        EXPECT_NE(said.find(s.dir + "/" + c.file), std::string::npos) << c.what << ": " << said;
        EXPECT_EQ(gs.map.width, 10) << c.what;  // the previous map stays
        EXPECT_EQ(gs.map.height, 10) << c.what;
        EXPECT_EQ(CellAtCell(kLayerTiles, 0, 0), 32) << c.what;
    }
    // The whole body, and a longer one, load.
    for (size_t extra : {0, 5}) {
        Scenario s;
        s.WriteMap("0010.dat", TestMap(10, 10, 32));
        std::vector<uint8_t> bytes = MapBytes(TestMap(10, 10, 50));
        bytes.resize(bytes.size() + extra, 1);
        std::ofstream(s.dir + "/0011.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        Fresh(s);
        Load(2);
        EXPECT_EQ(gs.quitRequested, 0) << extra;
        EXPECT_EQ(CellAtCell(kLayerTiles, 9, 9), 50) << extra;
    }
    Scenario missing;
    Fresh(missing);
    testing::internal::CaptureStderr();
    Load(1);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(gs.quitRequested, 1);
    EXPECT_NE(said.find(missing.dir + "/0010.dat"), std::string::npos) << said;
}

TEST(MapLoader, TreasureMarkersFillTheTableInOrderAndStopAtItsEnd) {
    Scenario s;
    TestMap tower(20, 20, 50);
    // "カンダタの塔３Ｆ" has three slots; four markers, the last stays a tile.
    tower.Over(5, 1, 186);
    tower.Over(2, 3, 184);
    tower.Over(9, 3, 187);
    tower.Over(4, 9, 185);
    s.WriteMap("0052.dat", tower);
    Fresh(s);
    gs.treasureStates[5][1].available = 0;
    Load(9);
    const TreasureSlot* t = gs.treasureStates[5];
    EXPECT_EQ(t[0].kind, TreasurePot);
    EXPECT_EQ(t[0].x, 40);
    EXPECT_EQ(t[0].y, 8);
    EXPECT_EQ(t[1].kind, TreasureChest);
    EXPECT_EQ(t[1].available, 0);  // placing leaves the taken byte alone
    EXPECT_EQ(t[2].kind, TreasureDrawer);
    EXPECT_EQ(t[2].x, 72);
    EXPECT_EQ(t[3].kind, TreasureEnd);
    EXPECT_EQ(CellAtCell(kLayerOverlay, 4, 9), 185);

    // A hidden spot in a table keeps its place and holds up the rest.
    InitTreasureStates();
    gs.treasureStates[5][1].kind = TreasureHidden;
    gs.treasureStates[5][1].x = 999;
    Load(9);
    EXPECT_EQ(gs.treasureStates[5][1].x, 999);
    EXPECT_EQ(gs.treasureStates[5][2].x, 0);  // never reached
}

TEST(MapLoader, PeopleAreCopiedFromTheSetAndAMapWithoutPeopleCopiesNothing) {
    Scenario s;
    s.WriteMap("0010.dat", TestMap(24, 32, 32));
    s.WriteMap("0050.dat", TestMap(20, 20, 50));
    Fresh(s);
    Load(1);
    EXPECT_EQ(gs.people[0].visible, 1);
    EXPECT_EQ(gs.people[0].x, 80);  // the inn keeper of "クエール村"
    EXPECT_EQ(gs.people[0].service, 1);
    EXPECT_EQ(gs.people[11].visible, 255);
    Load(11);  // "カンダタの塔" has no people: the old list stays, unread
    EXPECT_EQ(gs.people[0].x, 80);
}

TEST(TreasureTables, StartAsListed) {
    InitTreasureStates();
    const TreasureSlot* world = gs.treasureStates[0];
    int hidden = 0;
    while (world[hidden].kind == TreasureHidden) ++hidden;
    EXPECT_EQ(hidden, 7);
    EXPECT_EQ(world[3].x, 600);
    EXPECT_STREQ(world[3].item, "水晶玉");
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(gs.treasureStates[18][i].available, 0) << i;
    EXPECT_EQ(gs.treasureStates[18][0].available, 1);
    EXPECT_EQ(gs.treasureStates[19][3].available, 1);
    for (int i = 4; i <= 8; ++i) EXPECT_EQ(gs.treasureStates[19][i].available, 0) << i;
    EXPECT_EQ(gs.treasureStates[31][0].kind, TreasureEnd);
    EXPECT_EQ(gs.treasureStates[50][0].gold, 0);
    EXPECT_STREQ(gs.treasureStates[50][0].item, "阿修羅の剣");
}
