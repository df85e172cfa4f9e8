// Every entry of the transition sequencer with its variants, run to its end
// on the game's own maps: how long it takes, where the party ends up, what
// it starts next and which sounds it makes. A one-line change to a sequence
// fails the case that runs it. (TAMBERLO_PRINT_STORY_TABLES=1 prints what
// every case now does.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/audio.h"
#include "core/game_state.h"
#include "front/new_game.h"
#include "shell/dispatch.h"
#include "battle/battle_steps.h"
#include "front/scene_player.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "support/headless.h"
#include "ui/conversation.h"
#include "world/map_loader.h"
#include "world/map_table.h"
#include "world/story_flags.h"
#include "world/transition.h"
#include "world/treasure_state.h"

namespace {

// A fresh game on a place of the game's own maps.
void On(const char* map, int scrollX = 0, int scrollY = 0) {
    // Resets the store, colours and new game, then points the data directory at the game's own
    // maps so each case runs on real map data.
    FreshHeadlessStore();
    SetStartupColours();
    ResetNewGame();
    InitTreasureStates();
    SetDataDir(TAMBERLO_DATA_DIR);
    // The hero starts at 10 of 50 hp: Outcome reports hp only when it differs from 10, so an inn's
    // full heal shows as "hero hp 50".
    gs.party[0].hp = 10;
    gs.party[0].maxHp = 50;
    // The map is looked up by name and loaded only after the scroll is set.
    gs.mapNumber = FindMapByName(map);
    gs.scrollX = scrollX;
    gs.scrollY = scrollY;
    LoadMap();
    // Sound history is cleared so that "heard" lists only the effects played during the sequence;
    // Outcome skips entries below 0.
    gs.sound.lastEffect = kEffectAgain;
    for (int& e : gs.sound.recentEffects) e = -1;
}

// Puts the given row in the party as the travelling companion at 5 of 30 hp.
void Companion(int row) {
    gs.party[row].joined = 1;
    gs.party[row].hp = 5;
    gs.party[row].maxHp = 30;
    gs.partyMode = 2;
    gs.companionRow = row;
}

// Where the sequence left the game.
std::string Outcome(int frames, const int flagsBefore[kEventFlagCount]) {
    std::vector<std::string> out;
    // snprintf cuts the head part at 127 characters rather than writing past the buffer.
    char buf[128];
    std::snprintf(buf, sizeof buf, "%d frames; %s at (%d,%d)", frames, MapTable[gs.mapNumber].name, gs.scrollX,
                  gs.scrollY);
    out.push_back(buf);
    if (gs.party[0].hp != 10) out.push_back("hero hp " + std::to_string(gs.party[0].hp));
    if (gs.conversationState != ConversationStep::Idle)
        out.push_back("conversation " + std::to_string(gs.conversationState) + " dialogue " +
                      std::to_string(gs.scriptedDialogue));
    if (gs.cgEventState != SceneStep::Idle) out.push_back("scene " + std::to_string(gs.sceneNumber));
    if (gs.battleStep != BattleStep::Idle) out.push_back("battle step " + std::to_string(gs.battleStep));
    if (gs.menuState != 0) out.push_back("menu " + std::to_string(gs.menuState));
    out.push_back("music " + std::to_string(gs.sound.currentMusic));
    std::string heard = "heard";
    for (int e : gs.sound.recentEffects)
        if (e >= 0) {
            heard += ' ';
            heard += std::to_string(e);
        }
    out.push_back(heard);
    // Flags are compared with flagsBefore, so a flag that setup set and the sequence cleared
    // prints as "flag N=0".
    for (int f = 0; f < kEventFlagCount; ++f)
        if (gs.eventFlags[f] != flagsBefore[f])
            out.push_back("flag " + std::to_string(f) + "=" + std::to_string(gs.eventFlags[f]));
    std::string s;
    for (const std::string& p : out) {
        if (!s.empty()) s += "; ";
        s += p;
    }
    return s;
}

// entry and kind go straight to StartTransition; outcome is the exact Outcome string expected at
// the end.
struct Case {
    const char* what;
    std::function<void()> setup;  // the place and the situation
    int entry, kind;
    const char* outcome;
};

// Each outcome string is the whole expectation, so any change in frame count, place, music, effect
// or flag fails that case alone.
const Case kCases[] = {
    {"an inn night alone", [] { On("クエール村"); }, TransitionStep::InnNight, TransitionKind::Plain,
     "121 frames; クエール村 at (0,0); hero hp 50; music 4; heard"},
    {"the first oasis night", [] { On("オアシスの村"); }, TransitionStep::InnNight, TransitionKind::Plain,
     "121 frames; オアシスの村 at (0,0); hero hp 50; scene 21; music -1; heard; flag 35=1"},
    {"マリサ's inn night",
     [] {
         On("クエール村");
         Companion(1);
         // With row 1 travelling and her night pending, the inn plays scene 1, and the outcome
         // lists the flag the night cleared.
         gs.eventFlags[kFlagMarisaNight] = 1;
     },
     TransitionStep::InnNight, TransitionKind::Plain,
     "121 frames; クエール村 at (0,0); hero hp 50; scene 1; music -1; heard; flag 0=0"},
    {"the airship stone", [] { On("シド兄弟の家"); }, TransitionStep::AirshipStone, TransitionKind::Plain,
     "121 frames; シド兄弟の家 at (0,0); hero hp 50; music -1; heard"},
    {"a wing to オルドの街",
     [] {
         On("南の洞窟");
         // The wing's target town; the outcome shows the field position where the party lands,
         // with menu 100 open.
         gs.WarpDestination = FindMapByName("オルドの街");
     },
     TransitionStep::Warp, TransitionKind::WarpToTown,
     "121 frames; フィールド at (184,440); menu 100; music 3; heard 8"},
    {"the escape spell", [] { On("南の洞窟"); }, TransitionStep::Warp, TransitionKind::EscapeToWorld,
     "121 frames; フィールド at (216,208); menu 100; music 3; heard 8"},
    {"out of a town", [] { On("クエール村"); }, TransitionStep::MapChange, TransitionKind::ExitToWorld,
     "121 frames; フィールド at (152,128); music 3; heard 7"},
    {"into a town",
     [] {
         On("フィールド", 152, 128);
         // The town entered from field position (152, 128); the party arrives inside it at (-24,
         // 176).
         gs.enterTarget = FindMapByName("クエール村");
     },
     TransitionStep::MapChange, TransitionKind::EnterPlace, "121 frames; クエール村 at (-24,176); music 4; heard 7"},
    {"up the tower", [] { On("カンダタの塔"); }, TransitionStep::MapChange, TransitionKind::StairsUp,
     "121 frames; カンダタの塔２Ｆ at (0,0); music 6; heard 7"},
    {"down the tower", [] { On("カンダタの塔２Ｆ"); }, TransitionStep::MapChange, TransitionKind::StairsDown,
     "121 frames; カンダタの塔 at (0,0); music 6; heard 7"},
    {"through a hole", [] { On("カンダタの塔２Ｆ"); }, TransitionStep::MapChange, TransitionKind::FallThrough,
     "121 frames; カンダタの塔 at (0,0); music 6; heard 17"},
    {"a field spell's flash", [] { On("クエール村"); }, TransitionStep::FieldMagic, TransitionKind::SpellFlash,
     "21 frames; クエール村 at (0,0); music 4; heard 9"},
    {"the warp's flash", [] { On("クエール村"); }, TransitionStep::FieldMagic, TransitionKind::WarpFlash,
     "21 frames; クエール村 at (0,0); music 4; heard"},
    {"a revival",
     [] {
         On("クエール村");
         // ActorRow names the party row the fanfare is for; its 265 frames include waiting on the
         // virtual clock for the fanfare music to end.
         gs.ActorRow = 0;
     },
     TransitionStep::Fanfare, TransitionKind::Revival,
     "265 frames; クエール村 at (0,0); conversation 66 dialogue 0; music 4; heard"},
    {"the wedding",
     [] {
         On("教会");
         gs.ActorRow = 0;
     },
     TransitionStep::Fanfare, TransitionKind::Wedding,
     "265 frames; 教会 at (0,0); conversation 106 dialogue 0; music 7; heard"},
    {"the airship takes off", [] { On("フィールド", 152, 128); }, TransitionStep::TakeOff, TransitionKind::Plain,
     "13 frames; フィールド at (152,128); music 3; heard"},
    {"the airship lands", [] { On("フィールド", 152, 128); }, TransitionStep::Landing, TransitionKind::Plain,
     "13 frames; フィールド at (152,128); music 3; heard"},
    {"home with a heroine", [] { On("南の洞窟"); }, TransitionStep::StoryFade, TransitionKind::DefeatedBoss,
     "121 frames; アジト at (-64,0); conversation 300 dialogue 43; music 4; heard"},
    {"home with the friends", [] { On("ルドマン城"); }, TransitionStep::StoryFade, TransitionKind::RescuedFriends,
     "121 frames; アジト at (-64,0); conversation 300 dialogue 45; music 4; heard"},
    {"a story scene",
     [] {
         On("祠１");
         // The scene StoryScene plays; the outcome shows scene 2 still running, with music 7.
         gs.sceneNumber = 2;
     },
     TransitionStep::StoryFade, TransitionKind::StoryScene, "121 frames; 祠１ at (0,0); scene 2; music 7; heard"},
    {"ルイーダ walks off", [] { On("ルドマン城Ｂ１"); }, TransitionStep::WalkOff, TransitionKind::WalkAway,
     "123 frames; ルドマン城Ｂ１ at (0,0); music 8; heard 20; flag 20=3"},
    {"a battle opens",
     [] {
         On("フィールド", 152, 128);
         // battleMusicKind 1 gives music 13 and leaves the battle at step 1.
         gs.battleMusicKind = 1;
     },
     TransitionStep::BattleOpening, TransitionKind::Plain,
     "51 frames; フィールド at (152,128); battle step 1; music 13; heard"},
    {"a spell in battle", [] { On("フィールド", 152, 128); }, TransitionStep::CastFlash, TransitionKind::Plain,
     "21 frames; フィールド at (152,128); music 3; heard 9"},
    {"a member hit", [] { On("フィールド", 152, 128); }, TransitionStep::MemberHit, TransitionKind::Plain,
     "6 frames; フィールド at (152,128); music 3; heard 12"},
    {"a member poisoned",
     [] {
         On("フィールド", 152, 128);
         // The poison flag swaps the hit sound from 12 to 18, with the same 6 frames.
         gs.hitIsPoison = 1;
     },
     TransitionStep::MemberHit, TransitionKind::Plain, "6 frames; フィールド at (152,128); music 3; heard 18"},
    {"the enemy hit", [] { On("フィールド", 152, 128); }, TransitionStep::EnemyHit, TransitionKind::Plain,
     "6 frames; フィールド at (152,128); music 3; heard 10"},
};

}  // namespace

// Each case gets a fresh game from its setup and a snapshot of the flags, then runs one frame at a
// time until the sequencer is Idle, capped at 400 frames so a stuck sequence fails with 400 in its
// outcome instead of hanging.
TEST(TransitionTable, EveryEntryAndVariantToItsEnd) {
    for (const Case& c : kCases) {
        c.setup();
        int flags[kEventFlagCount];
        std::memcpy(flags, gs.eventFlags, sizeof flags);
        StartTransition(c.entry, c.kind);
        int frames = 0;
        while (gs.transitionState != TransitionStep::Idle && frames < 400) {
            RunTransitionFrame();
            AdvanceVirtualClock(16);  // the fanfare waits for its music to end
            ++frames;
        }
        const std::string got = Outcome(frames, flags);
        // With the variable set, each case prints in the table's own layout, its setup shown as
        // "...", so the line can be copied over the expected string.
        if (std::getenv("TAMBERLO_PRINT_STORY_TABLES"))
            std::printf("    {\"%s\", ..., \"%s\"},\n", c.what, got.c_str());
        EXPECT_EQ(got, c.outcome) << c.what;
    }
}
