// Walking between maps, across the world map's seam, and riding the vehicles,
// driven through real input on small maps of the tests' own.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/scenario.h"
#include "world/transition.h"

namespace {

// The world map: 128 x 128 cells of grass, three layers.
TestMap World(int ground = 1) { return TestMap(128, 128, ground, 3); }

// File cell of the world map under the hero at a world scroll (the map is
// padded by 20 columns and 15 rows when loaded).
int WorldColumn(int scrollX) { return (scrollX + 80) / 8 - 20; }
int WorldRow(int scrollY) { return (scrollY + 56) / 8 - 15; }

const char kHero[] = "hp 0 50 50\n";

std::string ReadBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

TEST(FieldTravel, TownEdgeExitTakes120FramesWithTheMapSwappedAtTheSixtieth) {
    Scenario s;
    s.WriteMap("0000.dat", World());
    s.WriteMap("0010.dat", TestMap(24, 32, 32));
    std::string start = std::string("map 1\nscroll -80 56\nface 0\n") + kHero;
    std::string walk = "0 left\n8\n";  // one step off the left edge, done at frame 7
    // Frame 8 starts the exit, 9 begins the sequence, 69 swaps the map, 129 ends.
    Json before = s.Run(start, walk, 69);
    EXPECT_EQ(*before["mapNumber"], 1);
    EXPECT_EQ(*before["ModeFlags"]["transitionState"], TransitionStep::MapFadeOut);
    Json swapped = s.Run(start, walk, 70);
    EXPECT_EQ(*swapped["mapNumber"], 0);
    EXPECT_EQ(*swapped["ModeFlags"]["transitionState"], TransitionStep::MapFadeIn);
    Json fadingIn = s.Run(start, walk, 129);
    EXPECT_EQ(*fadingIn["ModeFlags"]["transitionState"], TransitionStep::MapFadeIn);
    Json done = s.Run(start, walk, 130);
    EXPECT_EQ(*done["ModeFlags"]["transitionState"], 0);
    EXPECT_EQ(*done["scrollX"], 152);  // "クエール村"'s world position
    EXPECT_EQ(*done["scrollY"], 128);
    EXPECT_EQ(*done["landingLock"], 1);
    EXPECT_EQ(*done["keyLatch0"], 1);  // a held decide key must be released first
    EXPECT_EQ(*done["buttonMode0"], 1);
}

TEST(FieldTravel, EnteringATownLandsOnItsEntryScrollAndRegistersTheWarp) {
    Scenario s;
    TestMap world = World();
    // "オルドの街" is registered at world scroll (184, 440): a 2 x 1 town picture.
    world.Over(WorldColumn(184), WorldRow(440), 144);
    world.Over(WorldColumn(184) + 1, WorldRow(440), 145);
    s.WriteMap("0000.dat", world);
    s.WriteMap("0040.dat", TestMap(24, 24, 34));
    std::string start = std::string("map 0\nscroll 200 440\nface 0\n") + kHero;
    // Standing on the picture after a new game does nothing; the step onto
    // its right half enters.
    Json idle = s.Run(std::string("map 0\nscroll 192 440\n") + kHero, "", 40);
    EXPECT_EQ(*idle["mapNumber"], 0);
    Json in = s.Run(start, "0 left\n8\n", 140);
    EXPECT_EQ(*in["mapNumber"], 8);
    EXPECT_EQ(*in["scrollX"], -80);
    EXPECT_EQ(*in["scrollY"], 56);
    EXPECT_EQ(*in["warpCount"], 2);
    EXPECT_EQ(*in["warpMaps"][0], 1);
    EXPECT_EQ(*in["warpMaps"][1], 8);
}

TEST(FieldTravel, PlacesWithoutAWorldPositionAreNeverEntered) {
    Scenario s;
    TestMap world = World();
    world.Over(WorldColumn(0) + 128, WorldRow(0) + 128, 146);  // the cell at world scroll (0, 0)
    s.WriteMap("0000.dat", world);
    Json j = s.Run(std::string("map 0\nscroll 8 0\nface 0\n") + kHero, "0 left\n8\n", 140);
    EXPECT_EQ(*j["scrollX"], 0);
    EXPECT_EQ(*j["map"]["overlayUnderHero"], 146);
    EXPECT_EQ(*j["mapNumber"], 0);  // not "アジト", whose world position is (0, 0)
    EXPECT_EQ(*j["ModeFlags"]["transitionState"], 0);
}

TEST(FieldTravel, StairsDoNotBounceBackUntilTheHeroStepsOff) {
    Scenario s;
    TestMap base(20, 20, 50), second(20, 20, 50);
    base.Over(10, 7, 150);    // up, under the hero at scroll (0, 0)
    second.Over(10, 7, 166);  // down, where the stairs arrive
    s.WriteMap("0050.dat", base);
    s.WriteMap("0051.dat", second);
    std::string start = std::string("map 11\nscroll 0 0\nunlock\n") + kHero;
    Json arrived = s.Run(start, "", 200);
    EXPECT_EQ(*arrived["mapNumber"], 10);  // "カンダタの塔２Ｆ"
    EXPECT_EQ(*arrived["scrollX"], 0);     // floors keep the scroll
    EXPECT_EQ(*arrived["stairsLock"], 1);
    EXPECT_EQ(*arrived["ModeFlags"]["transitionState"], 0);
    Json back = s.Run(start, "200 right\n208\n220 left\n228\n", 380);
    EXPECT_EQ(*back["mapNumber"], 11);
}

TEST(FieldTravel, HolesDropOneFloorOnlyInsideTheirDungeon) {
    Scenario s;
    TestMap top(20, 20, 50), below(20, 20, 50), base(20, 20, 50);
    top.Tile(9, 7, 18);   // sky void left of the hero on "カンダタの塔３Ｆ"
    base.Tile(9, 7, 18);  // the ground floor's next row is another place
    s.WriteMap("0052.dat", top);
    s.WriteMap("0051.dat", below);
    s.WriteMap("0050.dat", base);
    TestMap world = World();
    world.Tile(WorldColumn(200) - 1, WorldRow(200), 7);
    s.WriteMap("0000.dat", world);
    Json fell = s.Run(std::string("map 9\nscroll 0 0\n") + kHero, "0 left\n8\n", 140);
    EXPECT_EQ(*fell["mapNumber"], 10);
    EXPECT_EQ(*fell["scrollX"], -8);
    Json stays = s.Run(std::string("map 11\nscroll 0 0\n") + kHero, "0 left\n8\n", 140);
    EXPECT_EQ(*stays["mapNumber"], 11);
    EXPECT_EQ(*stays["map"]["tileUnderHero"], 18);
    Json world7 = s.Run(std::string("map 0\nscroll 200 200\n") + kHero, "0 left\n8\n", 140);
    EXPECT_EQ(*world7["mapNumber"], 0);
    EXPECT_EQ(*world7["map"]["tileUnderHero"], 7);
}

TEST(FieldTravel, TheWorldSeamKeepsTheScrollInRangeAndTheViewContinuous) {
    Scenario s;
    TestMap world = World();
    for (int r = 0; r < 128; ++r)
        for (int c = 0; c < 128; ++c) world.Tile(c, r, (c * 7 + r * 3) % 5);  // walkable, all different
    s.WriteMap("0000.dat", world);
    // The hero is not drawn (no picture), so two views of one place match.
    std::string start = "map 0\nscroll 8 200\nface 0\nsprite 0 -1000\n" + std::string(kHero);
    std::string input = "0 left\n8\n20 left\n28\n40 right\n48\n60 up\n68\n";
    Json j = s.Run(start, input, 80, nullptr, "--capture " + s.dir + "/cap --capture-at 15,55");
    EXPECT_EQ(*j["scrollX"], 1024);  // 168 padded columns: 168 x 8 - 320
    EXPECT_EQ(*j["wrapDirection"], 1);
    EXPECT_EQ(*j["scrollY"], 192);
    std::string atZero = ReadBytes(s.dir + "/cap/frame-000015.png");
    std::string atSeam = ReadBytes(s.dir + "/cap/frame-000055.png");
    ASSERT_FALSE(atZero.empty());
    EXPECT_EQ(atZero, atSeam);  // scroll 0 and scroll 1024 show the same ground

    Json up = s.Run("map 0\nscroll 8 8\nface 2\n" + std::string(kHero), "0 up\n8\n20 up\n28\n", 40);
    EXPECT_EQ(*up["scrollY"], 1016);  // 158 x 8 - 240 = 1024 is scroll 0 again; one step above it
    EXPECT_EQ(*up["wrapDirection"], 3);
}

TEST(FieldTravel, ShipBoardsFromLandAndLandsOnShoreOrBridge) {
    Scenario s;
    TestMap world = World();
    world.FillTiles(20, 40, 40, 60, 8);  // sea
    world.Over(30, 45, 160);             // a bridge over the sea
    s.WriteMap("0000.dat", world);
    // Land at column 19, the ship on the sea next to it.
    std::string start = "map 0\nscroll 232 464\nface 1\nship 320 520\n" + std::string(kHero);
    Json boarded = s.Run(start, "0 right\n8\n", 20);
    EXPECT_EQ(*boarded["ship"]["onBoard"], 1);
    EXPECT_EQ(*boarded["moveSpeed"], 2);
    Json ashore = s.Run(start, "0 right\n200\n", 260);
    EXPECT_EQ(*ashore["ship"]["onBoard"], 0);
    EXPECT_EQ(*ashore["moveSpeed"], 1);
    EXPECT_EQ(*ashore["ship"]["x"], (40 + 20) * 8);  // left on the last sea cell
    EXPECT_EQ(*ashore["ship"]["y"], 520);
    EXPECT_GT(*ashore["scrollX"], (41 + 20) * 8 - 80);

    // Sailing into the bridge puts the party on it; the sea beyond blocks.
    std::string sailing = "map 0\nscroll " + std::to_string((25 + 20) * 8 - 80) + " " +
                          std::to_string((45 + 15) * 8 - 56) + "\nface 1\nship 0 0\nboard ship\n" + kHero;
    Json bridge = s.Run(sailing, "0 right\n200\n", 220);
    EXPECT_EQ(*bridge["ship"]["onBoard"], 0);
    EXPECT_EQ(*bridge["ship"]["x"], (29 + 20) * 8);
    EXPECT_EQ(*bridge["scrollX"], (30 + 20) * 8 - 80);
    EXPECT_EQ(*bridge["map"]["overlayUnderHero"], 160);
}

TEST(FieldTravel, AirshipTakesOffLandsOnEmptyGrassOnlyAndWaitsForAStep) {
    Scenario s;
    TestMap world = World();
    world.FillTiles(60, 0, 70, 127, 8);
    world.Over(WorldColumn(400), WorldRow(400), 72);  // a tree on grass
    s.WriteMap("0000.dat", world);
    // Walking onto the parked airship boards it and takes off.
    Json up = s.Run("map 0\nscroll 240 464\nface 1\nairship 328 520\n" + std::string(kHero), "0 right\n8\n", 40);
    EXPECT_EQ(*up["airship"]["onBoard"], 1);
    EXPECT_EQ(*up["moveSpeed"], 4);
    EXPECT_EQ(*up["walkThreshold"], 2);
    EXPECT_EQ(*up["ModeFlags"]["transitionState"], 0);

    auto flying = [](int sx, int sy) {
        // Appended piece by piece: GCC 12 warns falsely (array-bounds) on this chain of
        // temporaries when gtest comes in precompiled.
        std::string start = "map 0\nscroll ";
        start += std::to_string(sx) + " " + std::to_string(sy);
        start += "\nairship 0 0\nboard airship\n";
        start += kHero;
        return start;
    };
    int seaX = (65 + 20) * 8 - 80;
    Json sea = s.Run(flying(seaX, 400), "0 z\n1\n", 40);
    EXPECT_EQ(*sea["airship"]["onBoard"], 1);
    Json tree = s.Run(flying(400, 400), "0 z\n1\n", 40);
    EXPECT_EQ(*tree["airship"]["onBoard"], 1);

    Json landed = s.Run(flying(480, 400), "0 z\n1\n", 80);
    EXPECT_EQ(*landed["airship"]["onBoard"], 0);
    EXPECT_EQ(*landed["airship"]["x"], 480 + 80);
    EXPECT_EQ(*landed["airship"]["y"], 400 + 56);
    EXPECT_EQ(*landed["walkThreshold"], 30);
    EXPECT_EQ(*landed["landingLock"], 1);  // standing on it does not board again
    EXPECT_EQ(*landed["ModeFlags"]["transitionState"], 0);
    Json again = s.Run(flying(480, 400), "0 z\n1\n40 right\n48\n60 left\n68\n", 100);
    EXPECT_EQ(*again["airship"]["onBoard"], 1);
}

TEST(FieldTravel, ShrineTunnelLeadsFromTheFirstShrineToTheSecondAndBack) {
    Scenario s;
    s.WriteMap("0000.dat", World());
    s.WriteMap("0030.dat", TestMap(20, 46, 37));
    // Off the bottom of "祠１" comes out at "祠２"'s world position.
    Json down = s.Run("map 4\nscroll 0 296\nface 3\n" + std::string(kHero), "0 down\n16\n", 160);
    EXPECT_EQ(*down["mapNumber"], 0);
    EXPECT_EQ(*down["scrollX"], 408);
    EXPECT_EQ(*down["scrollY"], 272);
    // Off the top of "祠２" comes out at "祠１"'s.
    Json up = s.Run("map 6\nscroll 0 -56\nface 2\n" + std::string(kHero), "0 up\n8\n", 160);
    EXPECT_EQ(*up["mapNumber"], 0);
    EXPECT_EQ(*up["scrollY"], 248);
}
