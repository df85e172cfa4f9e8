// The story rules of the field: people by the flags, boss aftermaths and the
// night at the inn.
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "front/new_game.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "support/headless.h"
#include "support/scenario.h"
#include "ui/conversation.h"
#include "ui/field_messages.h"
#include "world/map_loader.h"
#include "world/story_flags.h"
#include "story/story_rules.h"
#include "world/transition.h"
#include "world/treasure_state.h"

namespace {

// Scenario line giving row 0, the hero, 50 of 50 hp; it is kept as a string so each start script
// can append it.
const char kHero[] = "hp 0 50 50\n";

// Every test that drives the game's functions directly begins here: a fresh headless store, a new
// game and reset treasure boxes, then the hero at 50 of 50 hp so each test starts with a living
// leader.
void Fresh() {
    FreshHeadlessStore();
    ResetNewGame();
    InitTreasureStates();
    gs.party[0].hp = gs.party[0].maxHp = 50;
}

}  // namespace

TEST(PeopleRules, HideoutShowsHeroinesStandingLyingOrNotAtAll) {
    Scenario s;
    TestMap hideout(10, 10, 32);
    hideout.Over(5, 8, 99);  // where a rule for a wider hideout would write out of place
    s.WriteMap("0011.dat", hideout);
    // Start script: map 2 at scroll (-40, 8), the hero, four heroine rows in the states their
    // trailing comments name, and the blessed flag set.
    std::string start = std::string("map 2\nscroll -40 8\n") + kHero +
                        "joined 1 1\nhp 1 30 30\n"  // home and well: standing
                        "joined 2 1\nhp 2 0 30\n"   // home and down: lying
                        "companion 3\nhp 3 30 30\n"  // travelling: neither
                        "joined 5 1\nhp 5 30 30\nflag " + std::to_string(kFlagLuidaBlessed) + " 1\n";
    // Runs the script and returns the resulting state as Json, with the people list, the map and
    // the other fields read below.
    Json j = s.Run(start, "", 2);
    const Json& p = j["people"];
    // The hideout holds 20 people; heroine row n appears standing at index n + 2 and lying at
    // index n + 11, so row 1 uses 3 and 12 and row 2 uses 4 and 13.
    ASSERT_EQ(p.size(), 20);
    // Row 1 is home and well, so only its standing figure shows; row 2 is down, so only its lying
    // one does.
    EXPECT_EQ(*p[3]["visible"], 1);
    EXPECT_EQ(*p[12]["visible"], 0);
    EXPECT_EQ(*p[4]["visible"], 0);
    EXPECT_EQ(*p[13]["visible"], 1);
    // Row 3 travels as the companion, so neither of its figures appears at the hideout.
    EXPECT_EQ(*p[5]["visible"], 0);
    EXPECT_EQ(*p[14]["visible"], 0);
    EXPECT_EQ(*p[6]["visible"], 0);  // heroine 4 has not joined
    EXPECT_EQ(*p[15]["visible"], 0);
    // In this setup the first two people carry dialogues 8 and 9.
    EXPECT_EQ(*p[0]["dialogueNumber"], 8);
    EXPECT_EQ(*p[1]["dialogueNumber"], 9);
    // The rule's cell (25, 6) lies outside this 10-wide map: nothing changes.
    EXPECT_EQ(*j["map"]["overlayUnderHero"], 99);
}

// With the dinner flag set and a companion along, starting on map 24 at scroll (80, 200) ends with
// the hero alone on map 25 at (-56, 24), facing 3, the companion row cleared to -1 and music 8.
TEST(PeopleRules, RudomanCastleSendsTheHeroAloneToItsBasement) {
    Scenario s;
    // Both maps are written so the scenario can load the castle and the basement it leads to.
    s.WriteMap("0110.dat", TestMap(30, 30, 33));
    s.WriteMap("0111.dat", TestMap(20, 20, 51));
    Json j = s.Run(std::string("map 24\nscroll 80 200\ncompanion 2\nhp 2 30 30\nflag " + std::to_string(kFlagDinner) + " 1\n") + kHero, "", 2);
    EXPECT_EQ(*j["mapNumber"], 25);
    EXPECT_EQ(*j["scrollX"], -56);
    EXPECT_EQ(*j["scrollY"], 24);
    EXPECT_EQ(*j["partyMode"], 1);
    EXPECT_EQ(*j["companionRow"], -1);
    EXPECT_EQ(*j["party"][0]["facing"], 3);
    ASSERT_EQ(j["people"].size(), 2);           // the basement's own people
    EXPECT_EQ(*j["people"][0]["dialogueNumber"], 0);
    EXPECT_EQ(*j["SoundBank"]["currentMusic"], 8);
}

TEST(PeopleRules, FieldEntrancesAppearOnlyInsideTheLoadedMap) {
    Fresh();
    Scenario s;
    s.WriteMap("0000.dat", TestMap(128, 128, 1, 3));
    SetDataDir(s.dir);
    // With the false king beaten, loading the 128-wide field writes entrance tile 133 into the
    // overlay; the reads at columns 2 and 130 of row 35 both return it, while row 43 stays 0.
    gs.eventFlags[kFlagFalseKingFell] = 1;
    gs.mapNumber = 0;
    LoadMap();
    EXPECT_EQ(CellAtCell(kLayerOverlay, 2, 35), 133);
    EXPECT_EQ(CellAtCell(kLayerOverlay, 130, 35), 133);
    EXPECT_EQ(CellAtCell(kLayerOverlay, 2, 43), 0);
}

// The calls run in order on one shared state, so each check also depends on what the earlier
// aftermaths left behind.
TEST(BossAftermath, BossesChangeTheStoryAndRandomEnemiesNothing) {
    Fresh();
    gs.mapNumber = 3;  // "南の洞窟"
    // Person 0 is prepared for the henchman and false king aftermaths, which later hide it and
    // change its dialogue.
    gs.people[0] = {1, 3, {0, 0}, 10, 10, 40, 0, 0, 0, 0};
    gs.people[1].visible = 255;
    // A plain enemy name leaves every event flag at 0 and starts no field message.
    BossAftermathFor("スライム");
    for (int f : gs.eventFlags) EXPECT_EQ(f, 0);
    EXPECT_EQ(gs.FieldMessageState, 0);

    // マリサ's aftermath sets her night flag and the won flag, joins party row 1 and moves the field
    // message to Captured.
    BossAftermathFor("女戦士マリサ");
    EXPECT_EQ(gs.eventFlags[kFlagMarisaNight], 1);
    EXPECT_EQ(gs.eventFlags[kFlagHeroinesWon], 1);
    EXPECT_EQ(gs.party[1].joined, 1);
    EXPECT_EQ(gs.FieldMessageState, FieldMessageStep::Captured);

    BossAftermathFor("カンダタ子分");
    EXPECT_EQ(gs.eventFlags[kFlagHenchmanBeaten], 1);
    EXPECT_EQ(gs.people[0].visible, 0);

    // Row 2 is down and poisoned; ルドマン's aftermath restores it to its 40 max hp, clears the poison
    // and switches the message to FriendsFreed.
    gs.party[2].hp = 0;
    gs.party[2].maxHp = 40;
    gs.party[2].poisoned = 1;
    BossAftermathFor("大富豪ルドマン");
    EXPECT_EQ(gs.party[2].hp, 40);
    EXPECT_EQ(gs.party[2].poisoned, 0);
    EXPECT_EQ(gs.eventFlags[kFlagRudomanBeaten], 1);
    EXPECT_EQ(gs.FieldMessageState, FieldMessageStep::FriendsFreed);

    // Both treasure boxes of map 49 are emptied first, so the princess's aftermath can be seen
    // making them available again while row 7 joins.
    gs.treasureStates[49][0].available = 0;
    gs.treasureStates[49][1].available = 0;
    BossAftermathFor("アリーナ姫");
    EXPECT_EQ(gs.party[7].joined, 1);
    EXPECT_EQ(gs.treasureStates[49][0].available, 1);
    EXPECT_EQ(gs.treasureStates[49][1].available, 1);

    // The message step is put back to Idle; the false king's aftermath then starts a conversation
    // and moves person 0 to dialogue 2.
    gs.FieldMessageState = FieldMessageStep::Idle;
    BossAftermathFor("偽の王");
    EXPECT_EQ(gs.conversationState, ConversationStep::Start);
    EXPECT_EQ(gs.people[0].dialogueNumber, 2);

    // Row 8 already has joined = 2; the aftermath sets the joined flag but leaves that value as it
    // is, and the enemy's shown name is the short one.
    gs.party[8].joined = 2;
    BossAftermathFor("スーパーデスピサコ");
    EXPECT_EQ(gs.party[8].joined, 2);  // a wife stays a wife
    EXPECT_EQ(gs.eventFlags[kFlagPisakoJoined], 1);
    EXPECT_STREQ(EnemyDisplayName("スーパーデスピサコ"), "ピサコ");
}

// Each case starts from Fresh on map 1, runs its setUp, then steps the inn night until it reaches
// NightFadeIn; scene -1 means no scene, and any other scene also sets cgEventState to 1.
TEST(NightRule, SceneChoice) {
    struct Case {
        const char* what;
        void (*setUp)();
        int scene;
    } cases[] = {
        {"first night at the oasis", [] { gs.mapNumber = FindMapByName("オアシスの村"); }, 21},
        {"oasis again", [] {
             gs.mapNumber = FindMapByName("オアシスの村");
             gs.eventFlags[kFlagOasis] = kOasisNight;
         }, -1},
        {"companion with a pending night", [] {
             // A living companion in row 3 with her night pending gets scene 10; the next case
             // differs only in hp 0 and gets none.
             gs.partyMode = 2, gs.companionRow = 3, gs.party[3].hp = 10;
             gs.eventFlags[kFlagManyaNight] = 1;
         }, 10},
        {"pending night but the companion is down", [] {
             gs.partyMode = 2, gs.companionRow = 3, gs.party[3].hp = 0;
             gs.eventFlags[kFlagManyaNight] = 1;
         }, -1},
        {"alone with pending flags", [] { gs.eventFlags[kFlagMarisaNight] = 1; }, -1},
        {"married, the wife travelling", [] {
             // The wife is row 5 with joined = 2, travelling as the companion; her night gives
             // scene 26 until its married-night flag is set.
             gs.married = 1, gs.partyMode = 2, gs.companionRow = 5, gs.party[5].hp = 10, gs.party[5].joined = 2;
         }, 26},
        {"married, the wife's night already seen", [] {
             gs.married = 1, gs.partyMode = 2, gs.companionRow = 5, gs.party[5].hp = 10, gs.party[5].joined = 2;
             gs.eventFlags[MarriedNightFlag(5)] = 1;
         }, -1},
        {"married, another heroine travelling", [] {
             // Here the companion, row 8, has only joined = 1 while the wife, row 2, stays at
             // home; even with row 8's night flag pending, no scene plays.
             gs.married = 1, gs.partyMode = 2, gs.companionRow = 8, gs.party[8].hp = 10, gs.party[8].joined = 1;
             gs.party[2].joined = 2, gs.party[2].hp = 10;
             gs.eventFlags[kFlagPisakoNight] = 1;
         }, -1},
        {"married, alone", [] {
             gs.married = 1, gs.party[5].joined = 2, gs.party[5].hp = 10;
         }, -1},
    };
    for (const Case& c : cases) {
        Fresh();
        // Map 1 is set before setUp, so cases that need a named place override it.
        gs.mapNumber = 1;
        c.setUp();
        gs.transitionState = TransitionStep::InnNight;
        // At most 61 steps; the loop stops as soon as NightFadeIn is reached, and the check below
        // reports any case that never gets there.
        for (int i = 0; i < 61 && gs.transitionState != TransitionStep::NightFadeIn; ++i) RunTransition();
        EXPECT_EQ(gs.transitionState, TransitionStep::NightFadeIn) << c.what;
        EXPECT_EQ(gs.sceneNumber, c.scene) << c.what;
        EXPECT_EQ(gs.cgEventState, c.scene == -1 ? 0 : 1) << c.what;
    }
    // A chosen scene plays once: its flag changes.
    Fresh();
    // The scene 26 setup again, now run for all 61 steps; the wife's married-night flag ends at 1,
    // which is the state the "already seen" case starts from.
    gs.married = 1, gs.partyMode = 2, gs.companionRow = 5, gs.party[5].hp = 10, gs.party[5].joined = 2;
    gs.transitionState = TransitionStep::InnNight;
    for (int i = 0; i < 61; ++i) RunTransition();
    EXPECT_EQ(gs.eventFlags[MarriedNightFlag(5)], 1);
}

TEST(SceneSpots, TheDesertSpotStartsItsSceneOnce) {
    Fresh();
    gs.mapNumber = FindMapByName("サハラの街");
    // In サハラの街, with the airship available and row 5 as companion, standing at scroll (-48, 24)
    // starts story scene 25 and moves row5Stage to 1.
    gs.airship.available = 1;
    gs.partyMode = 2;
    gs.companionRow = 5;
    gs.scrollX = -48;
    gs.scrollY = 24;
    CheckSceneSpots();
    EXPECT_EQ(gs.transitionState, TransitionStep::StoryFade);
    EXPECT_EQ(gs.transitionKind, TransitionKind::StoryScene);
    EXPECT_EQ(gs.sceneNumber, 25);
    EXPECT_EQ(gs.row5Stage, 1);
    // With the transition back to Idle and row5Stage now 1, a second check on the same spot starts
    // nothing.
    gs.transitionState = TransitionStep::Idle;
    CheckSceneSpots();
    EXPECT_EQ(gs.transitionState, 0);
}
