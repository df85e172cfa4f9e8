/*
 * Runs the title screen as a state machine in gs.titleState, one step per RunTitle call each
 * frame. Enter puts the cursor on CONTINUE when a slot can be loaded and prefetches the picture,
 * LoadPicture loads it, and Menu hands control to the name entry, the load screen, the gallery,
 * the options or Leave. The sub-screens share gs's cursor fields, so the gallery and the options
 * save the menu cursor on entry and the options restore it on cancel. Confirming a name resets the
 * store for a new game, and Leave frees the title picture and sets the state to Idle.
 */
#include "front/title.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/audio.h"
#include "core/game_state.h"
#include "core/input.h"
#include "front/new_game.h"
#include "data/roster.h"
#include "front/option_file.h"
#include "front/save_screens.h"
#include "front/save_slots.h"
#include "front/unsaved_play.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "ui/field_messages.h"
#include "ui/windows.h"
#include "story/story_rules.h"

namespace {


// clang-format off
const char* const kNameGrid[kNameGroups][kNameRows][kNameColumns] = {
    {{"あ", "い", "う", "え", "お"}, {"か", "き", "く", "け", "こ"}, {"さ", "し", "す", "せ", "そ"},
     {"た", "ち", "つ", "て", "と"}, {"な", "に", "ぬ", "ね", "の"}, {"は", "ひ", "ふ", "へ", "ほ"},
     {"ま", "み", "む", "め", "も"}, {"や", "", "ゆ", "", "よ"},     {"ら", "り", "る", "れ", "ろ"}},
    {{"わ", "", "を", "", "ん"},     {"が", "ぎ", "ぐ", "げ", "ご"}, {"ざ", "じ", "ず", "ぜ", "ぞ"},
     {"だ", "ぢ", "づ", "で", "ど"}, {"ば", "び", "ぶ", "べ", "ぼ"}, {"ぱ", "ぴ", "ぷ", "ぺ", "ぽ"},
     {"ゃ", "ゅ", "ょ", "っ", ""},   {"ぁ", "ぃ", "ぅ", "ぇ", "ぉ"}, {"ー", "・", "", "", ""}},
    {{"ア", "イ", "ウ", "エ", "オ"}, {"カ", "キ", "ク", "ケ", "コ"}, {"サ", "シ", "ス", "セ", "ソ"},
     {"タ", "チ", "ツ", "テ", "ト"}, {"ナ", "ニ", "ヌ", "ネ", "ノ"}, {"ハ", "ヒ", "フ", "ヘ", "ホ"},
     {"マ", "ミ", "ム", "メ", "モ"}, {"ヤ", "", "ユ", "", "ヨ"},     {"ラ", "リ", "ル", "レ", "ロ"}},
    {{"ワ", "", "ヲ", "", "ン"},     {"ガ", "ギ", "グ", "ゲ", "ゴ"}, {"ザ", "ジ", "ズ", "ゼ", "ゾ"},
     {"ダ", "ヂ", "ヅ", "デ", "ド"}, {"バ", "ビ", "ブ", "ベ", "ボ"}, {"パ", "ピ", "プ", "ペ", "ポ"},
     {"ャ", "ュ", "ョ", "ッ", ""},   {"ァ", "ィ", "ゥ", "ェ", "ォ"}, {"ー", "・", "", "", ""}},
};
// clang-format on

enum MenuItem { kItemNewGame, kItemContinue, kItemGallery, kItemOption, kItemExit };
// Indexed by gs.cursorIndex in the order of MenuItem; Menu's switch sends every index past
// kItemOption, here only EXIT, to its default branch.
const char* const kMenuItems[5] = {"ＮＥＷ　ＧＡＭＥ", "ＣＯＮＴＩＮＵＥ", "ＧＡＬＬＥＲＹ", "ＯＰＴＩＯＮ", "ＥＸＩＴ"};
constexpr int kMenuX = 255;
// Item i is drawn at y = 300 + 20 * i, so CONTINUE (index 1) sits at 320, which is where
// MenuCursorOn(1) puts the cursor.
constexpr int kMenuTop = 300;

// Resource number of the title picture among the "CG" resources; Enter prefetches it and
// LoadPicture loads it on the following frame.
constexpr int kTitlePicture = 300;

// Entries 0 to 2 are the stored kOptWindowSize values and entry 3 is full screen; OptionsInput
// maps the cursor row to the options with the same numbering.
const char* const kWindowItems[4] = {"ウインドウ( 640×480)", "ウインドウ( 960×720)", "ウインドウ(1280×960)",
                                     "フルスクリーン"};

constexpr int kConfirmX = 480;
// OnConfirm tests only cursorY; grid rows lie at 120 + 30 * row, at most 360 for row 8, so 400 can
// only be the confirm item.
constexpr int kConfirmY = 400;
// The grid's characters sit two pixels right of where the cursor's tip
// points, so the tip never touches the character it points at.
constexpr int kGridTextX = 42;

constexpr int kVolumeStep = 5;

// The one-line key help of the title and the name entry: dim, at the foot.
const char kTitleKeys[] = "Ｚ：決定　Ｘ：キャンセル　矢印：移動";
const char kNameKeys[] = "Ｚ：入力　Ｘ：一文字消す（空ならタイトルへ）";

// Every help line uses the same fixed dim colour instead of gs.TextColour.
void DrawKeyHelp(int x, int y, const char* line) { DrawString(x, y, line, GetColor(150, 150, 170)); }

void CursorSound() { PlayEffect(kSoundCursor); }

// ---- the menu ----

void LoadTitlePicture() {
    // The title can be entered again after the ending, so any handle still held is released before
    // the new load replaces it.
    DeleteGraph(gs.titlePicture);
    gs.titlePicture = LoadGraphToResource(kTitlePicture, "CG");
}

void DrawMenu() {
    DrawBackdrop(gs.titlePicture);
    MessageWindow(kMenuTop - 12, kMenuX - 15, 176, 122, 1);
    for (int i = 0; i < 5; ++i) DrawString(kMenuX + 20, kMenuTop + 20 * i, kMenuItems[i], gs.TextColour);
    // Centred by assuming each unit that SjisLength counts is 8 pixels wide.
    DrawKeyHelp((kScreenWidth - 8 * SjisLength(kTitleKeys)) / 2, 452, kTitleKeys);
    DrawCursor();
}

void MenuCursorOn(int index) {
    gs.cursorX = kMenuX;
    gs.cursorY = kMenuTop + 20 * index;
    gs.cursorIndex = index;
    gs.cursorScroll = 0;
}

// (30,120) is the first grid cell, the same place PlaceGridCursor(0, 0) gives; "*" marks an empty
// name slot, which ConfirmName and the cancel key both rely on.
void StartNameEntry() {
    gs.cursorX = 30;
    gs.cursorY = 120;
    gs.nameGridColumn = 0;
    gs.nameGridRow = 0;
    gs.nameLength = 0;
    SetName(0, "****");
    for (const char*& slot : gs.nameSlots) slot = "*";
    PlayMusic(kMusicNameEntry);
}

// NEW GAME returns before DrawMenu because NameEntry draws its own screen from the next frame; the
// other choices still draw the menu on this frame.
void Menu() {
    MoveListCursor(5, kMenuTop, 0);
    if (ButtonPressed(kDecideButton)) {
        switch (gs.cursorIndex) {
            case kItemNewGame:
                StartNameEntry();
                gs.titleState = TitleStep::NameEntry;
                return;
            case kItemContinue:
                gs.loadCancelled = 0;
                OpenLoadScreen();
                gs.titleState = TitleStep::Load;
                break;
            case kItemGallery: gs.titleState = TitleStep::GalleryOpen; break;
            case kItemOption: gs.titleState = TitleStep::OptionsOpen; break;
            default:
                // Exit goes through Leave so the title picture is freed before the title goes
                // idle.
                gs.quitRequested = 1;
                gs.titleState = TitleStep::Leave;
                break;
        }
    }
    DrawMenu();
}

// ---- name entry ----

int Group() { return gs.nameGridRow / kNameRows; }
// nameGridRow packs the group and the row together as group * kNameRows + row, so 20 means group
// 2, row 2.
int RowInGroup() { return gs.nameGridRow % kNameRows; }
bool OnConfirm() { return gs.cursorY == kConfirmY; }

// Column across all four groups, 0-19.
int Across() { return Group() * kNameColumns + gs.nameGridColumn; }

// Across 13 splits into group 2 (13 / 5) and column 3 (13 % 5).
const char* EntryAt(int across, int row) {
    return NameGridEntry(across / kNameColumns, row, across % kNameColumns);
}

// Across 13, row 2 gives column 3, nameGridRow 2 * 9 + 2 = 20, cursorX 30 + 300 + 78 = 408 and
// cursorY 120 + 60 = 180.
void PlaceGridCursor(int across, int row) {
    gs.nameGridColumn = across % kNameColumns;
    gs.nameGridRow = (across / kNameColumns) * kNameRows + row;
    gs.cursorX = 30 + 150 * (across / kNameColumns) + 26 * gs.nameGridColumn;
    gs.cursorY = 120 + 30 * row;
}

// Moves skip the grid's gaps; the cursor never comes to rest on a gap (it
// stays where it was when only gaps lie ahead).
void StepAcross(int direction) {
    int row = RowInGroup();
    // Searches only within the current row, stopping at across 0 or 19; when only gaps lie ahead,
    // the cursor is not moved.
    for (int to = Across() + direction; to >= 0 && to < kNameGroups * kNameColumns; to += direction) {
        if (EntryAt(to, row)[0] != '\0') {
            PlaceGridCursor(to, row);
            return;
        }
    }
}

void StepUp() {
    if (OnConfirm()) {
        // Across 15 puts cursorX at 30 + 450 = 480, the same as kConfirmX, so moving up from
        // confirm lands directly above it.
        PlaceGridCursor(3 * kNameColumns, kNameRows - 1);  // "ー" of the last group
        return;
    }
    for (int row = RowInGroup() - 1; row >= 0; --row) {
        if (EntryAt(Across(), row)[0] != '\0') {
            PlaceGridCursor(Across(), row);
            return;
        }
    }
}

// Moving down past row 8 reaches confirm and leaves nameGridColumn and nameGridRow unchanged;
// StepUp ignores them and goes to a fixed cell.
void StepDown() {
    if (OnConfirm()) return;
    for (int row = RowInGroup() + 1; row <= kNameRows; ++row) {
        if (row == kNameRows) {
            gs.cursorX = kConfirmX;
            gs.cursorY = kConfirmY;
            return;
        }
        if (EntryAt(Across(), row)[0] != '\0') {
            PlaceGridCursor(Across(), row);
            return;
        }
    }
}

void ConfirmName() {
    // Slots fill from index 0, so a "*" in slot 0 means the name is empty, and an empty name is
    // refused.
    if (std::strcmp(gs.nameSlots[0], "*") == 0) {
        PlayEffect(kSoundRefusal);
        return;
    }
    std::string name;
    for (int k = 0; k < kNameSlots; ++k)
        if (std::strcmp(gs.nameSlots[k], "*") != 0) name += gs.nameSlots[k];
    // Slot 0 is known to hold a character here; the unused slots after it become "" so that no "*"
    // stays in nameSlots.
    for (int k = 1; k < kNameSlots; ++k)
        if (std::strcmp(gs.nameSlots[k], "*") == 0) gs.nameSlots[k] = "";
    SetName(0, name.c_str());
    ResetNewGame();
    ReturnToHideout(HideoutReturn::NewGame);
    // Nothing else says which key opens the command menu.
    gs.menuHintMs = kMenuHintMs;
    gs.titleState = TitleStep::Leave;
}

// Gap entries are drawn as "" strings, so the loops need no check for them.
void DrawNameEntry() {
    DrawBox(0, 0, kScreenWidth, kScreenHeight, gs.ColorBlack, 1);
    DrawString(30, 10, "名前を入力して下さい", gs.TextColour);
    DrawString(500, 400, "決定", gs.TextColour);
    for (int g = 0; g < kNameGroups; ++g)
        for (int r = 0; r < kNameRows; ++r)
            for (int c = 0; c < kNameColumns; ++c)
                DrawString(kGridTextX + 150 * g + 26 * c, 120 + 30 * r, kNameGrid[g][r][c], gs.TextColour);
    DrawCursor();
    for (int k = 0; k < kNameSlots; ++k) DrawString(280 + 17 * k, 60, gs.nameSlots[k], gs.TextColour);
    DrawKeyHelp(30, 440, kNameKeys);
}

// A mistaken NEW GAME: back to the menu, on the item that led here.
void LeaveNameEntry() {
    // Index 0 is NEW GAME, the item that opened the name entry.
    MenuCursorOn(0);
    PlayMusic(kMusicTitle);
    gs.titleState = TitleStep::Menu;
    DrawMenu();
}

void NameEntry() {
    if (ButtonPressed(kDecideButton)) {
        if (OnConfirm()) {
            ConfirmName();
            // A refused confirm keeps the state at NameEntry, and the screen is then drawn below
            // as usual.
            if (gs.titleState != TitleStep::NameEntry) return;
        } else if (gs.nameLength >= kNameSlots) {
            // Four characters are all the name holds.
            PlayEffect(kSoundRefusal);
        } else {
            gs.nameSlots[gs.nameLength] = EntryAt(Across(), RowInGroup());
            ++gs.nameLength;
        }
    }
    // Cancel removes the last character, or leaves the name entry when nothing has been entered.
    if (ButtonPressed(kCancelButton)) {
        if (gs.nameLength == 0) {
            LeaveNameEntry();
            return;
        }
        --gs.nameLength;
        gs.nameSlots[gs.nameLength] = "*";
    }
    // cursorX is 30 only in the leftmost column, and 584 is the rightmost (30 + 450 + 104);
    // confirm has no left or right moves. The sound plays even when StepAcross finds no cell to
    // move to.
    if (gs.dirX == kDirLeft && gs.cursorX != 30 && !OnConfirm()) {
        StepAcross(-1);
        CursorSound();
    } else if (gs.dirX == kDirRight && gs.cursorX < 584 && !OnConfirm()) {
        StepAcross(1);
        CursorSound();
    }
    if (gs.dirY == kDirUp) {
        StepUp();
        CursorSound();
    } else if (gs.dirY == kDirDown) {
        StepDown();
        CursorSound();
    }
    DrawNameEntry();
}

// ---- options ----

// The last row: the message speed.
constexpr int kMessageSpeedY = 180;

void OptionsInput() {
    if (gs.dirY == kDirUp) {
        // Six rows from y 80 to 180, wrapping at both ends; cursorIndex 0 to 3 are the display
        // choices, 4 is the volume (160) and 5 is the message speed (180).
        gs.cursorY = gs.cursorY <= 80 ? kMessageSpeedY : gs.cursorY - 20;
        CursorSound();
    } else if (gs.dirY == kDirDown) {
        gs.cursorY = gs.cursorY >= kMessageSpeedY ? 80 : gs.cursorY + 20;
        CursorSound();
    }
    gs.cursorIndex = (gs.cursorY - 80) / 20;
    // When PageDisplayChoices returns something, the first four rows apply its choices at once and
    // the program keeps running.
    if (gs.cursorIndex < 4 && ButtonPressed(kDecideButton) && PageDisplayChoices()) {
        ChoosePageDisplay(gs.cursorIndex);
        CursorSound();
    } else if (gs.cursorIndex < 4 && ButtonPressed(kDecideButton)) {
        // The new window takes effect when the program is started again.
        gs.options[kOptFullScreen] = gs.cursorIndex == 3 ? 1 : 0;
        gs.options[kOptWindowSize] = gs.cursorIndex == 3 ? 0 : gs.cursorIndex;
        SaveOptions();
        gs.quitRequested = 1;
        gs.titleState = TitleStep::Leave;
        return;
    }
    if (gs.cursorIndex == 4 && gs.dirX != 0) {
        // Steps of five, landing on the multiples of five from any value.
        int& v = gs.sound.volumePercent;
        // Volume 23 goes left to (22 / 5) * 5 = 20 and right to (4 + 1) * 5 = 25; min keeps 98
        // going right at 100.
        if (gs.dirX == kDirLeft && v > 0) v = (v - 1) / kVolumeStep * kVolumeStep;
        if (gs.dirX == kDirRight && v < 100) v = std::min(100, (v / kVolumeStep + 1) * kVolumeStep);
        CursorSound();
        ApplyVolume();
        SaveOptions();
    }
    // Any left or right press, or decide, flips the speed between 0 and 1.
    if (gs.cursorIndex == 5 && (gs.dirX != 0 || ButtonPressed(kDecideButton))) {
        int& speed = gs.options[kOptMessageSpeed];
        speed = speed == 1 ? 0 : 1;
        CursorSound();
        SaveOptions();
    }
    if (ButtonPressed(kCancelButton)) {
        // Brings back the menu cursor saved by OptionsOpen.
        RestoreCursor(0);
        gs.titleState = TitleStep::Menu;
    }
}

void DrawOptions() {
    DrawBox(0, 0, kScreenWidth, kScreenHeight, gs.ColorBlack, 1);
    DrawString(0, 0, "Ｘキー　タイトルに戻る。", gs.TextColour);
    const PageDisplay* page = PageDisplayChoices();
    DrawString(0, 20, page ? page->notes[0] : "ウインドウの変更は一旦プログラムを終了させます。再度立ち上げて下さい。",
               gs.TextColour);
    DrawString(0, 40, page ? page->notes[1] : "ウインドウは手動でもサイズ変更出来ます", gs.TextColour);
    for (int i = 0; i < 4; ++i) DrawString(20, 80 + 20 * i, page ? page->items[i] : kWindowItems[i], gs.TextColour);
    if (!page) {
        // The mode the game opens in now (the display keys change it too).
        int current = gs.options[kOptFullScreen] == 1 ? 3 : std::clamp(gs.options[kOptWindowSize], 0, 2);
        DrawString(200, 80 + 20 * current, "← 現在", gs.TextColour);
    }
    DrawFormatString(20, 160, gs.TextColour, "音ボリューム　%d", gs.sound.volumePercent);
    DrawString(180, 160, "左右キーで調整", gs.TextColour);
    DrawFormatString(20, kMessageSpeedY, gs.TextColour, "メッセージ速度　%s",
                     gs.options[kOptMessageSpeed] == 1 ? "はやい" : "ふつう");
    DrawString(220, kMessageSpeedY, "左右キーで切替（はやい：自動で進む）", gs.TextColour);
    DrawString(0, 440, "Ｆ１キー　操作説明（どの画面でも開けます）", gs.TextColour);
    DrawCursor();
}

}  // namespace

// Indices outside the grid give "", so callers treat them like the grid's gaps.
const char* NameGridEntry(int group, int row, int column) {
    if (group < 0 || group >= kNameGroups || row < 0 || row >= kNameRows || column < 0 || column >= kNameColumns)
        return "";
    return kNameGrid[group][row][column];
}

void StartTitle() {
    gs.titleState = TitleStep::Enter;
    // With nothing remembered, HasUnsavedPlay reports a game begun after this as unsaved until
    // RememberSavedPlay runs.
    ForgetSavedPlay();
}
void SkipTitle() { gs.titleState = TitleStep::Idle; }

void RunTitle() {
    switch (gs.titleState) {
        case TitleStep::Enter:
            // "ＣＯＮＴＩＮＵＥ" when there is a game to continue, else "ＮＥＷ　ＧＡＭＥ".
            MenuCursorOn(AnySlotUsable() ? 1 : 0);
            gs.titleState = TitleStep::LoadPicture;
            PrefetchGraphResource(kTitlePicture, "CG");  // shown from the next frame
            DrawBox(0, 0, kScreenWidth, kScreenHeight, gs.ColorBlack, 1);
            break;
        case TitleStep::LoadPicture:
            LoadTitlePicture();
            gs.FrameWait = 96;
            gs.titleState = TitleStep::Menu;
            DrawMenu();
            break;
        case TitleStep::Menu: Menu(); break;
        case TitleStep::NameEntry: NameEntry(); break;
        case TitleStep::Load:
            // The load screen runs only while loadState is above 0; once it is Idle, a cancel
            // returns to the menu and a loaded slot leaves the title.
            if (gs.loadState > 0) RunLoadScreen();
            if (gs.loadState == LoadStep::Idle) {
                if (gs.loadCancelled == 1) {
                    gs.FrameWait = 96;
                    gs.titleState = TitleStep::Menu;
                    DrawMenu();
                } else {
                    gs.titleState = TitleStep::Leave;
                }
            }
            break;
        case TitleStep::GalleryOpen:
            SaveCursor(0);
            gs.cursorX = 125;
            gs.cursorY = 50;
            gs.galleryRow = 0;
            gs.galleryColumn = 0;
            gs.galleryMoveCount = 0;
            gs.galleryMode = 1;
            gs.sceneFromGallery = 0;
            gs.buttonMode[kDecideButton] = kUntilReleased;  // the decide that opened the gallery must be let go first
            BuildGalleryList();
            PlayMusic(kMusicNameEntry);
            gs.FrameWait = 16;
            gs.titleState = TitleStep::Gallery;
            DrawBox(0, 0, kScreenWidth, kScreenHeight, gs.ColorBlack, 1);
            break;
        // Unused as a screen of its own; it just passes on to Gallery.
        case TitleStep::GallerySpare: gs.titleState = TitleStep::Gallery; break;
        case TitleStep::Gallery: RunGallery(); break;
        case TitleStep::OptionsOpen:
            SaveCursor(0);
            gs.cursorX = 0;
            gs.cursorY = 80;
            gs.cursorIndex = 0;
            gs.titleState = TitleStep::Options;
            DrawOptions();
            break;
        case TitleStep::Options:
            OptionsInput();
            // OptionsInput may have moved to Menu or Leave, so the screen drawn is chosen by the
            // state after it runs.
            if (gs.titleState == TitleStep::Options) DrawOptions();
            if (gs.titleState == TitleStep::Menu) DrawMenu();
            break;
        case TitleStep::Leave:
            // Every way out of the title passes through here, so the picture is released exactly
            // here.
            DeleteGraph(gs.titlePicture);
            gs.titlePicture = -1;
            gs.titleState = TitleStep::Idle;
            gs.FrameWait = 16;
            break;
        default: break;
    }
}
