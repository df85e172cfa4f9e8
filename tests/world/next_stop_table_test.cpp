// The keeper's 「次はどこへ？」 for every stage of the story. Each chapter of
// the walkthrough's route starts from the story as the chapters before it
// leave it; the hint there must name a place that chapter goes to. The
// stages inside a chapter (a night, a blessing, a key not yet taken) have
// their own cases.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "core/game_state.h"
#include "data/items.h"
#include "front/new_game.h"
#include "story/next_stop.h"
#include "support/headless.h"
#include "support/scenario.h"
#include "ui/conversation.h"
#include "world/story_flags.h"

namespace {

void Flag(int flag, int value = 1) { gs.eventFlags[flag] = value; }
void Won(int row) { gs.party[row].joined = 1; }
void Holds(const char* item) { AddItem(FindItemByName(item)); }

// What each chapter of the route leaves behind when it is done.
void Done(int chapter) {
    switch (chapter) {
        case 1: Won(1), Flag(kFlagMarisaBlessed), Flag(kFlagHeroinesWon, 1); break;
        case 2: Flag(kFlagHenchmanBeaten), Holds("盗賊の鍵"); break;
        case 3: Won(2), Flag(kFlagMineaBlessed), Flag(kFlagHeroinesWon, 2); break;
        case 4: Won(3), Flag(kFlagManyaBlessed), Flag(kFlagHeroinesWon, 3); break;
        case 5: Flag(kFlagDinner, kDinnerFreed), Flag(kFlagRudomanBeaten), Won(4), Flag(kFlagLuidaBlessed); break;
        case 6: Flag(kFlagKandataBeaten), gs.ship.available = 1; break;
        case 7: Flag(kFlagOasis, kOasisFound), Won(5), Flag(kFlagBiancaBlessed); break;
        case 8: Flag(kFlagGolemBeaten), Holds("魔法の鍵"); break;
        case 9: Won(6), Flag(kFlagLuluBlessed); break;
        case 10: Won(7), Holds("ラーの鏡"), Flag(kFlagFalseKingFell), Holds("飛空石"); break;
        case 11:
            Flag(kFlagAirship, kAirshipFlown), gs.airship.available = 1;
            DropItem(FindItemByName("飛空石"));
            break;
        case 12: Flag(kFlagBahamutBeaten), Holds("最後の鍵"); break;
        case 13: Won(8), Flag(kFlagPisakoJoined); break;
        default: break;
    }
}

void StartOfChapter(int chapter) {
    FreshHeadlessStore();
    ResetNewGame();
    for (int c = 1; c < chapter; ++c) Done(c);
}

std::string Hint() {
    NextStop s = NextStopHint();
    return std::string(s.line1 ? s.line1 : "") + (s.line2 ? s.line2 : "");
}

// The places each chapter of the route walks to (goto lines).
std::map<int, std::set<std::string>> RoutePlaces() {
    std::ifstream in(TAMBERLO_SOURCE_DIR "/tests/walk/route.txt");
    std::map<int, std::set<std::string>> places;
    int chapter = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string verb, arg;
        words >> verb >> arg;
        if (verb == "chapter") chapter = std::stoi(arg);
        if (verb == "goto") places[chapter].insert(arg);
    }
    return places;
}

TEST(NextStop, EachChapterStartsWithAHintToWhereItGoes) {
    // The place the hint names; a floor of it is what the route walks to.
    const char* const kPlaces[] = {"南の洞窟",     "カンダタの塔",     "サビ村",       "ハラハラの街",
                                   "ルドマン城",   "カンダタの洞窟",   "オアシスの村", "魔法の鍵の塔",
                                   "賢者の塔",     "サントハイムの街", "シド兄弟の家", "最後の鍵の洞窟",
                                   "オマン湖の祠", "サントハイム城"};
    auto route = RoutePlaces();
    ASSERT_GE(route.size(), 14u) << "route.txt not read";
    for (int chapter = 1; chapter <= 14; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        const std::string place = kPlaces[chapter - 1];
        StartOfChapter(chapter);
        EXPECT_NE(Hint().find(place), std::string::npos) << Hint();
        bool walked = false;
        for (const std::string& p : route[chapter]) walked = walked || p.rfind(place, 0) == 0;
        EXPECT_TRUE(walked) << place << " is not where the route's chapter goes";
    }
}

TEST(NextStop, EveryStageInsideAChapterHasItsOwnHint) {
    const struct {
        int chapter;
        std::function<void()> stage;
        const char* names;
    } kStages[] = {
        {1, [] { Won(1), Flag(kFlagMarisaNight); }, "宿"},
        {1, [] { Won(1); }, "祠１"},
        {2, [] { Flag(kFlagHenchmanBeaten); }, "盗賊の鍵"},
        {3, [] { Won(2), Flag(kFlagMineaNight); }, "宿"},
        {3, [] { Won(2); }, "祠５"},
        {4, [] { Won(3); }, "祠５"},
        {5, [] { Flag(kFlagDinner, kDinnerFreed), Flag(kFlagHeroinesSold); }, "ルドマン城"},
        {5, [] { Flag(kFlagDinner, kDinnerFreed), Flag(kFlagRudomanBeaten); }, "ルドマンの街"},
        {5, [] { Flag(kFlagDinner, kDinnerFreed), Flag(kFlagRudomanBeaten), Won(4); }, "祠８"},
        {6, [] { Flag(kFlagKandataBeaten); }, "トミナの街"},
        {7, [] { Flag(kFlagOasis, kOasisNight); }, "サハラの街"},
        {7, [] { Flag(kFlagOasis, kOasisGossip); }, "ビアンカ"},
        {7, [] { Won(5), Flag(kFlagBiancaNight); }, "宿"},
        {7, [] { Won(5); }, "祠９"},
        {8, [] { Flag(kFlagGolemBeaten); }, "魔法の鍵"},
        {9, [] { Won(6); }, "祠１１"},
        {10, [] { Won(7), Flag(kFlagArinaNight); }, "宿"},
        {10, [] { Won(7); }, "ラーの鏡"},
        {10, [] { Won(7), Holds("ラーの鏡"); }, "サントハイム城"},
        {10, [] { Won(7), Holds("ラーの鏡"), Flag(kFlagFalseKingFell); }, "飛空石"},
        {11, [] { Flag(kFlagAirship, kAirshipStone); }, "シド兄弟の家"},
        {12, [] { Flag(kFlagBahamutBeaten); }, "最後の鍵"},
        {14, [] { Flag(kFlagPisakoJoined); }, "宴"},
    };
    for (const auto& s : kStages) {
        StartOfChapter(s.chapter);
        s.stage();
        SCOPED_TRACE("chapter " + std::to_string(s.chapter) + ", expecting " + s.names);
        EXPECT_NE(Hint().find(s.names), std::string::npos) << Hint();
    }
    // A new cycle starts over at the first heroine.
    StartOfChapter(15);
    gs.clearCount = 1;
    for (int r = 1; r <= 7; ++r) gs.party[r].joined = 0;
    for (int& f : gs.eventFlags) f = 0;
    EXPECT_NE(Hint().find("南の洞窟"), std::string::npos) << Hint();
}

// Every hint fits the message window: at most 56 half-width columns a line.
TEST(NextStop, EveryHintFitsItsLines) {
    for (int chapter = 1; chapter <= 14; ++chapter) {
        StartOfChapter(chapter);
        for (const char* line : {NextStopHint().line1, NextStopHint().line2}) {
            ASSERT_NE(line, nullptr);
            int columns = 0;
            for (const unsigned char* p = reinterpret_cast<const unsigned char*>(line); *p; ++p)
                if ((*p & 0xC0) != 0x80) columns += *p < 0x80 ? 1 : 2;
            EXPECT_LE(columns, 56) << line;
        }
    }
}

}  // namespace

// At the hideout counter: the fourth row asks, the keeper answers, and a
// press goes back to the choice.
TEST(NextStop, TheKeepersFourthRowAsksAndAPressReturns) {
    Scenario s;
    // Talk to the keeper (a new game stands before her), up to the last row.
    const std::string ask = "3 z\n4\n18 up\n19\n28 z\n29\n";
    Json asked = s.Run("", ask, 34, nullptr, "--data-dir " TAMBERLO_DATA_DIR);
    EXPECT_EQ(*asked["ModeFlags"]["conversationState"], ConversationStep::NextStop);
    Json back = s.Run("", ask + "34 z\n35\n", 40, nullptr, "--data-dir " TAMBERLO_DATA_DIR);
    EXPECT_EQ(*back["ModeFlags"]["conversationState"], ConversationStep::HideoutChoice);
    EXPECT_EQ(*back["cursorIndex"], 3) << "back on the row asked";
}
