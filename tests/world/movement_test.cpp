// Talking across counters, the warp and the battle lead-in, in process.
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "core/input.h"
#include "front/new_game.h"
#include "shell/dispatch.h"
#include "battle/battle_steps.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "support/headless.h"
#include "support/scenario.h"
#include "ui/field_menu.h"
#include "world/field_events.h"
#include "world/map_loader.h"
#include "world/movement.h"
#include "world/transition.h"
#include "world/treasure_state.h"

namespace {

// Treasure tables are not reset here, so the search test calls InitTreasureStates itself before
// editing a slot.
void Fresh(const Scenario& s) {
    FreshHeadlessStore();
    ResetNewGame();
    SetDataDir(s.dir);
    gs.party[0].x = kHeroX;
    gs.party[0].y = kHeroY;
}

// A person standing `cells` above the hero, who faces up.
void PersonAbove(int cells, int spriteBase) {
    // The person's position is the hero's map position (scroll plus kHeroX, kHeroY) less 8 units
    // per cell, so the count of cells between them is exact.
    gs.people[0] = {1, 3, {0, 0}, gs.scrollX + kHeroX, gs.scrollY + kHeroY - 8 * cells, spriteBase, 0, 0, 0, 0};
    // 255 in slot 1 follows the last person, as in the loaded sets, so slot 0 is the only one
    // found.
    gs.people[1].visible = 255;
    gs.party[0].facing = 2;
}

}  // namespace

TEST(Talking, AcrossACounterTwoCellsAwayButNeverThree) {
    Scenario s;
    TestMap inn(20, 20, 32);
    // At scroll (0, 0) the hero stands on column 10, row 7, so a person one cell up is on row 6
    // and two cells up on row 5, both counter cells; three cells up is row 4, past the counter.
    inn.Over(10, 6, 139);  // counter above the hero at scroll (0, 0)
    inn.Over(10, 5, 139);
    s.WriteMap("0030.dat", inn);
    Fresh(s);
    gs.mapNumber = 4;
    LoadMap();
    gs.scrollX = gs.scrollY = 0;
    PersonAbove(1, 32);
    EXPECT_TRUE(FindTalkPartner());
    EXPECT_EQ(gs.people[0].facing, 3);  // turns to the hero
    PersonAbove(2, 32);
    EXPECT_TRUE(FindTalkPartner());
    PersonAbove(3, 32);
    EXPECT_FALSE(FindTalkPartner());
    PersonAbove(1, 96);
    // PersonAbove starts at 3, the facing the first talk expects after turning, so 0 shows whether
    // this talk turns the figure.
    gs.people[0].facing = 0;
    EXPECT_TRUE(FindTalkPartner());
    EXPECT_EQ(gs.people[0].facing, 0);  // a figure drawn as one picture keeps its facing
}

TEST(Transitions, WarpParksTheVehiclesAtTheTownAndClosesTheMenu) {
    Scenario s;
    s.WriteMap("0000.dat", TestMap(128, 128, 1, 3));
    Fresh(s);
    gs.mapNumber = 0;
    LoadMap();
    gs.menuState = MenuStep::Commands;
    gs.WarpDestination = 8;  // "オルドの街"
    gs.transitionState = TransitionStep::Warp;
    gs.transitionKind = TransitionKind::WarpToTown;
    int frames = 0;
    // The 200-frame cap makes a stuck transition fail the count instead of hanging the test.
    while (gs.transitionState != TransitionStep::Idle && frames < 200) {
        RunTransition();
        ++frames;
    }
    // 121 frames in all, counted as one frame plus two stretches of sixty.
    EXPECT_EQ(frames, 1 + 60 + 60);
    EXPECT_EQ(gs.scrollX, 184);
    EXPECT_EQ(gs.scrollY, 440);
    EXPECT_EQ(gs.ship.x, 272);
    EXPECT_EQ(gs.airship.y, 488);
    EXPECT_EQ(gs.menuState, MenuStep::Closing);
    // The landing tests clear this lock before checking exits, so set here it holds back the exit
    // check on the arrival cell.
    EXPECT_EQ(gs.landingLock, 1);
}

TEST(Transitions, BattleLeadInLastsFiftyFramesThenStartsTheBattle) {
    Scenario s;
    Fresh(s);
    gs.transitionState = TransitionStep::BattleOpening;
    int frames = 0;
    while (gs.transitionState != TransitionStep::Idle && frames < 200) {
        RunTransitionFrame();
        ++frames;
        if (gs.transitionState != TransitionStep::Idle) {
            // battleStep must stay 0 on every lead-in frame; only the frame that returns to Idle
            // may start the battle.
            EXPECT_EQ(gs.battleStep, 0);
        }
    }
    // Fifty lead-in frames plus the starting one.
    EXPECT_EQ(frames, 1 + 20 + 30);
    EXPECT_EQ(gs.battleStep, BattleStep::SetUp);
    EXPECT_EQ(gs.FrameWait, 16);
}

TEST(Search, ASlotWithNeitherGoldNorAKnownItemFindsNothing) {
    Scenario s;
    TestMap cave(20, 20, 48);
    // Overlay 184 is a chest, one cell right of the hero's cell (10, 7) at scroll 0, the cell
    // facing 1 turns to.
    cave.Over(11, 7, 184);
    s.WriteMap("0130.dat", cave);
    Fresh(s);
    InitTreasureStates();
    gs.treasureStates[15][0].gold = 0;
    gs.treasureStates[15][0].item = "名もなき石";
    gs.mapNumber = 31;
    LoadMap();
    gs.scrollX = gs.scrollY = 0;
    gs.party[0].facing = 1;
    gs.buttonPressed[kDecideButton] = 1;  // one held decide press carries the search along
    FieldStep();
    EXPECT_EQ(gs.SearchState, SearchStep::Found);
    EXPECT_EQ(gs.foundItem, -1);
    RunSearch();
    EXPECT_EQ(gs.SearchState, SearchStep::OpenChest);
    RunSearch();
    EXPECT_EQ(gs.SearchState, SearchStep::FoundNothing);
    // Finding nothing leaves the chest's slot available.
    EXPECT_EQ(gs.treasureStates[15][0].available, 1);
}

TEST(Steps, TheRepellentCountersStopAtTheirLimit) {
    // Counted on every step, repellent or not: over a very long game they
    // must stop rather than overflow.
    Scenario s;
    s.WriteMap("0000.dat", TestMap(128, 128, 1, 3));
    Fresh(s);
    gs.mapNumber = 0;
    LoadMap();
    gs.scrollX = gs.scrollY = 80;
    gs.repelSteps = kStepCountLimit;
    // Starting one below the limit shows a counter still rises to the limit; the other two show
    // that a counter at the limit stays there.
    gs.floatSteps = kStepCountLimit - 1;
    gs.encounterSteps = kStepCountLimit;
    gs.dirX = kDirRight;
    FieldStep();
    EXPECT_GT(gs.stepCounter, 0) << "a step began";
    EXPECT_EQ(gs.repelSteps, kStepCountLimit);
    EXPECT_EQ(gs.floatSteps, kStepCountLimit);
    EXPECT_EQ(gs.encounterSteps, kStepCountLimit);
}
