// The story rules as two tables: each map's people rule under the flags and
// party that steer it, and each conversation rule under the answer and the
// flags that steer it. A case names the situation and writes down what the
// rule changes, so a one-line change to a rule fails the case that runs it.
// (TAMBERLO_PRINT_STORY_TABLES=1 prints what every case now does.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "front/new_game.h"
#include "battle/battle_steps.h"
#include "data/enemies.h"
#include "data/items.h"
#include "platform/files.h"
#include "support/headless.h"
#include "ui/conversation.h"
#include "core/dialogue_paging.h"
#include "ui/field_messages.h"
#include "story/story_talk.h"
#include "world/map_loader.h"
#include "world/map_table.h"
#include "world/movement.h"
#include "world/people_sets.h"
#include "world/story_flags.h"
#include "story/story_rules.h"
#include "world/transition.h"
#include "world/treasure_state.h"

namespace {

using Situation = std::function<void()>;

// Every case calls this first, so nothing from one case leaks into the next. It also gives the
// hero 50 of 50 HP.
void Fresh() {
    FreshHeadlessStore();
    SetStartupColours();
    ResetNewGame();
    InitTreasureStates();
    SetDataDir(TAMBERLO_DATA_DIR);
    gs.party[0].hp = gs.party[0].maxHp = 50;
}

// The party and story situations the rules read.
void Flag(int flag, int value = 1) { gs.eventFlags[flag] = value; }
// Also sets 30 of 30 HP. A heroine joined this way counts as standing unless Down is called after
// it.
void Joined(int row, int value = 1) {
    gs.party[row].joined = static_cast<uint8_t>(value);
    gs.party[row].hp = gs.party[row].maxHp = 30;
}
// Joins the row and makes her the one along: partyMode 2 with companionRow pointing at her.
void Companion(int row) {
    Joined(row);
    gs.partyMode = 2;
    gs.companionRow = row;
}
// Only HP is zeroed; joined stays set. That is why it must come after Joined or Companion, which
// reset HP.
void Down(int row) { gs.party[row].hp = 0; }
void Holds(const char* item) { AddItem(FindItemByName(item)); }

// With TAMBERLO_PRINT_STORY_TABLES set, each table test prints every case in its own table syntax,
// ready to paste back in.
bool Print() { return std::getenv("TAMBERLO_PRINT_STORY_TABLES") != nullptr; }

// Joins the parts with "; ". No parts give "", which is what a case expecting no change writes.
std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
    return out;
}

// ---- people rules ----------------------------------------------------------

// The overlay of map `row` as a new game loads it.
std::vector<uint8_t> PlainOverlay(int row) {
    // Calls Fresh itself, so the caller must set up its situation after this call, never before.
    // It copies kMapCells bytes of the overlay at the map's entry point.
    Fresh();
    gs.mapNumber = row;
    gs.scrollX = MapTable[row].entryX;
    gs.scrollY = MapTable[row].entryY;
    LoadMap();
    return std::vector<uint8_t>(gs.map.overlay, gs.map.overlay + kMapCells);
}

// What the people of the loaded map, its overlay and the flags differ in
// from the map's compiled people set and a new game.
std::string PeopleChanges(int row, const std::vector<uint8_t>& plain, const int flagsBefore[kEventFlagCount]) {
    std::vector<std::string> out;
    // LoadMap may send the party to another map; the dinner case moves to ルドマン城Ｂ１. The people
    // comparison below then uses the set of the map actually loaded.
    if (gs.mapNumber != row) out.push_back(std::string("moved to ") + MapTable[gs.mapNumber].name);
    const PersonSlot* set = PeopleSets[MapTable[gs.mapNumber].peopleSet];
    char buf[96];
    // A visible value of 255 ends a compiled people set, so slots counts the real entries.
    int slots = 0;
    while (slots < kPeopleSlots && set[slots].visible != 255) ++slots;
    // Shown and hidden first, as runs of slots ("2-27 hidden").
    for (int i = 0; i < slots;) {
        if (set[i].visible == gs.people[i].visible) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < slots && set[j + 1].visible != gs.people[j + 1].visible &&
               gs.people[j + 1].visible == gs.people[i].visible)
            ++j;
        std::string run = j > i ? std::to_string(i) + "-" + std::to_string(j) : std::to_string(i);
        out.push_back(run + (gs.people[i].visible ? " shown" : " hidden"));
        i = j + 1;
    }
    // Slot by slot, lists a move or turn (with the new position and facing), a new dialogue number
    // and a new service, in that order.
    for (int i = 0; i < slots; ++i) {
        const PersonSlot& a = set[i];
        const PersonSlot& b = gs.people[i];
        if (a.x != b.x || a.y != b.y || a.facing != b.facing) {
            std::snprintf(buf, sizeof buf, "%d at (%d,%d) facing %d", i, b.x, b.y, b.facing);
            out.push_back(buf);
        }
        if (a.dialogueNumber != b.dialogueNumber)
            out.push_back(std::to_string(i) + " says " + std::to_string(b.dialogueNumber));
        if (a.service != b.service) out.push_back(std::to_string(i) + " service " + std::to_string(b.service));
    }
    // The plain overlay belongs to row, so cells are compared only when the party stayed there.
    // Cell i is reported as (i % width, i / width); for example, index 6*width+7 prints as (7,6).
    if (gs.mapNumber == row)
        for (int i = 0; i < gs.map.width * gs.map.height; ++i)
            if (gs.map.overlay[i] != plain[i]) {
                std::snprintf(buf, sizeof buf, "overlay (%d,%d)=%d", i % gs.map.width, i / gs.map.width,
                              gs.map.overlay[i]);
                out.push_back(buf);
            }
    // flagsBefore is taken after the case's setup. So these lines show only flags that LoadMap
    // itself changed, as in "flag 20=3".
    for (int f = 0; f < kEventFlagCount; ++f)
        if (gs.eventFlags[f] != flagsBefore[f])
            out.push_back("flag " + std::to_string(f) + "=" + std::to_string(gs.eventFlags[f]));
    return Join(out);
}

// changes is the exact string PeopleChanges must return. The order is fixed: moved, shown/hidden
// runs, then per slot position, dialogue, service, then overlay cells, then flags.
struct PeopleCase {
    const char* map;
    const char* when;
    Situation setup;
    const char* changes;
};

// Each map's branches, in the order ApplyPeopleRules tests them.
const PeopleCase kPeopleCases[] = {
    {"南の洞窟", "a new game", [] {}, ""},
    {"南の洞窟", "マリサ won", [] { Joined(1); }, "0 hidden"},
    {"南の洞窟", "the heroines sold", [] { Flag(kFlagHeroinesSold); }, "0 hidden"},
    {"アジト", "a new game", [] {}, ""},
    {"アジト", "マリサ home, ミネア down, マーニャ along",
     [] {
         // Down after Joined: Joined would otherwise restore her HP.
         Joined(1);
         Joined(2);
         Down(2);
         Companion(3);
     },
     "3 shown; 13 shown; 0 says 8; 1 says 9"},
    {"アジト", "マリサ blessed, ミネア home",
     [] {
         Joined(1);
         Joined(2);
         Flag(kFlagMarisaBlessed);
     },
     "3-4 shown; 0 says 35; 1 says 36; overlay (7,6)=0"},
    {"アジト", "ルイーダ won", [] { Joined(4); }, "2 hidden; 6 shown; 11 shown; 0 says 5; 1 says 6"},
    {"アジト", "after the dinner, ルドマン standing",
     [] {
         Joined(1);
         Flag(kFlagDinner, kDinnerFreed);
     },
     "2 hidden; 0 says 3; 1 says 4"},
    {"アジト", "after the dinner, ルドマン beaten",
     [] {
         Joined(1);
         Flag(kFlagDinner, kDinnerFreed);
         Flag(kFlagRudomanBeaten);
     },
     "2 hidden; 3 shown; 11 shown; 0 says 3; 1 says 4"},
    {"アジト", "ピサコ won and cleansed, her night spent",
     [] {
         Joined(8);
         Flag(kFlagPisakoJoined);
         Flag(kFlagPisakoCleansed);
     },
     "10 shown; 0 says 38; 1 says 39; 10 says 31; 10 service 10"},
    {"カンダタの塔３Ｆ", "the henchman beaten", [] { Flag(kFlagHenchmanBeaten); }, "0 hidden"},
    {"ハラハラの街２Ｆ", "ミネア along", [] { Companion(2); },
     "2-27 hidden; 0 at (240,32) facing 3; 0 says 3; 0 service 10; 1 at (200,208) facing 3; 1 says 2"},
    {"ハラハラの街２Ｆ", "マーニャ won", [] { Joined(3); }, "0-27 hidden"},
    {"サビ村", "the crystal ball found", [] { Holds("水晶玉"); }, "2 says 3; 2 service 10"},
    {"サビ村", "ミネア won", [] { Joined(2); }, "2 hidden"},
    {"祠５", "ミネア along", [] { Companion(2); }, "0 says 3; 0 service 10; 1 says 6"},
    {"祠５", "マーニャ along", [] { Companion(3); }, "2 says 7; 2 service 10; 3 says 6"},
    {"祠５", "ミネア blessed", [] { Flag(kFlagMineaBlessed); },
     "0 at (8,40) facing 1; 0 says 10; 1 at (32,40) facing 0; 1 says 11"},
    {"祠６", "マーニャ blessed", [] { Flag(kFlagManyaBlessed); },
     "2 at (8,312) facing 1; 2 says 10; 3 at (32,312) facing 0; 3 says 11"},
    {"ルドマンの街", "ルドマン beaten", [] { Flag(kFlagRudomanBeaten); }, "7 hidden"},
    {"ルドマンの街", "after the dinner", [] { Flag(kFlagDinner, kDinnerFreed); }, "4 shown"},
    {"ルドマンの街", "ルイーダ won",
     [] {
         Flag(kFlagDinner, kDinnerFreed);
         Joined(4);
     },
     ""},
    {"ルドマン城", "ルドマン beaten", [] { Flag(kFlagRudomanBeaten); }, "0-8 hidden"},
    {"ルドマン城", "the dinner accepted",
     [] {
         Companion(2);
         Flag(kFlagDinner, kDinnerAccepted);
     },
     "moved to ルドマン城Ｂ１"},
    {"ルドマン城", "after the dinner", [] { Flag(kFlagDinner, kDinnerFreed); }, "0 says 7"},
    {"ルドマン城Ｂ１", "ルイーダ gone", [] { Flag(kFlagDinner, kDinnerLuidaGone); },
     "1 shown; overlay (0,10)=0; flag 20=3"},
    {"ルドマン城Ｂ１", "ルイーダ won", [] { Joined(4); }, "0 hidden"},
    {"祠７", "ルドマン beaten", [] { Flag(kFlagRudomanBeaten); }, "2-3 hidden"},
    {"祠８", "ルイーダ along", [] { Companion(4); }, "0 says 2; 0 service 10; 1 says 5"},
    {"祠８", "ルイーダ blessed", [] { Flag(kFlagLuidaBlessed); },
     "0 at (8,40) facing 1; 0 says 6; 1 at (32,40) facing 0; 1 says 7"},
    {"トミナの街", "カンダタ beaten", [] { Flag(kFlagKandataBeaten); }, "4 says 7"},
    {"カンダタの洞窟Ｂ５Ｆ", "カンダタ beaten", [] { Flag(kFlagKandataBeaten); }, "0 hidden"},
    {"サハラの街", "the oasis night spent", [] { Flag(kFlagOasis, kOasisNight); }, "5 says 6"},
    {"サハラの街", "ビアンカ found", [] { Flag(kFlagOasis, kOasisFound); }, "5 hidden"},
    {"サハラの街", "ビアンカ won, no airship", [] { Companion(5); }, "5 hidden; 4 says 7"},
    {"サハラの街", "ビアンカ won, at home", [] { Joined(5); }, "5 hidden; 4 says 17"},
    {"サハラの街", "ビアンカ along with the airship, scene seen",
     [] {
         // row5Stage 1 and 2 give the two states of ビアンカ along with the airship; the cases show
         // only the dialogue of slot 4 differing between them.
         Companion(5);
         gs.airship.available = 1;
         gs.row5Stage = 1;
     },
     "5 hidden; 6 shown; 7 hidden; 4 at (24,40) facing 3; 4 says 8"},
    {"サハラの街", "ビアンカ along with the airship, settled",
     [] {
         Companion(5);
         gs.airship.available = 1;
         gs.row5Stage = 2;
     },
     "5 hidden; 6 shown; 7 hidden; 4 at (24,40) facing 3; 4 says 9"},
    {"サハラの街", "ビアンカ at home, the airship",
     [] {
         Joined(5);
         gs.airship.available = 1;
     },
     "5 hidden; 6 shown; 7 hidden; 4 at (24,40) facing 3; 4 says 11"},
    {"オアシスの村", "the gossip heard", [] { Flag(kFlagOasis, kOasisGossip); }, "3 shown; flag 35=3"},
    {"オアシスの村", "ビアンカ won",
     [] {
         Flag(kFlagOasis, kOasisFound);
         Joined(5);
     },
     ""},
    {"オマン湖の祠", "the false king fell", [] { Flag(kFlagFalseKingFell); }, "0 says 2; 1 says 3"},
    {"オマン湖の祠", "ピサコ along, her night due",
     [] {
         Companion(8);
         Flag(kFlagPisakoJoined);
         Flag(kFlagPisakoNight);
     },
     "0 says 8; 1 says 8"},
    {"オマン湖の祠", "ピサコ along, her night spent",
     [] {
         Companion(8);
         Flag(kFlagPisakoJoined);
     },
     "0 says 4; 1 says 5"},
    {"オマン湖の祠", "ピサコ along, married",
     [] {
         Companion(8);
         Flag(kFlagPisakoJoined);
         Flag(kFlagPisakoNight);
         gs.married = 1;
     },
     "0 says 9; 1 says 9"},
    {"オマン湖の祠", "ピサコ cleansed", [] { Flag(kFlagPisakoCleansed); }, "0 says 6; 1 says 7"},
    {"魔法の鍵の塔４Ｆ", "the golem beaten", [] { Flag(kFlagGolemBeaten); }, "0 hidden"},
    {"祠９", "ビアンカ along", [] { Companion(5); }, "0 says 2; 0 service 10; 1 says 5"},
    {"祠１０", "ビアンカ blessed", [] { Flag(kFlagBiancaBlessed); },
     "0 at (8,40) facing 1; 0 says 6; 1 at (32,40) facing 0; 1 says 7"},
    {"賢者の塔", "the hero alone", [] {}, "1 at (248,288) facing 1; 1 says 4"},
    {"賢者の塔", "ルル won, ミネア along",
     [] {
         Joined(6);
         Companion(2);
     },
     "0-1 hidden"},
    {"祠１１", "ルル along", [] { Companion(6); }, "0 says 2; 0 service 10; 1 says 5"},
    {"祠１２", "ルル blessed", [] { Flag(kFlagLuluBlessed); },
     "0 at (8,344) facing 1; 0 says 6; 1 at (32,344) facing 0; 1 says 7"},
    {"サントハイムの街", "アリーナ won", [] { Joined(7); }, "4 hidden; 5 shown"},
    {"サントハイムの街", "アリーナ along, the false king fell",
     [] {
         Companion(7);
         Flag(kFlagFalseKingFell);
     },
     "4 hidden; 6 shown; 6 says 9"},
    {"サントハイムの街", "ピサコ won",
     [] {
         Joined(7);
         Flag(kFlagFalseKingFell);
         Flag(kFlagPisakoJoined);
     },
     "4 hidden"},
    {"サントハイム城２Ｆ", "a new game", [] {}, "0 says 9"},
    {"サントハイム城２Ｆ", "アリーナ along", [] { Companion(7); }, "1 at (112,8) facing 3; 1 says 11"},
    {"サントハイム城２Ｆ", "the false king fell", [] { Flag(kFlagFalseKingFell); }, "0 hidden"},
    {"サントハイム城２Ｆ", "ピサコ won",
     [] {
         Joined(8);
         Flag(kFlagPisakoJoined);
     },
     "0 says 3; 0 service 10"},
    {"サントハイム城", "the false king fell", [] { Flag(kFlagFalseKingFell); }, "3 says 7; 4 says 7; 5 says 7"},
    {"サントハイム城", "アリーナ along", [] { Companion(7); },
     "0 at (144,216) facing 1; 0 says 1; 1 at (176,216) facing 0; 1 says 1; 2 at (144,224) facing 1; 2 says 1"},
    {"サントハイム城", "アリーナ won, at home", [] { Joined(7); },
     "0 at (144,216) facing 1; 0 says 3; 1 at (176,216) facing 0; 1 says 3; 2 at (144,224) facing 1; 2 says 3"},
    {"サントハイム城", "ピサコ won", [] { Flag(kFlagPisakoJoined); },
     "0 at (144,216) facing 1; 0 says 2; 1 at (176,216) facing 0; 1 says 2; 2 at (144,224) facing 1; 2 says 2"},
    {"シド兄弟の家", "the airship stone found", [] { Holds("飛空石"); }, "0 says 2; 0 service 10; 1 says 5"},
    {"シド兄弟の家", "the stone handed over", [] { Flag(kFlagAirship, kAirshipStone); }, "0 says 6; 1 says 8"},
    {"シド兄弟の家", "the stone handed over, アリーナ along",
     [] {
         Companion(7);
         Flag(kFlagAirship, kAirshipStone);
     },
     "0 says 7; 1 says 8"},
    {"シド兄弟の家", "アリーナ along, her night due",
     [] {
         Companion(7);
         Flag(kFlagAirship, kAirshipStone);
         Flag(kFlagArinaNight);
     },
     "0 says 11; 1 says 8"},
    {"シド兄弟の家", "the airship flown", [] { Flag(kFlagAirship, kAirshipFlown); }, "0 says 9; 1 says 10"},
    {"最後の鍵の洞窟Ｂ５Ｆ", "バハムート beaten", [] { Flag(kFlagBahamutBeaten); }, "0 hidden"},
    {"オマン湖の洞窟Ｂ７Ｆ", "ピサコ won", [] { Flag(kFlagPisakoJoined); }, "0 hidden"},
    {"ケツの穴Ｂ３Ｆ", "the general beaten", [] { Flag(kFlagGeneralBeaten); }, "0 hidden"},
};

}  // namespace

// The plain overlay is taken first because PlainOverlay runs Fresh. Fresh then runs again so the
// setup starts from a new game.
TEST(StoryTables, PeopleRulesByMapAndFlags) {
    for (const PeopleCase& c : kPeopleCases) {
        const int row = FindMapByName(c.map);
        ASSERT_GE(row, 0) << c.map;
        const std::vector<uint8_t> plain = PlainOverlay(row);
        Fresh();
        c.setup();
        int flags[kEventFlagCount];
        // Snapshots the flags after the setup, so flags the setup set are not reported as changes.
        std::memcpy(flags, gs.eventFlags, sizeof flags);
        gs.mapNumber = row;
        gs.scrollX = MapTable[row].entryX;
        gs.scrollY = MapTable[row].entryY;
        LoadMap();
        const std::string got = PeopleChanges(row, plain, flags);
        // Prints in the table's own syntax, with the setup lambda shown as "...".
        if (Print()) std::printf("    {\"%s\", \"%s\", ..., \"%s\"},\n", c.map, c.when, got.c_str());
        EXPECT_EQ(got, c.changes) << c.map << ", " << c.when;
    }
}

// ---- conversation rules ----------------------------------------------------

namespace {

// kTalkEnds runs the end-of-talk rules. kYes and kNo run the after-question rules with that
// choice.
enum Answer { kTalkEnds, kYes, kNo };

// Holds only what TalkOutcome compares. The bag is judged by its first item alone, so a change
// further down the inventory is not seen.
struct Snapshot {
    int flags[kEventFlagCount];
    PersonSlot people[kPeopleSlots];
    VehicleRecord ship, airship;
    int row5Stage, bagFirst;
};

// Value-initialised first, so padding and unset fields compare the same on every run.
Snapshot Take() {
    Snapshot s{};
    std::memcpy(s.flags, gs.eventFlags, sizeof s.flags);
    std::memcpy(s.people, gs.people, sizeof s.people);
    s.ship = gs.ship;
    s.airship = gs.airship;
    s.row5Stage = gs.row5Stage;
    s.bagFirst = gs.Inventory[0].item;
    return s;
}

// What a conversation rule started or changed.
std::string TalkOutcome(const Snapshot& before) {
    std::vector<std::string> out;
    char buf[96];
    for (int f = 0; f < kEventFlagCount; ++f)
        if (gs.eventFlags[f] != before.flags[f])
            out.push_back("flag " + std::to_string(f) + "=" + std::to_string(gs.eventFlags[f]));
    // A scene counts only when a story fade of the scene kind has begun, not from sceneNumber
    // alone.
    if (gs.transitionState == TransitionStep::StoryFade && gs.transitionKind == TransitionKind::StoryScene)
        out.push_back("scene " + std::to_string(gs.sceneNumber));
    if (gs.transitionState == TransitionStep::BattleOpening) {
        // Names the enemy by its index and adds the battle music kind, e.g. "battle バハムート (music
        // 1)".
        std::snprintf(buf, sizeof buf, "battle %s (music %d)", EnemyNameAt(gs.battleEnemyIndex), gs.battleMusicKind);
        out.push_back(buf);
    }
    if (gs.transitionState == TransitionStep::WalkOff) out.push_back("walks off");
    if (gs.transitionState == TransitionStep::AirshipStone) out.push_back("the stone's fade");
    if (gs.conversationState == ConversationStep::Start) out.push_back("talks again");
    if (gs.conversationState == ConversationStep::QuestionChoice) out.push_back("asks again");
    // Prints the raw field message state, as in "message 101", for any state other than Idle.
    if (gs.FieldMessageState != FieldMessageStep::Idle)
        out.push_back("message " + std::to_string(gs.FieldMessageState));
    // Walks gs.people up to its own 255 terminator; slots past it are not compared.
    for (int i = 0; i < kPeopleSlots && gs.people[i].visible != 255; ++i) {
        const PersonSlot& a = before.people[i];
        const PersonSlot& b = gs.people[i];
        if (a.visible != b.visible) out.push_back(std::to_string(i) + (b.visible ? " shown" : " hidden"));
        if (a.facing != b.facing) out.push_back(std::to_string(i) + " faces " + std::to_string(b.facing));
        if (a.dialogueNumber != b.dialogueNumber)
            out.push_back(std::to_string(i) + " says " + std::to_string(b.dialogueNumber));
    }
    // A vehicle is reported when its availability or position changes, but only the new position
    // is printed, e.g. "ship at (1016,704)".
    auto vehicle = [&](const char* name, const VehicleRecord& a, const VehicleRecord& b) {
        if (a.available == b.available && a.x == b.x && a.y == b.y) return;
        std::snprintf(buf, sizeof buf, "%s at (%d,%d)", name, b.x, b.y);
        out.push_back(buf);
    };
    vehicle("ship", before.ship, gs.ship);
    vehicle("airship", before.airship, gs.airship);
    if (gs.row5Stage != before.row5Stage) out.push_back("row5Stage " + std::to_string(gs.row5Stage));
    if (gs.Inventory[0].item != before.bagFirst) out.push_back("the bag changed");
    return Join(out);
}

// who and dialogue choose the speaker. A dialogue of -1 keeps the number the map's people rules
// gave her.
struct TalkCase {
    const char* map;
    int who;       // the speaker's slot
    int dialogue;  // the speaker's dialogue, -1 as the map sets it
    Answer answer;
    const char* when;
    Situation setup;
    const char* outcome;
};

const TalkCase kTalkCases[] = {
    // when a plain talk ends
    {"ハラハラの街２Ｆ", 0, 0, kTalkEnds, "", [] {}, "scene 9"},
    {"ルドマン城Ｂ１", 0, -1, kTalkEnds, "", [] {}, "walks off; 0 faces 1"},
    {"ルドマン城Ｂ１", 1, -1, kTalkEnds, "", [] {}, "message 101"},
    {"トミナの街", 4, -1, kTalkEnds, "カンダタ standing", [] {}, ""},
    {"トミナの街", 4, -1, kTalkEnds, "カンダタ beaten", [] { Flag(kFlagKandataBeaten); }, "ship at (1016,704)"},
    {"オマン湖の祠", 0, 4, kTalkEnds, "", [] {}, "flag 66=1; scene 37"},
    {"サハラの街", 5, -1, kTalkEnds, "after the oasis night", [] { Flag(kFlagOasis, kOasisNight); }, "flag 35=2"},
    {"サハラの街", 4, 8, kTalkEnds, "", [] {}, "4 says 9; row5Stage 2"},
    {"シド兄弟の家", 0, -1, kTalkEnds, "the stone handed over, アリーナ along",
     [] {
         Companion(7);
         Flag(kFlagAirship, kAirshipStone);
     },
     "flag 50=2; scene 32"},
    {"シド兄弟の家", 0, -1, kTalkEnds, "アリーナ along, her night due",
     [] {
         Companion(7);
         Flag(kFlagAirship, kAirshipStone);
         Flag(kFlagArinaNight);
     },
     ""},
    {"シド兄弟の家", 0, -1, kTalkEnds, "the airship flown", [] { Flag(kFlagAirship, kAirshipFlown); },
     "airship at (440,872)"},
    {"サントハイム城２Ｆ", 0, 1, kTalkEnds, "", [] {}, "battle 偽の王 (music 1)"},
    {"サントハイム城２Ｆ", 0, 2, kTalkEnds, "", [] {}, "flag 60=1; 0 hidden"},
    {"最後の鍵の洞窟Ｂ５Ｆ", 0, -1, kTalkEnds, "", [] {}, "battle バハムート (music 1)"},
    {"オマン湖の洞窟Ｂ７Ｆ", 0, 3, kTalkEnds, "", [] {}, "battle スーパーデスピサコ (music 2)"},
    // when the answer to a question has been read
    {"アジト", 3, -1, kYes, "マリサ's room", [] {}, "scene 3"},
    {"アジト", 10, -1, kYes, "ピサコ's room", [] {}, "scene 38"},
    {"アジト", 3, -1, kYes, "married", [] { gs.married = 1; }, ""},
    {"南の洞窟", 0, -1, kNo, "", [] {}, "battle 女戦士マリサ (music 1)"},
    {"祠２", 1, -1, kYes, "マリサ along", [] { Companion(1); }, "flag 1=1; scene 2"},
    {"カンダタの塔３Ｆ", 0, -1, kYes, "", [] {}, "battle カンダタ子分 (music 1)"},
    {"ハラハラの街２Ｆ", 0, -1, kYes, "", [] {}, "battle 踊り子マーニャ (music 1)"},
    {"サビ村", 2, -1, kYes, "", [] {}, "battle 占い師ミネア (music 1)"},
    {"祠６", 0, -1, kYes, "ミネア's blessing", [] {}, "flag 11=1; scene 6"},
    {"祠５", 2, -1, kYes, "マーニャ's blessing", [] {}, "flag 16=1; scene 11"},
    {"ルドマンの街", 4, -1, kNo, "", [] {}, "battle 裏切りのルイーダ (music 1)"},
    {"ルドマン城", 0, 0, kYes, "the dinner", [] {}, "flag 20=1; flag 24=1; scene 40"},
    {"ルドマン城", 0, 0, kNo, "the dinner refused", [] {}, "asks again; 0 says 2"},
    {"ルドマン城", 0, 2, kNo, "refused again", [] {}, "asks again; 0 says 4"},
    {"ルドマン城", 0, 4, kNo, "refused the third time", [] {}, "0 says 0"},
    {"ルドマン城", 0, 7, kYes, "after the dinner", [] {}, "battle 大富豪ルドマン (music 1)"},
    {"祠７", 0, -1, kYes, "ルイーダ's blessing", [] {}, "flag 23=1; scene 18"},
    {"カンダタの洞窟Ｂ５Ｆ", 0, -1, kYes, "", [] {}, "battle 大盗賊カンダタ (music 1)"},
    {"オアシスの村", 3, -1, kNo, "", [] {}, "battle 人妻ビアンカ (music 1)"},
    {"オアシスの村", 3, -1, kYes, "", [] {}, ""},
    {"祠１０", 0, -1, kYes, "ビアンカ's blessing", [] {}, "flag 37=1; scene 23"},
    {"魔法の鍵の塔４Ｆ", 0, -1, kYes, "", [] {}, "battle アイスゴーレム (music 1)"},
    {"祠１２", 0, -1, kYes, "ルル's blessing", [] {}, "flag 41=1; scene 28"},
    {"賢者の塔", 0, -1, kYes, "", [] {}, "battle 女賢者ルル (music 1)"},
    {"サントハイムの街", 4, -1, kYes, "", [] {}, "battle アリーナ姫 (music 1)"},
    {"サントハイム城２Ｆ", 0, -1, kYes, "the king's feast", [] {}, "flag 70=1; scene 41"},
    {"サントハイム城２Ｆ", 0, -1, kNo, "the king's feast refused", [] {}, "talks again; 0 says 6"},
    {"シド兄弟の家", 0, -1, kYes, "the stone handed over", [] { Holds("飛空石"); },
     "flag 50=1; the stone's fade; 0 says 6; 1 says 8; the bag changed"},
    {"オマン湖の洞窟Ｂ７Ｆ", 0, -1, kYes, "unmarried", [] {}, "flag 70=1; scene 35"},
    {"オマン湖の洞窟Ｂ７Ｆ", 0, -1, kYes, "married", [] { gs.married = 1; }, "battle デスピサコ (music 1)"},
    {"オマン湖の洞窟Ｂ７Ｆ", 0, -1, kNo, "", [] {}, "battle デスピサコ (music 1)"},
    {"ケツの穴Ｂ３Ｆ", 0, -1, kYes, "", [] {}, "battle 悪魔将軍 (music 2)"},
    // the other answer, or another speaker: nothing follows (two rules take either answer)
    {"アジト", 3, -1, kNo, "マリサ's room refused", [] {}, ""},
    {"アジト", 10, -1, kNo, "ピサコ's room refused", [] {}, ""},
    {"南の洞窟", 0, -1, kYes, "either answer", [] {}, "battle 女戦士マリサ (music 1)"},
    {"祠２", 1, -1, kNo, "マリサ along, refused", [] { Companion(1); }, ""},
    {"カンダタの塔３Ｆ", 0, -1, kNo, "", [] {}, ""},
    {"カンダタの塔３Ｆ", 1, -1, kYes, "another speaker", [] {}, ""},
    {"ハラハラの街２Ｆ", 0, -1, kNo, "", [] {}, ""},
    {"サビ村", 2, -1, kNo, "", [] {}, ""},
    {"サビ村", 0, -1, kYes, "another speaker", [] {}, ""},
    {"祠６", 0, -1, kNo, "ミネア's blessing refused", [] {}, ""},
    {"祠５", 2, -1, kNo, "マーニャ's blessing refused", [] {}, ""},
    {"ルドマンの街", 4, -1, kYes, "either answer", [] {}, "battle 裏切りのルイーダ (music 1)"},
    {"ルドマンの街", 0, -1, kNo, "another speaker", [] {}, ""},
    {"ルドマン城", 0, 7, kNo, "after the dinner, refused", [] {}, ""},
    {"祠７", 0, -1, kNo, "ルイーダ's blessing refused", [] {}, ""},
    {"カンダタの洞窟Ｂ５Ｆ", 0, -1, kNo, "", [] {}, ""},
    {"オアシスの村", 2, -1, kNo, "another speaker", [] {}, ""},
    {"祠１０", 0, -1, kNo, "ビアンカ's blessing refused", [] {}, ""},
    {"魔法の鍵の塔４Ｆ", 0, -1, kNo, "", [] {}, ""},
    {"祠１２", 0, -1, kNo, "ルル's blessing refused", [] {}, ""},
    {"賢者の塔", 0, -1, kNo, "", [] {}, ""},
    {"サントハイムの街", 4, -1, kNo, "", [] {}, ""},
    {"サントハイムの街", 0, -1, kYes, "another speaker", [] {}, ""},
    {"シド兄弟の家", 0, -1, kNo, "the stone kept", [] { Holds("飛空石"); }, ""},
    {"ケツの穴Ｂ３Ｆ", 0, -1, kNo, "", [] {}, ""},
};

}  // namespace

// The setup runs before LoadMap, so the people rules see the case's flags and party when they
// place and word the people.
TEST(StoryTables, ConversationRulesByAnswerAndFlags) {
    for (const TalkCase& c : kTalkCases) {
        Fresh();
        const int row = FindMapByName(c.map);
        ASSERT_GE(row, 0) << c.map;
        gs.mapNumber = row;
        gs.scrollX = MapTable[row].entryX;
        gs.scrollY = MapTable[row].entryY;
        c.setup();
        LoadMap();
        // The dialogue is forced after LoadMap; set before it, the people rules could overwrite
        // it.
        if (c.dialogue >= 0) gs.people[c.who].dialogueNumber = c.dialogue;
        gs.speakerSlot = c.who;
        const Snapshot before = Take();
        // A talk that ends without a question reaches Closing and runs only the end-of-talk rules.
        if (c.answer == kTalkEnds) {
            gs.conversationState = ConversationStep::Closing;
            ApplyEndOfTalkRules();
        } else {
            // As the question's choice does: a "no" may ask again at once.
            gs.ChoiceResult = c.answer == kYes ? 0 : 1;
            gs.conversationState = c.answer == kYes ? ConversationStep::AnsweredYes : ConversationStep::AnsweredNo;
            // A "no" may send the talk straight back to the question, as with ルドマン城's dinner:
            // dialogue 0 refused gives "asks again; 0 says 2". In that case the after-question
            // rules do not run.
            if (c.answer == kNo) AskAgainOnNo();
            if (gs.conversationState != ConversationStep::QuestionChoice) {
                gs.conversationState = ConversationStep::Closing;
                ApplyAfterQuestionRules();
            }
        }
        const std::string got = TalkOutcome(before);
        if (Print())
            std::printf("    {\"%s\", %d, %d, %s, \"%s\", ..., \"%s\"},\n", c.map, c.who, c.dialogue,
                        c.answer == kTalkEnds ? "kTalkEnds"
                        : c.answer == kYes    ? "kYes"
                                              : "kNo",
                        c.when, got.c_str());
        EXPECT_EQ(got, c.outcome) << c.map << " slot " << c.who << ", " << c.when;
    }
}

// The priest's answer to the wedding question, by the party: which of his
// talks follows (the dialogue number) and whether the wedding goes ahead.
TEST(StoryTables, WeddingAnswerByParty) {
    // dialogue is the priest talk expected next, by dialogue number. wedding says whether the
    // conversation goes on to the wedding or to the last page.
    struct Case {
        const char* party;
        Situation setup;
        Answer answer;
        int dialogue;
        bool wedding;
    } cases[] = {
        {"alone", [] {}, kYes, 3, false},
        {"with マリサ, no", [] { Companion(1); }, kNo, 2, false},
        {"with マリサ", [] { Companion(1); }, kYes, 1, true},
        {"with マリサ down",
         [] {
             Companion(1);
             Down(1);
         },
         kYes, 3, false},
        {"married",
         [] {
             Companion(1);
             gs.married = 1;
         },
         kYes, 5, false},
        {"with ビアンカ, not yet free",
         [] {
             Companion(5);
             gs.row5Stage = 1;
         },
         kYes, 6, false},
        {"with ビアンカ, free",
         [] {
             Companion(5);
             gs.row5Stage = 2;
         },
         kYes, 1, true},
    };
    for (const Case& c : cases) {
        Fresh();
        gs.mapNumber = FindMapByName("教会");
        c.setup();
        LoadMap();
        // Starts at the priest's first talk and runs one conversation step from WeddingAnswer. The
        // new LineIndex then shows which talk follows.
        gs.LineIndex = FindDialogue(0);
        gs.ChoiceResult = c.answer == kYes ? 0 : 1;
        gs.conversationState = ConversationStep::WeddingAnswer;
        RunConversation();
        EXPECT_EQ(gs.LineIndex, FindDialogue(c.dialogue)) << c.party;
        EXPECT_EQ(gs.conversationState, c.wedding ? ConversationStep::Wedding : ConversationStep::LastPage) << c.party;
    }
}

// What ラーの鏡 shows, by where the party stands and the flags: the false
// king at his spot before he falls (1), the true king at hers in the town
// once アリーナ has joined (10); other maps leave the last result alone.
TEST(StoryTables, MirrorByPlaceAndFlags) {
    // x and y are scroll positions. The "a step away" cases move 8 from the spot, which shows the
    // mirror needs the exact spot.
    struct Case {
        const char* map;
        int x, y;
        const char* when;
        Situation setup;
        int result;
    } cases[] = {
        {"サントハイム城２Ｆ", 80, -24, "before the false king", [] {}, 1},
        {"サントハイム城２Ｆ", 80, -24, "he has fallen", [] { Flag(kFlagFalseKingFell); }, 0},
        {"サントハイム城２Ｆ", 80, -16, "a step away", [] {}, 0},
        {"サントハイムの街", 224, -40, "アリーナ joined", [] { Joined(7); }, 10},
        {"サントハイムの街", 224, -40, "アリーナ not joined", [] {}, 0},
        {"サントハイムの街", 224, -40, "the false king fallen",
         [] {
             Joined(7);
             Flag(kFlagFalseKingFell);
         },
         0},
        {"サントハイムの街", 224, -32, "a step away", [] { Joined(7); }, 0},
        {"サビ村", 80, -24, "elsewhere", [] {}, 7},
    };
    for (const Case& c : cases) {
        Fresh();
        gs.mapNumber = FindMapByName(c.map);
        gs.scrollX = c.x;
        gs.scrollY = c.y;
        c.setup();
        // The mirror result starts at 7, so a result left alone (サビ村 keeps 7) differs from one
        // reset to 0.
        gs.MirrorResult = 7;  // what was shown last
        CheckMirror();
        EXPECT_EQ(gs.MirrorResult, c.result) << c.map << ", " << c.when;
    }
}

namespace {

// Sets joined and the joined flag together, with the airship stage the case gives. It shows the
// door waits on the stone.
void PisakoWon(int airship) {
    Joined(8);
    Flag(kFlagPisakoJoined);
    Flag(kFlagAirship, airship);
}

}  // namespace

// The hideout's locked rooms: which of the seven doors stand open under the
// party and the flags. The airship stone already opens ピサコ's room; the
// test flight is not waited for.
TEST(StoryTables, HideoutRoomsByFlags) {
    struct Door {
        int column, row;
    };
    // The seven door cells as (column, row) in the hideout overlay; a cell reads 0 once its door
    // is open.
    const Door doors[] = {{7, 6}, {13, 6}, {19, 6}, {25, 6}, {7, 10}, {13, 10}, {19, 10}};
    // Everyone joined, every blessing and ピサコ's flag set, and the stone handed over: all seven
    // doors open.
    auto every = [] {
        for (int r = 1; r <= 8; ++r) Joined(r);
        for (int f : {kFlagMarisaBlessed, kFlagMineaBlessed, kFlagManyaBlessed, kFlagLuidaBlessed, kFlagBiancaBlessed,
                      kFlagLuluBlessed, kFlagPisakoJoined})
            Flag(f);
        Flag(kFlagAirship, kAirshipStone);
    };
    struct Case {
        const char* when;
        Situation setup;
        const char* open;
    } cases[] = {
        {"a new game", [] {}, ""},
        {"everyone joined, nobody blessed",
         [] {
             for (int r = 1; r <= 8; ++r) Joined(r);
         },
         ""},
        {"every flag, nobody joined",
         [] {
             for (int f : {kFlagMarisaBlessed, kFlagMineaBlessed, kFlagManyaBlessed, kFlagLuidaBlessed,
                           kFlagBiancaBlessed, kFlagLuluBlessed, kFlagPisakoJoined})
                 Flag(f);
             Flag(kFlagAirship, kAirshipFlown);
         },
         ""},
        {"everyone joined and blessed", every, "(7,6) (13,6) (19,6) (25,6) (7,10) (13,10) (19,10)"},
        {"マリサ blessed, ミネア home",
         [] {
             Joined(2);
             Flag(kFlagMarisaBlessed);
         },
         "(7,6)"},
        {"マリサ blessed, after the dinner",
         [] {
             Flag(kFlagDinner, kDinnerFreed);
             Flag(kFlagMarisaBlessed);
         },
         "(7,6)"},
        {"マリサ blessed, only マリサ home",
         [] {
             // A blessing alone opens nothing. Per the cases, マリサ's door needs row 2 joined or the
             // dinner freed, and her own row joined is not enough.
             Joined(1);
             Flag(kFlagMarisaBlessed);
         },
         ""},
        {"ミネア blessed, マーニャ home",
         [] {
             Joined(3);
             Flag(kFlagMineaBlessed);
         },
         "(13,6)"},
        {"ミネア blessed, after the dinner",
         [] {
             Flag(kFlagDinner, kDinnerFreed);
             Flag(kFlagMineaBlessed);
         },
         "(13,6)"},
        {"マーニャ blessed",
         [] {
             Joined(4);
             Flag(kFlagManyaBlessed);
         },
         "(19,6)"},
        {"ルイーダ blessed",
         [] {
             Joined(5);
             Flag(kFlagLuidaBlessed);
         },
         "(25,6)"},
        {"ビアンカ blessed",
         [] {
             Joined(6);
             Flag(kFlagBiancaBlessed);
         },
         "(7,10)"},
        {"ルル blessed",
         [] {
             Joined(7);
             Flag(kFlagLuluBlessed);
         },
         "(13,10)"},
        {"ピサコ joined, no airship stone yet", [] { PisakoWon(0); }, ""},
        {"ピサコ joined, the stone handed over", [] { PisakoWon(kAirshipStone); }, "(19,10)"},
        {"ピサコ joined, the airship flown", [] { PisakoWon(kAirshipFlown); }, "(19,10)"},
        {"ピサコ home but not won",
         [] {
             Joined(8);
             Flag(kFlagAirship, kAirshipStone);
         },
         ""},
    };
    const int hideout = FindMapByName("アジト");
    const std::vector<uint8_t> plain = PlainOverlay(hideout);
    // Every door must be shut in a new game, so a 0 later can only come from the rules. The width
    // read here is the hideout's, left in gs.map by PlainOverlay.
    for (const Door& d : doors) ASSERT_NE(plain[d.row * gs.map.width + d.column], 0) << d.column << "," << d.row;
    for (const Case& c : cases) {
        Fresh();
        c.setup();
        gs.mapNumber = hideout;
        LoadMap();
        std::vector<std::string> open;
        // Lists the open doors in the doors array's order, space-separated, so each expected
        // string follows that order.
        for (const Door& d : doors)
            if (gs.map.overlay[d.row * gs.map.width + d.column] == 0)
                open.push_back("(" + std::to_string(d.column) + "," + std::to_string(d.row) + ")");
        std::string got;
        for (const std::string& o : open) got += (got.empty() ? "" : " ") + o;
        if (Print()) std::printf("    {\"%s\", ..., \"%s\"},\n", c.when, got.c_str());
        EXPECT_EQ(got, c.open) << c.when;
    }
}

// The spot scenes: every cell of every map on which one starts, found by
// standing everywhere with the party the scene wants, then what else the
// scene waits for.
TEST(StoryTables, SpotScenesByCell) {
    // Makes ready the party that the one known spot scene waits for: the airship available and row
    // 5 along.
    auto ready = [] {
        gs.airship.available = 1;
        Companion(5);
    };
    std::vector<std::string> found;
    // Every map and every cell is tried, including a one-cell border past each edge, so the list
    // must hold exactly the spot cells.
    for (int row = 0; row < MapRowCount(); ++row) {
        Fresh();
        ready();
        gs.mapNumber = row;
        LoadMap();
        const int width = gs.map.width, height = gs.map.height;
        for (int r = -1; r <= height; ++r)
            for (int c = -1; c <= width; ++c) {
                // Converts the cell to a scroll in 8-pixel steps, offset so that cell lies under
                // the hero.
                gs.scrollX = (c - (kHeroX + 4) / 8) * 8;
                gs.scrollY = (r - kHeroY / 8) * 8;
                CheckSceneSpots();
                if (gs.transitionState == TransitionStep::Idle) continue;
                char buf[128];
                std::snprintf(buf, sizeof buf, "%s (%d,%d) scene %d", MapTable[row].name, gs.scrollX, gs.scrollY,
                              gs.sceneNumber);
                found.push_back(buf);
                // A hit sets row5Stage to 1 and starts a transition, and either would stop later
                // hits. Both are reset before the next cell.
                gs.transitionState = TransitionStep::Idle;
                gs.row5Stage = 0;
            }
    }
    // Only two cells in all maps start a scene.
    const std::vector<std::string> spots = {"サハラの街 (-56,24) scene 25", "サハラの街 (-48,24) scene 25"};
    EXPECT_EQ(found, spots);

    struct Case {
        const char* when;
        Situation setup;
        bool starts;
    } cases[] = {
        {"ready", [] {}, true},
        {"without the airship", [] { gs.airship.available = 0; }, false},
        {"on the airship", [] { gs.airship.onBoard = 1; }, false},
        {"mid-step", [] { gs.stepCounter = 3; }, false},
        {"the scene seen", [] { gs.row5Stage = 1; }, false},
        {"another heroine along", [] { Companion(3); }, false},
        {"a fade running", [] { gs.transitionState = TransitionStep::MapChange; }, false},
    };
    for (const Case& c : cases)
        for (int x : {-56, -48}) {
            Fresh();
            ready();
            gs.mapNumber = FindMapByName("サハラの街");
            gs.scrollX = x;
            gs.scrollY = 24;
            c.setup();
            // The transition state is recorded before the call. This way a fade already running
            // does not count as a start.
            const int before = gs.transitionState, stage = gs.row5Stage;
            CheckSceneSpots();
            EXPECT_EQ(gs.transitionState != before, c.starts) << c.when << " " << x;
            // row5Stage becomes 1 only when the scene starts; otherwise it must keep what the case
            // set.
            EXPECT_EQ(gs.row5Stage, c.starts ? 1 : stage) << c.when << " " << x;
            if (c.starts) {
                EXPECT_EQ(gs.transitionState, TransitionStep::StoryFade);
                EXPECT_EQ(gs.transitionKind, TransitionKind::StoryScene);
                EXPECT_EQ(gs.sceneNumber, 25);
            }
        }
}
