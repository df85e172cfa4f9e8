// The title screen: the menu, the name entry grid, the options screen and
// the gallery, in the store and through the headless program.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/input.h"
#include "front/save_screens.h"
#include "front/save_slots.h"
#include "front/scene_player.h"
#include "front/title.h"
#include "platform/files.h"
#include "support/frame.h"
#include "ui/conversation.h"
#include "world/map_loader.h"
#include "support/front_env.h"
#include "support/scenario.h"
#include "support/test_util.h"

namespace {

void TitleFrame(const Press& p = Press{}) {
    SetInput(p);
    RunTitle();
    ClearFrameInput();
}

// The title from its first frame to the name entry.
void OpenNameEntry() {
    gs.titleState = TitleStep::Enter;
    TitleFrame();
    TitleFrame();  // on NEW GAME: the save folder is new
    TitleFrame(Press{.decide = true});
    ASSERT_EQ(gs.titleState, TitleStep::NameEntry);
}

void Repeat(int n, const Press& p) {
    for (int i = 0; i < n; ++i) TitleFrame(p);
}

std::string Ints(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>((static_cast<unsigned>(v) >> (8 * b)) & 0xFF));
    return out;
}

const Press kUp{.dirY = kDirUp}, kDown{.dirY = kDirDown}, kLeft{.dirX = kDirLeft}, kRight{.dirX = kDirRight};
const Press kDecide{.decide = true}, kCancel{.cancel = true};

}  // namespace

// The cursor starts on CONTINUE when a slot can be loaded, else on NEW GAME.
TEST(Title, CursorStartsOnContinueOnlyWithASave) {
    FrontFresh();
    gs.titleState = TitleStep::Enter;
    TitleFrame();
    TitleFrame();
    EXPECT_EQ(gs.titleState, TitleStep::Menu);
    EXPECT_EQ(gs.cursorIndex, 0);
    EXPECT_EQ(gs.cursorY, 300);
    WriteFileBytes(SavePath("Save04.dat"), "damaged");  // listed as empty: still nothing to continue
    gs.titleState = TitleStep::Enter;
    TitleFrame();
    TitleFrame();
    EXPECT_EQ(gs.cursorIndex, 0);
    ASSERT_TRUE(WriteSlot(6));
    gs.titleState = TitleStep::Enter;
    TitleFrame();
    TitleFrame();
    EXPECT_EQ(gs.cursorIndex, 1);
    EXPECT_EQ(gs.cursorY, 320);
    EXPECT_EQ(gs.FrameWait, 96);
    KeepFrame("title");
    // The last item ends the program.
    Repeat(3, kDown);
    EXPECT_EQ(gs.cursorIndex, 4);
    EXPECT_EQ(gs.quitRequested, 0);
    TitleFrame(kDecide);
    EXPECT_EQ(gs.quitRequested, 1);
}

TEST(NameEntry, MiKiIsStoredAsFourShiftJisBytes) {
    FrontFresh();
    OpenNameEntry();
    EXPECT_STREQ(gs.party[0].name, "****");
    Repeat(6, kDown);   // ま
    Repeat(10, kRight);  // across ゃゅょっ and the gap to ミ
    EXPECT_STREQ(NameGridEntry(gs.nameGridRow / 9, gs.nameGridRow % 9, gs.nameGridColumn), "ミ");
    TitleFrame(kDecide);
    Repeat(5, kUp);  // キ
    TitleFrame(kDecide);
    KeepFrame("name-entry");
    Repeat(8, kDown);  // past the bottom row: "決定"
    EXPECT_EQ(gs.cursorY, 400);
    TitleFrame(kDecide);
    EXPECT_EQ(gs.titleState, TitleStep::Leave);
    EXPECT_STREQ(gs.party[0].name, "ミキ");
    EXPECT_STREQ(gs.nameSlots[2], "");
    EXPECT_STREQ(gs.nameSlots[3], "");
    EXPECT_STREQ(CurrentMapDef().name, "アジト");
    EXPECT_EQ(gs.conversationState, ConversationStep::Scripted);  // the hideout keeper's welcome
    TitleFrame();
    EXPECT_EQ(gs.titleState, 0);
}

TEST(NameEntry, TheCursorNeverRestsOnAGapAndTheNameHoldsFour) {
    FrontFresh();
    OpenNameEntry();
    Repeat(9, kDown);
    ASSERT_EQ(gs.cursorY, 400);
    TitleFrame(kDecide);  // 決定 with nothing entered is refused
    EXPECT_EQ(gs.titleState, TitleStep::NameEntry);
    TitleFrame(kLeft);  // nothing to the left of 決定
    EXPECT_EQ(gs.cursorY, 400);
    TitleFrame(kUp);  // from 決定 to "ー" of the last group
    EXPECT_EQ(gs.cursorX, 480);
    EXPECT_EQ(gs.cursorY, 360);
    EXPECT_STREQ(NameGridEntry(3, 8, 0), "ー");
    EXPECT_EQ(gs.nameGridRow, 3 * 9 + 8);

    // Walk every cell with every direction: the cursor is always on a character.
    for (int start = 0; start < 4 * 9 * 5; ++start) {
        for (Press p : {kUp, kDown, kLeft, kRight}) {
            gs.titleState = TitleStep::NameEntry;
            int g = start / 45, r = start / 5 % 9, c = start % 5;
            if (NameGridEntry(g, r, c)[0] == '\0') continue;
            gs.nameGridRow = g * 9 + r;
            gs.nameGridColumn = c;
            gs.cursorX = 30 + 150 * g + 26 * c;
            gs.cursorY = 120 + 30 * r;
            TitleFrame(p);
            if (gs.cursorY == 400) continue;
            EXPECT_NE(NameGridEntry(gs.nameGridRow / 9, gs.nameGridRow % 9, gs.nameGridColumn)[0], '\0')
                << g << "/" << r << "/" << c;
            EXPECT_EQ(gs.cursorX, 30 + 150 * (gs.nameGridRow / 9) + 26 * gs.nameGridColumn);
        }
    }

    OpenNameEntry();
    Repeat(8, kDown);  // ら
    Repeat(5, kRight);  // past ろ into the next group: わ's column is a gap here, so ー
    EXPECT_STREQ(NameGridEntry(gs.nameGridRow / 9, gs.nameGridRow % 9, gs.nameGridColumn), "ー");
    Repeat(1, kRight);
    Repeat(1, kRight);  // from ・ over three gaps to ラ
    EXPECT_STREQ(NameGridEntry(gs.nameGridRow / 9, gs.nameGridRow % 9, gs.nameGridColumn), "ラ");
    TitleFrame(kLeft);
    EXPECT_STREQ(NameGridEntry(gs.nameGridRow / 9, gs.nameGridRow % 9, gs.nameGridColumn), "・");

    for (int i = 0; i < 5; ++i) TitleFrame(kDecide);
    EXPECT_EQ(gs.nameLength, 4);
    for (const char* slot : gs.nameSlots) EXPECT_STREQ(slot, "・");
    TitleFrame(kCancel);
    EXPECT_EQ(gs.nameLength, 3);
    EXPECT_STREQ(gs.nameSlots[3], "*");
}

TEST(NameEntry, CancelTakesBackACharacterThenLeavesForTheMenu) {
    FrontFresh();
    OpenNameEntry();
    TitleFrame(kDecide);  // あ
    TitleFrame(kCancel);  // taken back: still naming
    EXPECT_EQ(gs.titleState, TitleStep::NameEntry);
    EXPECT_EQ(gs.nameLength, 0);
    EXPECT_STREQ(gs.nameSlots[0], "*");
    TitleFrame(kCancel);  // nothing left to take back: a mistaken NEW GAME
    EXPECT_EQ(gs.titleState, TitleStep::Menu);
    EXPECT_EQ(gs.cursorIndex, 0);
    EXPECT_EQ(gs.cursorX, 255);
    EXPECT_EQ(gs.cursorY, 300);
    KeepFrame("name-entry-left");
    TitleFrame(kDecide);  // and NEW GAME again starts afresh
    EXPECT_EQ(gs.titleState, TitleStep::NameEntry);
    EXPECT_EQ(gs.nameLength, 0);
    EXPECT_EQ(gs.cursorY, 120);
}

TEST(Options, VolumeStepsByFiveOntoTheMultiplesOfFive) {
    FrontFresh();
    struct Case {
        int from;
        Press key;
        int want;
    } const cases[] = {{97, kLeft, 95}, {97, kRight, 100}, {100, kRight, 100}, {3, kLeft, 0}, {0, kLeft, 0}, {50, kRight, 55}};
    for (const Case& c : cases) {
        gs.titleState = TitleStep::Options;
        gs.cursorY = 160;
        gs.sound.volumePercent = c.from;
        TitleFrame(c.key);
        EXPECT_EQ(gs.sound.volumePercent, c.want) << c.from;
    }
    KeepFrame("options");
}

// The last row: left, right or decide turns the message speed over, and
// the option file keeps it in its tenth value.
TEST(Options, MessageSpeedTurnsOverAndIsWritten) {
    FrontFresh();
    gs.titleState = TitleStep::Options;
    gs.cursorY = 160;
    TitleFrame(kDown);
    EXPECT_EQ(gs.cursorY, 180);
    const struct {
        Press key;
        int want;
    } steps[] = {{kRight, 1}, {kLeft, 0}, {kDecide, 1}};
    for (const auto& step : steps) {
        TitleFrame(step.key);
        EXPECT_EQ(gs.options[kOptMessageSpeed], step.want);
        EXPECT_EQ(ReadFileBytes(SavePath("Option.Dat")), Ints({0, 0, 0, 0, 0, 0, 2000, 0, 100, step.want}));
    }
    EXPECT_EQ(gs.titleState, TitleStep::Options) << "decide on this row does not end the program";
    KeepFrame("options-message-speed");
    TitleFrame(kDown);
    EXPECT_EQ(gs.cursorY, 80) << "from the last row down to the first";
}

TEST(Gallery, HeadingsNameOnlyGroupsWithASceneSeen) {
    FrontFresh();
    gs.gallery[2] = 1;  // the second of マリサ's four
    BuildGalleryList();
    const GalleryButton* page = gs.galleryButtons[1];
    EXPECT_EQ(page[1].kind, 1);
    EXPECT_EQ(page[0].kind, 0);
    EXPECT_STREQ(page[0].label, "？");
    EXPECT_STREQ(page[41].label, "マリサ");
    for (int h = 42; h < 50; ++h) EXPECT_STREQ(page[h].label, "？") << h;
    EXPECT_EQ(page[41].kind, 2);
    EXPECT_EQ(page[41].x1, 20);

    FrontFresh();
    gs.gallery[26] = 1;  // button 25 belongs to no heading
    BuildGalleryList();
    EXPECT_EQ(gs.galleryButtons[1][25].kind, 1);
    for (int h = 41; h < 50; ++h) EXPECT_STREQ(gs.galleryButtons[1][h].label, "？") << h;
    // The rows lay out as 4, 4, 5, 3, 4, 6, 4, 4, 5, 2 buttons.
    EXPECT_EQ(gs.galleryButtons[1][25].x1, 125 + 85 * 5);
    EXPECT_EQ(gs.galleryButtons[1][25].y1, 50 + 25 * 5);
    EXPECT_EQ(gs.galleryButtons[1][40].y1, 50 + 25 * 9);
}

// ---- through the program ----

namespace {

std::string Keys(std::initializer_list<std::pair<int, const char*>> presses) {
    std::string out;
    for (const auto& [frame, keys] : presses) out += std::to_string(frame) + " " + keys + "\n";
    return out;
}

// Runs the program from its title (no start script) with this input.
Json RunFromTitle(const Scenario& s, const std::string& input, int frames, int* exitCode = nullptr) {
    s.WriteFile("input.txt", input);
    std::string state = s.dir + "/state.json";
    std::remove(state.c_str());
    std::string cmd = std::string(TAMBERLO_EXE) + " --headless --frames " + std::to_string(frames) +
                      " --data-dir " TAMBERLO_DATA_DIR " --save-dir " + s.dir + "/save --input " + s.dir +
                      "/input.txt --state-out " + state + " 2>/dev/null";
    int rc = std::system(cmd.c_str());
    if (exitCode) *exitCode = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::string text = ReadFileBytes(state);
    const char* p = text.c_str();
    return ParseJson(p);
}

}  // namespace

TEST(TitleFlow, NewGameThroughTheNameEntryToTheHideout) {
    Scenario s;
    // NEW GAME (the cursor starts there without a save), decide; あ; down to 決定; decide.
    Json j = RunFromTitle(s, Keys({{5, "z"}, {6, ""}, {8, "z"}, {9, ""}, {10, "down"}, {19, ""}, {20, "z"}, {21, ""}}),
                          24);
    EXPECT_EQ(*j["ModeFlags"]["titleState"], 0);
    EXPECT_EQ(j["party"][0]["name"].text, "あ");
    EXPECT_EQ(j["map"]["name"].text, "アジト");
    EXPECT_GT(*j["ModeFlags"]["conversationState"], 0);
}

TEST(TitleFlow, CancelOnAnEmptyNameReturnsToNewGame) {
    Scenario s;
    // NEW GAME (the cursor starts there without a save), decide; cancel with nothing entered.
    std::string input = Keys({{5, "z"}, {6, ""}, {8, "x"}, {9, ""}, {11, "z"}, {12, ""}});
    Json back = RunFromTitle(s, input, 10);
    EXPECT_EQ(*back["ModeFlags"]["titleState"], TitleStep::Menu);
    EXPECT_EQ(*back["cursorIndex"], 0);
    EXPECT_EQ(*back["SoundBank"]["currentMusic"], 0);
    Json again = RunFromTitle(s, input, 13);  // decide there opens the name entry again
    EXPECT_EQ(*again["ModeFlags"]["titleState"], TitleStep::NameEntry);
}

TEST(TitleFlow, SaveInOneRunContinueInTheNext) {
    Scenario s;
    // First run: a game in progress saves into slot 2 from the command menu.
    std::string start = "map 0\nscroll 152 128\ngold 4321\nitem 薬草 3\ncompanion 2\nflag 12 1\ntaken 3 4\n";
    std::string save = Keys({{2, "x"},      // the command menu
                             {3, ""},      {4, "down"}, {8, ""},  // to セーブ
                             {10, "z"},    {11, ""},             // the slot list
                             {12, "down"}, {13, ""},             // slot 2
                             {14, "z"},    {15, ""},             // the question
                             {17, "z"},    {18, ""},             // yes
                             {20, "x"},    {21, ""},             // back to the list
                             {22, "x"},    {23, ""}});           // back to the menu
    Json saved = s.Run(start, save, 26, nullptr, "--data-dir " TAMBERLO_DATA_DIR);
    ASSERT_EQ(*saved["ModeFlags"]["saveState"], 0);
    ASSERT_EQ(*saved["front"]["lastSlot"], 1);
    EXPECT_EQ(ReadFileBytes(s.dir + "/save/Save02.dat").size(), 24586u);

    // Second run: the title's CONTINUE, cancel once, then load slot 2.
    std::string load = Keys({{3, "z"}, {4, ""},   // CONTINUE
                             {6, "x"}, {7, ""},   // cancel: back to the title
                             {9, "z"}, {10, ""},  // CONTINUE again
                             {12, "z"}, {13, ""},  // slot 2 (the last one used)
                             {15, "z"}, {16, ""}});  // yes
    Json cancelled = RunFromTitle(s, load, 8);
    EXPECT_EQ(*cancelled["ModeFlags"]["titleState"], TitleStep::Menu);
    EXPECT_EQ(*cancelled["ModeFlags"]["loadState"], 0);
    EXPECT_EQ(*cancelled["cursorIndex"], 1);
    Json listed = RunFromTitle(s, load, 12);
    EXPECT_EQ(*listed["ModeFlags"]["titleState"], TitleStep::Load);
    EXPECT_EQ(*listed["ModeFlags"]["loadState"], LoadStep::List);
    EXPECT_EQ(*listed["front"]["slotSummaries"][1]["present"], 0);
    EXPECT_EQ(*listed["front"]["slotSummaries"][0]["present"], 255);

    Json loaded = RunFromTitle(s, load, 22);
    EXPECT_EQ(*loaded["ModeFlags"]["titleState"], 0);
    EXPECT_EQ(*loaded["ModeFlags"]["loadState"], 0);
    EXPECT_EQ(*loaded["FrameWait"], 16);
    for (const char* key : {"mapNumber", "scrollX", "scrollY", "Gold", "companionRow", "partyMode"})
        EXPECT_EQ(*loaded[key], *saved[key]) << key;
    EXPECT_EQ(loaded["party"][0]["name"].text, "アレル");
    EXPECT_EQ(*loaded["Inventory"][0]["item"], *saved["Inventory"][0]["item"]);
    EXPECT_EQ(*loaded["Inventory"][0]["count"], 3);
    EXPECT_EQ(*loaded["eventFlags"][12], 1);  // bare: any flag comes back
    EXPECT_EQ(loaded["treasureAvailable"].text, saved["treasureAvailable"].text);
    EXPECT_EQ(loaded["treasureAvailable"].text[3 * 50 + 4], '0');
    EXPECT_EQ(*loaded["party"][2]["x"], 80);  // the companion stands on the hero
    EXPECT_EQ(*loaded["party"][0]["facing"], 3);
}

TEST(TitleFlow, OptionsAreWrittenToTheOptionFile) {
    Scenario s;
    // NEW GAME -> OPTION, then to the volume and three steps of five down, back out.
    std::string input = Keys({{3, "down"}, {6, "z"}, {7, ""}, {9, "down"}, {13, ""}, {14, "left"}, {17, ""},
                              {18, "x"}, {19, ""}});
    Json j = RunFromTitle(s, input, 22);
    EXPECT_EQ(*j["ModeFlags"]["titleState"], TitleStep::Menu);
    EXPECT_EQ(*j["SoundBank"]["volumePercent"], 85);
    EXPECT_EQ(ReadFileBytes(s.dir + "/save/Option.Dat"), Ints({0, 0, 0, 0, 0, 0, 2000, 0, 85, 0}));

    // Full screen is written and the program ends at once.
    input = Keys({{3, "down"}, {6, "z"}, {7, ""}, {9, "down"}, {12, ""}, {13, "z"}, {14, ""}});
    int code = -1;
    j = RunFromTitle(s, input, 60, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(*j["frameCount"], 14);
    EXPECT_EQ(ReadFileBytes(s.dir + "/save/Option.Dat"), Ints({1, 0, 0, 0, 0, 0, 2000, 0, 85, 0}));
}

TEST(TitleFlow, GalleryWithTheMouse) {
    Scenario s;
    std::system(("mkdir -p " + s.dir + "/save").c_str());
    std::string seen(400, '\0');
    seen[3 * 4] = seen[9 * 4] = 1;
    s.WriteFile("save/CG.dat", seen);
    // GALLERY; hold the mouse on 遅い for 13 frames (three raises), then on
    // 自動再生; then click scene 3 (row 0, third button).
    std::string input = Keys({{3, "down"}, {5, "z"}, {6, ""},
                              {10, "mouse=600,410 lmb"}, {23, "mouse=600,410"},
                              {25, "mouse=560,390 lmb"}, {26, "mouse=560,390"},
                              {28, "mouse=300,55 lmb"}, {29, "mouse=300,55"},
                              {200, "mouse=590,10 lmb"}, {201, "mouse=590,10"},
                              {205, "x"}, {206, ""}});
    Json j = RunFromTitle(s, input, 29);
    EXPECT_EQ(*j["ModeFlags"]["titleState"], TitleStep::Gallery);
    EXPECT_EQ(*j["front"]["scenePageMs"], 2300);
    EXPECT_EQ(*j["front"]["sceneAutoPlay"], 1);
    EXPECT_EQ(*j["ModeFlags"]["cgEventState"], SceneStep::LoadPicture);
    EXPECT_EQ(*j["sceneNumber"], 3);
    EXPECT_EQ(*j["front"]["sceneFromGallery"], 1);
    EXPECT_EQ(j["front"]["galleryLabels"][2].text, "部屋");
    EXPECT_EQ(j["front"]["galleryLabels"][41].text, "マリサ");
    EXPECT_EQ(j["front"]["galleryLabels"][43].text, "マーニャ");
    EXPECT_EQ(j["front"]["galleryLabels"][42].text, "？");

    // Auto play turns the page once 2.3 s have passed (144 frames of 16 ms).
    j = RunFromTitle(s, input, 171);
    EXPECT_EQ(*j["scene"]["pageIndex"], 0);
    j = RunFromTitle(s, input, 172);
    EXPECT_EQ(*j["scene"]["pageIndex"], 1);
    EXPECT_EQ(*j["ModeFlags"]["cgEventState"], SceneStep::Play);
    // The menu button ends the scene (30 frames have passed since it began).
    j = RunFromTitle(s, input, 202);
    EXPECT_EQ(*j["ModeFlags"]["cgEventState"], 0);
    EXPECT_EQ(*j["front"]["sceneFromGallery"], 0);
    EXPECT_EQ(*j["SoundBank"]["currentMusic"], 2);

    // Cancel leaves for the title with the settings written.
    j = RunFromTitle(s, input, 208);
    EXPECT_EQ(*j["ModeFlags"]["titleState"], TitleStep::Menu);
    EXPECT_EQ(*j["ModeFlags"]["galleryMode"], 0);
    EXPECT_EQ(*j["SoundBank"]["currentMusic"], 0);
    EXPECT_EQ(ReadFileBytes(s.dir + "/save/Option.Dat"), Ints({0, 0, 0, 0, 0, 1, 2300, 0, 100, 0}));
}
