// Windows, cursor, message pages, choices and the text colour.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "core/game_state.h"
#include "core/input.h"
#include "platform/platform.h"
#include "ui/windows.h"
#include "support/frame.h"
#include "support/headless.h"

namespace {

uint32_t Pixel(int x, int y) { return BackBuffer()[y * kScreenWidth + x]; }

// Gives every test the same blank start. TextColour is set only after SetStartupColours, because
// gs.ColorWhite is read from what that call sets.
void FreshStore() {
    InitGameState();
    SetStartupColours();
    gs.TextColour = gs.ColorWhite;
    ClearDrawScreen();
}

}  // namespace

TEST(Windows, FrameHasThreePixelBorderAndRoundedCorners) {
    FreshStore();
    // The arguments are top, left, width and height, judging by the pixels checked below. The box
    // covers x 80..559 (80 + 480 - 1) and y 352..467 (352 + 116 - 1); the last argument 0 draws it
    // opaque.
    MessageWindow(352, 80, 480, 116, 0);
    const uint32_t white = 0xFFFFFF, black = 0;
    // Outer corners are cut, inner corners filled.
    EXPECT_EQ(Pixel(80, 352), black);
    EXPECT_EQ(Pixel(559, 352), black);
    EXPECT_EQ(Pixel(80, 467), black);
    EXPECT_EQ(Pixel(559, 467), black);
    EXPECT_EQ(Pixel(81, 352), white);
    EXPECT_EQ(Pixel(82, 354), white);  // frame is three pixels wide
    EXPECT_EQ(Pixel(83, 356), black);
    EXPECT_EQ(Pixel(83, 355), white);  // inner corner pixel (left+3, top+3)
    EXPECT_EQ(Pixel(556, 355), white);
    EXPECT_EQ(Pixel(560, 400), black);  // nothing right of the window
    KeepFrame("window-frame");
    // The hash pins the whole frame, so any drawing change fails here. The hash is printed in hex
    // so the new value can be compared.
    EXPECT_EQ(FrameHash(), 0x4d106494d4cf8107ull) << std::hex << FrameHash();
}

TEST(Windows, TranslucentWindowBlendsAndResetsTheBlendMode) {
    FreshStore();
    DrawBox(0, 0, 640, 480, GetColor(0, 0, 200), 1);
    // The last argument 1 draws the window translucent over the blue fill. Pixel (432, 32) is left
    // + 1 on the top row, which is part of the frame.
    MessageWindow(32, 431, 113, 64, 1);
    // At alpha 128 each channel lands about halfway between the two colours: red and green 0 ->
    // 128, blue 200 -> 227.
    EXPECT_EQ(Pixel(432, 32), GetColor(128, 128, 227));  // white over blue at 128
    DrawBox(0, 0, 1, 1, gs.ColorWhite, 1);                 // the next box is opaque
    EXPECT_EQ(Pixel(0, 0), 0xFFFFFFu);
}

TEST(Windows, MessagePageSplitsAtSevenLinesAndAtC) {
    FreshStore();
    // Eleven entries go into indexes 0..10: seven text lines, a "C" marker, one more line, "END"
    // and "ALL END".
    const char* lines[] = {"一", "二", "三", "四", "五", "六", "七", "C", "八", "END", "ALL END"};
    for (int i = 0; i < 11; ++i) gs.DialogueLines[i] = lines[i];
    gs.LineIndex = 0;
    DrawMessagePage(0);
    // Seven lines fill one page, so the page stops before the "C" at index 7.
    EXPECT_EQ(gs.PageLineCount, 7);
    KeepFrame("message-page");
    uint64_t firstPage = FrameHash();
    EXPECT_EQ(firstPage, 0x8c646b3b61e9551dull) << std::hex << firstPage;

    gs.LineIndex = 7;  // the "C" alone: nothing drawn, one entry consumed
    DrawMessagePage(0);
    EXPECT_EQ(gs.PageLineCount, 1);
    gs.LineIndex = 8;
    DrawMessagePage(0);
    EXPECT_EQ(gs.PageLineCount, 0);  // ended at "END"
}

TEST(Windows, MessagePageNeverReadsPastTheBlock) {
    FreshStore();
    gs.DialogueLines[0] = "ALL END";
    gs.LineIndex = 0;
    DrawMessagePage(0);
    EXPECT_EQ(gs.PageLineCount, 0);
    // The page count of 5 from index 995 shows that kDialogueLineCount is 1000. It also shows the
    // page stops at the end of the array rather than at seven lines.
    for (int i = 990; i < kDialogueLineCount; ++i) gs.DialogueLines[i] = "x";
    gs.LineIndex = 995;  // five lines left before the end of the lines
    DrawMessagePage(0);
    EXPECT_EQ(gs.PageLineCount, 5);
    // Starting exactly at the end reads no entry at all.
    gs.LineIndex = kDialogueLineCount;
    DrawMessagePage(0);
    EXPECT_EQ(gs.PageLineCount, 0);
}

TEST(Windows, MoveListCursorTable) {
    struct Case {
        const char* what;
        int rows, total;
        int y, scroll;  // before
        int dirX, dirY;
        int wantY, wantScroll, wantIndex;
    };
    // Rows sit 20 pixels apart from y = 44, so 224 is row 9 of 10. The returned index is scroll +
    // row: for y 224 with scroll 90 that is 90 + 9 = 99. dirY 1/2 moves up/down; dirX 1/2 pages by
    // 10 rows, and the scroll clamps to total - rows (100 - 10 = 90).
    const Case cases[] = {
        {"yes/no: up on first row stays", 2, 0, 44, 0, 0, 1, 44, 0, 0},
        {"yes/no: down on last row stays", 2, 0, 64, 0, 0, 2, 64, 0, 1},
        {"yes/no: right jumps to the last", 2, 0, 44, 0, 2, 0, 64, 0, 1},
        {"three rows wrap up", 3, 0, 44, 0, 0, 1, 84, 0, 2},
        {"three rows wrap down", 3, 0, 84, 0, 0, 2, 44, 0, 0},
        {"scroll 0: up on first row goes to last visible", 10, 100, 44, 0, 0, 1, 224, 0, 9},
        {"scroll 3: up on first row scrolls", 10, 100, 44, 3, 0, 1, 44, 2, 2},
        {"bottom row scrolls down", 10, 100, 224, 0, 0, 2, 224, 1, 10},
        {"last page: no downward wrap", 10, 100, 224, 90, 0, 2, 224, 90, 99},
        {"page up from 3 goes to 0 and top", 10, 100, 124, 3, 1, 0, 44, 0, 0},
        {"page up in range keeps the row", 10, 100, 124, 15, 1, 0, 124, 5, 9},
        {"page down from 0 gives 10", 10, 100, 84, 0, 2, 0, 84, 10, 12},
        {"page down clamps to the last page", 10, 100, 84, 85, 2, 0, 84, 90, 92},
    };
    for (const Case& c : cases) {
        // The store is reset for each case, so cursor state from one case never leaks into the
        // next.
        FreshStore();
        gs.cursorY = c.y;
        gs.cursorScroll = c.scroll;
        // dirX and dirY are uint8_t fields, hence the casts.
        gs.dirX = static_cast<uint8_t>(c.dirX);
        gs.dirY = static_cast<uint8_t>(c.dirY);
        int index = MoveListCursor(c.rows, 44, c.total);
        EXPECT_EQ(gs.cursorY, c.wantY) << c.what;
        EXPECT_EQ(gs.cursorScroll, c.wantScroll) << c.what;
        EXPECT_EQ(index, c.wantIndex) << c.what;
    }
}

TEST(Windows, ChoiceCancelGives255AndDecideWins) {
    FreshStore();
    gs.ChoiceState = ChoiceStep::Start;
    // The first call only moves the choice from Start to Running; buttons are read from the next
    // call on.
    RunChoice(2);
    EXPECT_EQ(gs.ChoiceState, ChoiceStep::Running);
    gs.buttonPressed[kCancelButton] = 1;
    RunChoice(2);
    // Cancel ends the choice with state 0 and result 255.
    EXPECT_EQ(gs.ChoiceState, 0);
    EXPECT_EQ(gs.ChoiceResult, 255);

    gs.ChoiceState = ChoiceStep::Start;
    RunChoice(2);
    gs.dirY = kDirDown;
    gs.buttonPressed[kDecideButton] = 1;
    gs.buttonPressed[kCancelButton] = 1;
    // Decide and cancel are pressed in the same call, and decide wins. The down move is applied
    // first, so the result is row 1.
    RunChoice(2);
    EXPECT_EQ(gs.ChoiceResult, 1);
}

TEST(Windows, PickWithHeroAloneFinishesAtOnce) {
    FreshStore();
    gs.partyMode = 1;
    gs.PickState = PickStep::Start;
    gs.ActorRow = 5;
    // With partyMode 1 there is only one member, so the pick is done in a single call and ActorRow
    // is forced to 0 from 5.
    PickPartyMember(0);
    EXPECT_EQ(gs.PickState, PickStep::Done);
    EXPECT_EQ(gs.ActorRow, 0);

    gs.partyMode = 2;
    gs.companionRow = 3;
    gs.PickState = PickStep::Start;
    PickPartyMember(1);
    gs.dirY = kDirDown;
    gs.buttonPressed[kDecideButton] = 1;
    PickPartyMember(1);
    // With argument 1 the result lands in TargetRow. The second choice row maps to the companion's
    // party row, 3.
    EXPECT_EQ(gs.TargetRow, 3);
}

TEST(Windows, TextTurnsOrangeAtAFifthOfMaxHp) {
    FreshStore();
    gs.party[0].maxHp = 100;
    gs.party[0].hp = 21;
    UpdateTextColour();
    // The threshold is one fifth: 21 of 100 is still white, and 20 turns orange.
    EXPECT_EQ(gs.TextColour, gs.ColorWhite);
    gs.party[0].hp = 20;
    UpdateTextColour();
    EXPECT_EQ(gs.TextColour, gs.ColorOrange);
    gs.party[0].hp = 100;
    gs.partyMode = 2;
    gs.companionRow = 2;
    gs.party[2].maxHp = 50;
    gs.party[2].hp = 50;
    gs.party[2].poisoned = 1;
    UpdateTextColour();
    // With partyMode 2 the companion at companionRow is checked too. A poisoned companion turns
    // the text orange even at full hp.
    EXPECT_EQ(gs.TextColour, gs.ColorOrange);
}
