// The application shell: generator, pacing, play time, dispatcher, options.
#include <gtest/gtest.h>

#include "shell/app.h"
#include "shell/dispatch.h"
#include "core/game_state.h"
#include "core/rng.h"
#include "battle/battle_screen.h"
#include "battle/battle_steps.h"
#include "platform/platform.h"
#include "ui/conversation.h"
#include "ui/field_menu.h"
#include "ui/field_messages.h"
#include "world/field_events.h"
#include "world/transition.h"

TEST(Rng, FirstValuesMatchTheClassicGenerator) {
    ResetRandForTests();
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int v : expected) EXPECT_EQ(Rand(), v);
}

TEST(Rng, PercentChanceBounds) {
    ResetRandForTests();
    int hits0 = 0, hits50 = 0;
    for (int i = 0; i < 10000; ++i) hits0 += percentChance(0);
    for (int i = 0; i < 10000; ++i) hits50 += percentChance(50);
    // 0 still succeeds one time in a hundred; 50 succeeds 51 in a hundred.
    EXPECT_NEAR(hits0, 100, 40);
    EXPECT_NEAR(hits50, 5100, 200);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(percentChance(100));
}

// The sleep is the frame length minus the time already spent, floored at 0. For example, 96 - 30
// gives 66, and spending 96 or 120 gives 0.
TEST(Pacing, SleepsTheRestOfTheFrame) {
    EXPECT_EQ(PacingSleepMs(96, 30), 66);
    EXPECT_EQ(PacingSleepMs(96, 96), 0);
    EXPECT_EQ(PacingSleepMs(96, 120), 0);
    EXPECT_EQ(PacingSleepMs(16, 0), 16);
}

// 3:59:59 plus one second carries through to 4:00:00. At 9999:59:59 hours and minutes stop, and
// seconds keep cycling: two ticks from 59 leave 1.
TEST(PlayTime, RollsOverAndClampsAt9999Hours59Minutes) {
    InitGameState();
    gs.playSeconds = 59;
    gs.playMinutes = 59;
    gs.playHours = 3;
    PlayTimeTick();
    EXPECT_EQ(gs.playHours, 4);
    EXPECT_EQ(gs.playMinutes, 0);
    EXPECT_EQ(gs.playSeconds, 0);

    gs.playHours = 9999;
    gs.playMinutes = 59;
    gs.playSeconds = 59;
    PlayTimeTick();
    EXPECT_EQ(gs.playHours, 9999);
    EXPECT_EQ(gs.playMinutes, 59);
    PlayTimeTick();  // seconds keep cycling
    EXPECT_EQ(gs.playSeconds, 1);
    EXPECT_EQ(gs.playHours, 9999);
}

TEST(FrameTimes, RingIndexStaysInRangeWhenTheFrameCountWraps) {
    InitGameState();
    // The counter is stepped through unsigned arithmetic so it passes from the largest int to
    // negative without signed overflow. The ring index must stay in 0 to kFrameRing - 1
    // throughout.
    gs.frameCount = 2147483647;  // about to wrap negative
    for (int i = 0; i < 200; ++i) {
        gs.frameCount = static_cast<int>(static_cast<unsigned>(gs.frameCount) + 1u);
        // The readings are 16 ms apart, so once the ring fills the average must be 16.
        RecordFrameTime(i * 16);
        ASSERT_GE(gs.frameRingIndex, 0);
        ASSERT_LT(gs.frameRingIndex, kFrameRing);
    }
    EXPECT_EQ(gs.averageFrameMs, 16);
}

// The millisecond clock is an int and wraps negative after 24.8 days of
// running (the fuzzers' virtual clock got there): time spans across the wrap
// stay right, with no signed overflow.
TEST(FrameTimes, ClockReadingsAcrossTheWrapGiveTheirTrueSpan) {
    const struct {
        int earlier, later, span;
    } cases[] = {{0, 16, 16},
                 {2147483632, -2147483647 - 1, 16},
                 {2147483647, -2147483647 - 1, 1},
                 {-2147483616, -2147483600, 16},
                 {-1, 0, 1},
                 {-2147483647 - 1, 2147483647, -1}};
    for (const auto& c : cases) EXPECT_EQ(MsBetween(c.earlier, c.later), c.span) << c.earlier << " to " << c.later;

    InitGameState();
    // Readings start five frames before the largest int, so the wrap falls inside the run. Twice
    // kFrameRing readings overwrite the whole ring, so every stored span must be 16.
    unsigned now = 2147483647u - 5 * 16;
    for (int i = 0; i < 2 * kFrameRing; ++i, now += 16u) RecordFrameTime(static_cast<int>(now));
    EXPECT_EQ(gs.averageFrameMs, 16);
    for (int t : gs.frameTimes) EXPECT_EQ(t, 16);
}

namespace {
// Turns tracing on for one DispatchFrame, copies the name of each step it ran in order, then turns
// tracing off so later frames record nothing.
std::vector<std::string> TraceOfOneFrame() {
    SetDispatchTrace(true);
    DispatchFrame();
    std::vector<std::string> out;
    for (int i = 0; i < DispatchTraceCount(); ++i) out.push_back(DispatchTraceAt(i));
    SetDispatchTrace(false);
    return out;
}
}  // namespace

TEST(Dispatcher, FullScreenModesWinInPriorityOrder) {
    struct Case {
        // A pointer to a GameState member lets one loop set and clear any of the five mode flags.
        int GameState::*flag;
        const char* step;
    } cases[] = {{&GameState::titleState, "title"},   {&GameState::cgEventState, "scene"},
                 {&GameState::endingState, "ending"}, {&GameState::saveState, "save"},
                 {&GameState::loadState, "load"}};
    // Setting every flag from the lowest priority up, the newest one set
    // must not win until the ones above it are cleared.
    InitGameState();
    // With all five set, each frame must run only the first flag still set in the list. Clearing
    // that flag hands the next frame to the one after it: title, scene, ending, save, then load.
    for (const Case& c : cases) gs.*(c.flag) = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(TraceOfOneFrame(), std::vector<std::string>{c.step});
        gs.*(c.flag) = 0;
    }
}

TEST(Dispatcher, FieldFrameOrder) {
    InitGameState();
    gs.menuState = MenuStep::Commands;
    gs.conversationState = ConversationStep::Talk;
    gs.FieldMessageState = FieldMessageStep::HolyWaterOut;
    gs.SearchState = SearchStep::Found;
    gs.subSequenceState = DamageFlashStep::Poison;
    // Every field step runs once, in this fixed order, with the open menu, conversation, message,
    // search and damage flash each adding their own entry.
    std::vector<std::string> expected = {"colour", "encounter", "floors", "exits", "spots", "board", "step",
                                         "menu", "conversation", "message", "search", "field-draw",
                                         "subsequence"};
    EXPECT_EQ(TraceOfOneFrame(), expected);

    // A running transition drops every field step except the colour, the drawing and the
    // transition itself.
    gs.transitionState = TransitionStep::MapChange;  // a running transition skips the field logic
    gs.subSequenceState = DamageFlashStep::Idle;
    expected = {"colour", "field-draw", "transition"};
    EXPECT_EQ(TraceOfOneFrame(), expected);
}

TEST(Dispatcher, BattleFrame) {
    InitGameState();
    gs.battleStep = BattleStep::SetUp;
    std::vector<std::string> expected = {"colour", "battle", "battle-draw"};
    EXPECT_EQ(TraceOfOneFrame(), expected);
    // An opening transition likewise replaces the battle logic, leaving only its drawing before
    // the transition.
    gs.transitionState = TransitionStep::BattleOpening;
    expected = {"colour", "battle-draw", "transition"};
    EXPECT_EQ(TraceOfOneFrame(), expected);
}
