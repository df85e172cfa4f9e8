// The field view: a pinned capture of a small map, the people's drawing
// edge, and the parked vehicles seen through the world map's margins.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/game_state.h"
#include "front/new_game.h"
#include "world/field_draw.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "support/frame.h"
#include "support/headless.h"
#include "support/scenario.h"
#include "world/map_loader.h"
#include "world/treasure_state.h"

namespace {

uint64_t Fnv(const uint8_t* data, size_t size, uint64_t h = 1469598103934665603ull) {
    for (size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    return h;
}

// The two sheets' embedded bytes: a pinned picture only holds for them.
uint64_t SheetsHash() {
    uint64_t h = 1469598103934665603ull;
    for (int id : {200, 201}) {
        const uint8_t* data = nullptr;
        size_t size = 0;
        if (FindResource("PNG", id, &data, &size)) h = Fnv(data, size, h);
    }
    return h;
}

void Fresh(const Scenario& s) {
    FreshHeadlessStore();
    SetStartupColours();
    LoadDivGraphToResource(200, "PNG", 256, 16, 16, 32, 32, gs.tileSheet200);
    LoadDivGraphToResource(201, "PNG", 256, 16, 16, 32, 32, gs.tileSheet201);
    ResetNewGame();
    InitTreasureStates();
    SetDataDir(s.dir);
    gs.party[0].x = 80;
    gs.party[0].y = 56;
    gs.party[0].hp = gs.party[0].maxHp = 50;
    gs.party[0].facing = 3;
    gs.party[0].spriteBase = 0;
}

// The pinned cave view and the tile sheets it was drawn with. When the art
// changes on purpose, look at the new frame and re-pin: replace this one line
// with the line the failing test prints (see support/frame.h).
constexpr PinnedFrame kCavePin{0xf329099edab51400ull, 0x070627f7ec48cca3ull};

std::string RepinAdvice(const PinnedFrame& now) {
    char line[160];
    std::snprintf(line, sizeof line, "constexpr PinnedFrame kCavePin{0x%016llxull, 0x%016llxull};",
                  static_cast<unsigned long long>(now.sheets), static_cast<unsigned long long>(now.frame));
    return std::string("If the new picture is right (TAMBERLO_TEST_CAPTURES=DIR keeps it as field-cave.png), "
                       "re-pin by replacing the kCavePin line in tests/world/field_view_test.cpp with:\n    ") +
           line;
}

void DrawField() {
    ClearDrawScreen();
    DrawFieldMap();
    DrawFieldSprites();
}

}  // namespace

TEST(FieldView, CaveViewIsPinned) {
    Scenario s;
    TestMap cave(16, 12, 48);
    for (int c = 0; c < 16; ++c) cave.Tile(c, 0, 56);
    cave.Over(12, 7, 184);
    cave.Over(9, 6, 186);
    cave.Over(12, 9, 150);
    cave.Over(6, 8, 16);
    s.WriteMap("0130.dat", cave);
    Fresh(s);
    gs.mapNumber = 31;  // "カンダタの洞窟": the outside shows the default fill
    LoadMap();
    gs.scrollX = 8;
    gs.scrollY = 4;  // half a cell: the view is drawn between cells mid-step
    gs.partyMode = 2;
    gs.companionRow = 1;
    gs.party[1] = gs.party[0];
    gs.party[1].spriteBase = 40;
    gs.party[1].x = 72;
    gs.party[1].facing = 1;
    gs.treasureStates[15][1].available = 0;  // the chest, taken: drawn open
    DrawField();
    KeepFrame("field-cave");
    const PinnedFrame now{SheetsHash(), FrameHash()};
    EXPECT_EQ(now.sheets, kCavePin.sheets) << "the tile sheets changed. " << RepinAdvice(now);
    EXPECT_EQ(now.frame, kCavePin.frame) << "the cave view changed. " << RepinAdvice(now);
}

TEST(FieldView, PeopleAreDrawnUpToTheScreenEdgeOnly) {
    Scenario s;
    s.WriteMap("0130.dat", TestMap(40, 20, 48));
    Fresh(s);
    gs.mapNumber = 31;
    LoadMap();
    gs.people[1].visible = 255;
    gs.people[0] = {1, 3, {0, 0}, 160, 32, 232, 0, 0, 0, 0};  // sx = (160 - 0) x 4 = 640
    DrawField();
    uint64_t withEdgePerson = FrameHash();
    gs.people[0].visible = 0;
    DrawField();
    EXPECT_NE(FrameHash(), withEdgePerson);  // picture at pixel 624 is drawn
    gs.people[0].visible = 1;
    gs.people[0].x = 161;  // sx = 644
    DrawField();
    uint64_t beyond = FrameHash();
    gs.people[0].visible = 0;
    DrawField();
    EXPECT_EQ(FrameHash(), beyond);
}

TEST(FieldView, ParkedAirshipIsSeenThroughTheWorldMargin) {
    Scenario s;
    s.WriteMap("0000.dat", TestMap(128, 128, 1, 3));
    Fresh(s);
    gs.mapNumber = 0;
    LoadMap();
    gs.party[0].spriteBase = -1000;  // keep the hero out of the picture
    gs.airship.available = 1;
    gs.airship.sprite = 128 + 6;
    gs.scrollX = 1024 + 100 - 120;
    gs.scrollY = 500 - 56;
    gs.airship.x = 100;  // in the left margin: also drawn 1024 units to the right
    gs.airship.y = 500;
    DrawField();
    uint64_t copy = FrameHash();
    KeepFrame("field-airship-copy");
    gs.airship.x = 1124;
    DrawField();
    EXPECT_EQ(FrameHash(), copy);
    gs.airship.available = 0;
    DrawField();
    EXPECT_NE(FrameHash(), copy);
}
