// The story played through the dispatcher on the built maps: the ways back
// to the hideout, a new game's welcome and the optional boss.
#include <gtest/gtest.h>

#include <string>

#include "shell/dispatch.h"
#include "ui/field_messages.h"
#include "data/enemies.h"
#include "data/roster.h"
#include "front/ending.h"
#include "front/scene_player.h"
#include "support/frame.h"
#include "support/front_env.h"
#include "ui/conversation.h"
#include "core/dialogue_paging.h"
#include "story/story_talk.h"
#include "ui/windows.h"
#include "world/map_loader.h"
#include "world/story_flags.h"
#include "story/story_rules.h"
#include "world/transition.h"

namespace {

// The press is set before the frame and cleared after it, so it lasts exactly one dispatcher
// frame.
void Frame(const Press& p = Press{}) {
    SetInput(p);
    DispatchFrame();
    ClearFrameInput();
}

// Checks the condition before each frame, with no press held. After limit frames it checks once
// more, so false means the condition never held within limit frames.
template <class Done>
bool RunUntil(Done done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

// Looks the map up by name; a name that is not found fails the assertion before LoadMap runs.
void Enter(const char* map) {
    gs.mapNumber = FindMapByName(map);
    ASSERT_GE(gs.mapNumber, 0) << map;
    LoadMap();
}

// Every test calls this first. The expected lines embed the name アレル set here for slot 0.
void Story() {
    FrontFresh();
    gs.TextColour = gs.ColorWhite;
    SetName(0, "アレル");
}

// The lines of the message page as it is drawn now, up to its end.
std::string PageText() {
    std::string text;
    for (int k = 0; k < 7; ++k) {
        const char* line = gs.DialogueLines[gs.LineIndex + k];
        if (!line || std::string(line) == "C" || std::string(line) == "END") break;
        text += line;
    }
    return text;
}

}  // namespace

TEST(HideoutReturn, TheFirstFadedFrameAlreadyShowsTheWelcomeBack) {
    Story();
    Enter("南の洞窟");
    gs.LineIndex = FindDialogue(2);  // where マリサ's answer left the page
    gs.battleEnemyIndex = FindEnemyByName("女戦士マリサ");
    BossAftermath();
    // Two decide presses page past the aftermath before the fade home starts.
    Frame({.decide = true});
    Frame({.decide = true});
    ASSERT_TRUE(RunUntil([] { return gs.transitionState == TransitionStep::StoryFadeIn; }));
    // From the next frame on the fade-in draws the conversation's page.
    EXPECT_EQ(gs.conversationState, ConversationStep::Scripted);
    EXPECT_EQ(gs.LineIndex, FindDialogue(43));
    EXPECT_EQ(PageText(), "[ルイーダ]「おかえり！新しい子を連れてきたのね」"
                          "「その子はアジトで休ませておくわ。連れて行きたい時は、私に声をかけてちょうだい」");
    // Keeps the page the fade showed. The talk that follows the fade must not move LineIndex, or
    // the welcome would be paged past or shown twice.
    const int faded = gs.LineIndex;
    ASSERT_TRUE(RunUntil([] { return gs.transitionState == 0 && gs.conversationState == ConversationStep::Talk; }));
    EXPECT_EQ(gs.LineIndex, faded);
}

TEST(HideoutReturn, ANewGameIsWelcomedAsOneAndOnlyANextCycleAsAReturn) {
    // As the name entry starts a game.
    Story();
    // Without StartNextCycle the hideout greets a first game. The same call after StartNextCycle
    // below must greet a return instead.
    ReturnToHideout(10);
    Frame();
    ASSERT_EQ(gs.conversationState, ConversationStep::Talk);
    EXPECT_EQ(PageText().find("また新しい旅の始まり"), std::string::npos) << PageText();
    EXPECT_NE(PageText().find("ここは冒険者のアジト"), std::string::npos) << PageText();

    // As the ending's "は　い" starts the next one.
    Story();
    StartNextCycle();
    ReturnToHideout(10);
    Frame();
    ASSERT_EQ(gs.conversationState, ConversationStep::Talk);
    EXPECT_NE(PageText().find("また新しい旅の始まり"), std::string::npos) << PageText();
}

TEST(HideoutReturn, TheWayHomeIsWordedByHowItWasEntered) {
    struct Case {
        const char* what;
        void (*enter)();
        const char* line;
        int kind;
    } cases[] = {
        {"a heroine won after an inn night without a scene",
         [] {
             gs.sceneNumber = -1;
             gs.battleEnemyIndex = FindEnemyByName("女戦士マリサ");
             BossAftermath();
         },
         "アレルは女戦士マリサをアジトに持ち帰った！", 0},
        {"ルドマン beaten",
         [] {
             gs.battleEnemyIndex = FindEnemyByName("大富豪ルドマン");
             BossAftermath();
         },
         "アレルは仲間達をアジトに連れ帰った！", 5},
        {"the prison's hidden way, a boss's name still about",
         [] {
             Enter("ルドマン城Ｂ１");
             gs.battleEnemyIndex = FindEnemyByName("大富豪ルドマン");
             gs.speakerSlot = 1;
             ApplyEndOfTalkRules();
         },
         "アレルは一旦アジトに戻った。", 0},
    };
    // Each case enters the story its own way, then presses decide once to reach the field message.
    for (const Case& c : cases) {
        Story();
        Enter("南の洞窟");
        c.enter();
        Frame({.decide = true});
        ClearDrawScreen();
        // Builds the expected frame by hand from a message window and the line. A hash mismatch
        // then means DrawFieldMessage drew any pixel differently.
        MessageWindow(352, 80, 480, 116, 0);
        DrawString(kMessageTextX, kMessageTextY, c.line, gs.TextColour);
        const uint64_t want = FrameHash();
        ClearDrawScreen();
        DrawFieldMessage();
        EXPECT_EQ(FrameHash(), want) << c.what;
        // A second decide closes the message. The fade home must already be running, with the kind
        // the case names.
        Frame({.decide = true});
        EXPECT_EQ(gs.transitionState, TransitionStep::StoryFadeOut) << c.what;  // the fade home has begun
        EXPECT_EQ(gs.transitionKind, c.kind) << c.what;
    }
}

TEST(OptionalBoss, BeatingTheGeneralKeepsTheEndingForTheFinalEvent) {
    Story();
    Enter("ケツの穴Ｂ３Ｆ");
    // Beating the optional boss must leave kFlagFinalEvent at 0. Reloading the map must keep him
    // hidden in slot 0.
    BossAftermathFor("悪魔将軍");
    EXPECT_EQ(gs.eventFlags[kFlagFinalEvent], 0);
    LoadMap();
    EXPECT_EQ(gs.people[0].visible, 0);  // he stays beaten

    // A night at the inn with マーニャ's first night still to come.
    Enter("クエール村");
    // Makes row 3 the only one along, alive, with her night flag set. Entering InnNight should
    // then play her scene (10).
    gs.party[3].joined = 1;
    gs.party[3].hp = 10;
    gs.partyMode = 2;
    gs.companionRow = 3;
    gs.eventFlags[kFlagManyaNight] = 1;
    gs.transitionState = TransitionStep::InnNight;
    ASSERT_TRUE(RunUntil([] { return gs.cgEventState == SceneStep::Play; }));
    EXPECT_EQ(gs.sceneNumber, 10);
    // Ends the scene with the end press. The ending must not start either when the scene ends or
    // when the fade back to the village ends.
    Frame({.end = true});
    ASSERT_TRUE(RunUntil([] { return gs.cgEventState == 0; }));
    EXPECT_EQ(gs.endingState, 0);
    ASSERT_TRUE(RunUntil([] { return gs.transitionState == 0; }));
    EXPECT_EQ(gs.endingState, 0);
    EXPECT_TRUE(OnMap("クエール村"));
}
