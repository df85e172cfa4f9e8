// The gallery of the title screen: the scenes already seen, their playback
// settings, and the scenes themselves played with a menu button on top.
#include <cstring>

#include "core/audio.h"
#include "core/game_state.h"
#include "core/input.h"
#include "front/option_file.h"
#include "front/scene_player.h"
#include "front/scene_scripts.h"
#include "front/title.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "ui/windows.h"

namespace {

// x1 value that ends a page's button list; BuildGalleryList first fills every slot with it, so
// EndOfPage stops at the first unused slot.
constexpr int kEndOfPage = 999;

// The order matches kSettings, so each value is also the button's index on page 0.
enum SettingButton {
    kTextOn = 0, kTextOff, kMusicOn, kMusicOff, kEffectsOn, kEffectsOff,
    kManual, kAuto, kFaster, kSlower, kEnd, kSettingCount
};

// Each setting is kind 1 (active); the rectangles line up with PlaceCursor's settings grid:
// columns at x 440 and 535, rows 25 px apart from y 305.
const GalleryButton kSettings[kSettingCount] = {
    {1, 0, 440, 305, 530, 325, "ﾃｷｽﾄ有り"},   {1, 0, 535, 305, 625, 325, "ﾃｷｽﾄ無し"},
    {1, 0, 440, 330, 530, 350, "音楽有り"},   {1, 0, 535, 330, 625, 350, "音楽無し"},
    {1, 0, 440, 355, 530, 375, "効果音有り"}, {1, 0, 535, 355, 625, 375, "効果音無し"},
    {1, 0, 440, 380, 530, 400, "手動再生"},   {1, 0, 535, 380, 625, 400, "自動再生"},
    {1, 0, 535, 405, 578, 425, "早い"},       {1, 0, 582, 405, 625, 425, "遅い"},
    {1, 0, 440, 405, 530, 425, "ＥＮＤ"},
};

constexpr int kSceneRows = 10;
// Scene buttons per row; they add up to 41, the count of scene labels, and one character's scenes
// may run over two rows.
const int kRowLength[kSceneRows] = {4, 4, 5, 3, 4, 6, 4, 4, 5, 2};

const char* const kSceneLabels[kSceneCount] = {
    "宿", "縁結び", "部屋", "結婚",                                // マリサ
    "宿", "星見", "部屋", "結婚",                                  // ミネア
    "劇場", "宿", "月の泉", "部屋", "結婚",                        // マーニャ
    "昔話１", "昔話２", "昔話３", "宿", "和解", "部屋", "結婚",    // ルイーダ
    "オアシス", "宿", "癒しの泉", "部屋", "決別", "結婚",          // ビアンカ
    "宿", "書庫", "部屋", "結婚",                                  // ルル
    "宿", "飛空船", "部屋", "結婚",                                // アリーナ
    "魔女", "宿", "浄化", "部屋", "結婚",                          // ピサコ
    "晩餐会", "祝宴",                                              // みんな
};

// A heading labels one row and covers a range of scene button indices, numbered row by row as
// BuildGalleryList lays them out; a range can reach into the next row, as 13-19 spans rows 3 and
// 4.
struct Heading {
    int row;
    const char* label;
    int first, last;  // scene buttons of the heading
};
const Heading kHeadings[9] = {
    {0, "マリサ", 0, 3},     {1, "ミネア", 4, 7},   {2, "マーニャ", 8, 12},
    {3, "ルイーダ", 13, 19}, {5, "ビアンカ", 20, 24}, {6, "ルル", 26, 29},
    {7, "アリーナ", 30, 33}, {8, "ピサコ", 34, 38}, {9, "みんな", 39, 40},
};

const GalleryButton kMenuButton = {1, 0, 540, 0, 640, 20, "メニュー"};

// Page 0 holds the settings, page 1 the scene buttons followed by the headings, page 2 only the
// menu button shown during a scene.
GalleryButton& Button(int page, int index) { return gs.galleryButtons[page][index]; }

bool EndOfPage(int page, int index) {
    return index >= kGalleryPageButtons || Button(page, index).x1 == kEndOfPage;
}

// Edges count as inside.
bool Inside(const GalleryButton& b, int x, int y) { return x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2; }

// The first active button of a page under the pointer, or -1.
int ActiveButtonAt(int page, int x, int y) {
    for (int i = 0; !EndOfPage(page, i); ++i)
        if (Button(page, i).kind == 1 && Inside(Button(page, i), x, y)) return i;
    return -1;
}

// Rows 0-9 are scene rows, 10-13 the two-column settings pairs, and row 14 holds END, faster and
// slower.
int RowLength(int row) {
    if (row < kSceneRows) return kRowLength[row];
    return row < 14 ? 2 : 3;
}

// Puts the cursor on the top-left corner of the button at galleryRow and galleryColumn: row 11,
// column 1 gives (535, 330), the music-off button. Row 14 reads its corners from the buttons
// because their widths differ.
void PlaceCursor() {
    int row = gs.galleryRow, column = gs.galleryColumn;
    if (row < kSceneRows) {
        gs.cursorX = 125 + 85 * column;
        gs.cursorY = 50 + 25 * row;
    } else if (row < 14) {
        gs.cursorX = 440 + 95 * column;
        gs.cursorY = 305 + 25 * (row - kSceneRows);
    } else {
        static const int kRowButtons[3] = {kEnd, kFaster, kSlower};
        const GalleryButton& b = Button(0, kRowButtons[column]);
        gs.cursorX = b.x1;
        gs.cursorY = b.y1;
    }
}

// The button whose corner is the cursor, on the settings or scene page.
bool ButtonUnderCursor(int* page, int* index) {
    for (int p = 0; p < 2; ++p)
        for (int i = 0; !EndOfPage(p, i); ++i)
            if (Button(p, i).x1 == gs.cursorX && Button(p, i).y1 == gs.cursorY) {
                *page = p;
                *index = i;
                return true;
            }
    return false;
}

// n counts from 1: button index 0 plays scene 1. Zeroing galleryClickCount restarts the 30-frame
// wait before Mouse may close the scene, since Mouse treats a held left button as a click on every
// frame.
void PlayGalleryScene(int n) {
    gs.hoverPage = 3;
    gs.sceneFromGallery = 1;
    StartScene(n);
    gs.galleryClickCount = 0;
    gs.autoPlayElapsed = 0;
}

// Clamps to 100-10000 ms: 150 made faster gives 50, which becomes 100.
void ChangePageTime(int delta) {
    int ms = gs.scenePageMs + delta;
    gs.scenePageMs = ms < 100 ? 100 : ms > 10000 ? 10000 : ms;
}

// The page-time buttons act on the first frame of a press, then on every
// sixth frame while it is held.
bool SpeedRepeat(uint8_t heldBit) {
    // Bit 1 is the decide key and bit 2 the mouse, so releasing one does not restart the other's
    // repeat; each caller clears its own bit on release.
    if ((gs.gallerySpeedHeld & heldBit) == 0) {
        gs.gallerySpeedHeld |= heldBit;
        gs.repeatCounter = 0;
        return true;
    }
    return RepeatTick();
}

// kAuto resets the clock so the first page waits a full interval; kEnd saves the options and sets
// titleState to LoadPicture, which RunGallery checks after Mouse and after Keys to leave the
// gallery.
void ApplySetting(int index) {
    switch (index) {
        case kTextOn: gs.sceneTextOff = 0; break;
        case kTextOff: gs.sceneTextOff = 1; break;
        case kMusicOn: gs.sceneMusicOff = 0; break;
        case kMusicOff: gs.sceneMusicOff = 1; break;
        case kEffectsOn: gs.sceneEffectsOff = 0; break;
        case kEffectsOff: gs.sceneEffectsOff = 1; break;
        case kManual: gs.sceneAutoPlay = 0; break;
        case kAuto:
            gs.sceneAutoPlay = 1;
            gs.autoPlayElapsed = 0;
            gs.autoPlayStamp = GetNowCount();
            break;
        case kFaster: ChangePageTime(-100); break;
        case kSlower: ChangePageTime(100); break;
        case kEnd:
            SaveOptions();
            gs.titleState = TitleStep::LoadPicture;
            RestoreCursor(0);
            break;
        default: break;
    }
}

// Rederived each frame, so a pair's red button always matches the current setting; the speed and
// END buttons are never marked.
void MarkSettings() {
    Button(0, kTextOn).selected = gs.sceneTextOff == 0;
    Button(0, kTextOff).selected = gs.sceneTextOff == 1;
    Button(0, kMusicOn).selected = gs.sceneMusicOff == 0;
    Button(0, kMusicOff).selected = gs.sceneMusicOff == 1;
    Button(0, kEffectsOn).selected = gs.sceneEffectsOff == 0;
    Button(0, kEffectsOff).selected = gs.sceneEffectsOff == 1;
    Button(0, kManual).selected = gs.sceneAutoPlay == 0;
    Button(0, kAuto).selected = gs.sceneAutoPlay == 1;
}

// hoverPage is the button page plus one (1 settings, 2 scenes, 3 the menu button during a scene)
// and 0 for nothing. The left button is read as held, not as a new press.
void Mouse() {
    int x = 0, y = 0;
    GetMousePoint(&x, &y);
    bool down = (GetMouseInput() & MOUSE_INPUT_LEFT) != 0;
    // Releasing the mouse clears its repeat bit, so the next press acts at once.
    if (!down) gs.gallerySpeedHeld &= ~2;
    if (gs.cgEventState == SceneStep::Idle) {
        int i = ActiveButtonAt(0, x, y);
        gs.hoverPage = 1;
        if (i < 0) {
            i = ActiveButtonAt(1, x, y);
            gs.hoverPage = 2;
        }
        gs.hoverIndex = i;
        if (i < 0) {
            gs.hoverPage = 0;
            return;
        }
    } else {
        // ActiveButtonAt returns 0 only over the menu button, so any other result means the
        // pointer is elsewhere; a hidden text frame hides the button too.
        if (gs.textHidden != 0 || ActiveButtonAt(2, x, y) != 0) {
            gs.hoverPage = 0;
            return;
        }
        gs.hoverPage = 3;
        gs.hoverIndex = 0;
    }
    if (!down) return;
    if (gs.hoverPage == 1) {
        if (gs.hoverIndex == kFaster || gs.hoverIndex == kSlower) {
            if (SpeedRepeat(2)) ApplySetting(gs.hoverIndex);
        } else {
            ApplySetting(gs.hoverIndex);
        }
    } else if (gs.hoverPage == 2) {
        // Headings follow the scenes and are not kind 1, so they never hover; the check keeps the
        // scene number in range.
        if (gs.hoverIndex < kSceneCount) PlayGalleryScene(gs.hoverIndex + 1);
    } else if (gs.galleryClickCount >= 30) {
        gs.galleryClickCount = 0;
        gs.sound.musicOff = 0;
        gs.sound.effectsOff = 0;
        gs.sceneFromGallery = 0;
        CloseScene();
    }
}

void Keys() {
    int page = -1, index = -1;
    bool under = ButtonUnderCursor(&page, &index);
    bool speed = under && page == 0 && (index == kFaster || index == kSlower);
    // The page-time buttons repeat, so while one is under the cursor the decide key reports on
    // every frame and SpeedRepeat thins that out.
    if (gs.buttonPressed[kDecideButton] == 1) {
        if (speed) {
            gs.buttonMode[kDecideButton] = kEveryFrame;  // held, the key fires every frame
            if (SpeedRepeat(1)) {
                PlayEffect(kSoundClick);
                ApplySetting(index);
            }
        } else if (under && page == 0) {
            PlayEffect(kSoundClick);
            ApplySetting(index);
        } else if (under && page == 1 && index < kSceneCount && Button(1, index).kind == 1) {
            PlayEffect(kSoundClick);
            PlayGalleryScene(index + 1);
        }
    } else {
        // Without a press the key returns to one report per press and its repeat bit is dropped.
        gs.buttonMode[kDecideButton] = kOncePerPress;
        gs.gallerySpeedHeld &= ~1;
    }
    // A setting or scene started above can change titleState or cgEventState; the cursor then
    // stays put this frame.
    if (gs.titleState != TitleStep::Gallery || gs.cgEventState != SceneStep::Idle) return;

    // galleryMoveCount caps at 5 and is zeroed on each move, so a held direction moves the cursor
    // once every five frames.
    if (gs.galleryMoveCount < 5) ++gs.galleryMoveCount;
    if (gs.galleryMoveCount < 5 || (gs.dirX == 0 && gs.dirY == 0)) return;
    gs.galleryMoveCount = 0;
    int& row = gs.galleryRow;
    int& column = gs.galleryColumn;
    if (gs.dirX == kDirLeft && column > 0) {
        --column;
        PlayEffect(kSoundCursor);
    } else if (gs.dirX == kDirRight) {
        PlayEffect(kSoundCursor);
        if (column + 1 < RowLength(row)) ++column;
    }
    if (gs.dirY == kDirUp && row > 0) {
        --row;
        PlayEffect(kSoundCursor);
        // Clamps the column to the new row: column 5 of row 5 moving up to row 4, which has 4
        // buttons, becomes column 3.
        if (column >= RowLength(row)) column = RowLength(row) - 1;
    } else if (gs.dirY == kDirDown && row < 14) {
        // Leaving the last scene row for the settings starts at column 0; row 14 is the bottom.
        bool intoSettings = row == kSceneRows - 1;
        ++row;
        PlayEffect(kSoundCursor);
        if (intoSettings) column = 0;
        if (column >= RowLength(row)) column = RowLength(row) - 1;
    }
    PlaceCursor();
}

// The stamp advances every frame, so time outside auto play or outside a scene never counts. Once
// scenePageMs has passed during a scene, a decide press is faked for the scene player: with 3000
// ms, one page every three seconds.
void AutoPlay() {
    int now = GetNowCount();
    int passed = MsBetween(gs.autoPlayStamp, now);
    gs.autoPlayStamp = now;
    if (gs.sceneAutoPlay != 1 || gs.cgEventState == SceneStep::Idle) return;
    gs.autoPlayElapsed += passed;
    if (gs.autoPlayElapsed >= gs.scenePageMs) {
        gs.buttonPressed[kDecideButton] = 1;
        gs.autoPlayElapsed = 0;
    }
}

// Kind 0 is an unseen scene, 1 an active button drawn half-transparent, anything else a heading.
// The label is centred by taking 4 px per Shift_JIS byte off the middle: 8 bytes start it 32 px
// left.
void DrawButton(const GalleryButton& b) {
    if (b.kind == 0) {
        DrawBox(b.x1, b.y1, b.x2, b.y2, GetColor(128, 128, 255), 1);
    } else if (b.kind == 1) {
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
        DrawBox(b.x1, b.y1, b.x2, b.y2, b.selected ? gs.ColorRed : gs.ColorBlue, 1);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    } else {
        DrawBox(b.x1, b.y1, b.x2, b.y2, GetColor(0, 128, 0), 1);
    }
    // A chosen setting keeps light text on its red and gets a light frame:
    // dark text on the half-dark red could hardly be read.
    if (b.kind == 1 && b.selected) DrawBox(b.x1, b.y1, b.x2, b.y2, gs.TextColour, 0);
    DrawString(b.x1 + (b.x2 - b.x1) / 2 - 4 * SjisLength(b.label), b.y1 + 2, b.label, gs.TextColour);
}

// Returns early for -1, slots past the list and inactive buttons, so any hover state can be passed
// in.
void Highlight(int page, int index) {
    if (index < 0 || EndOfPage(page, index) || Button(page, index).kind != 1) return;
    const GalleryButton& b = Button(page, index);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
    DrawBox(b.x1, b.y1, b.x2, b.y2, gs.ColorRed, 1);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// Without a scene, both list pages and the key help are drawn; during a scene, only the menu
// button, and nothing when the text frame is hidden.
void DrawButtons() {
    if (gs.cgEventState == SceneStep::Idle) {
        for (int p = 0; p < 2; ++p)
            for (int i = 0; !EndOfPage(p, i); ++i) DrawButton(Button(p, i));
        if (gs.hoverPage == 1 || gs.hoverPage == 2) Highlight(gs.hoverPage - 1, gs.hoverIndex);
        static const char* const kHelp[5] = {
            "Ｚキー　決定。　　　　　文章を送る。", "Ｘキー　タイトルに戻る。文章の枠を消す。",
            "Ｃキー　　　　　　　　　文章を早送りする。", "Ａキー　　　　　　　　　イベントを終了する。",
            "マウスも使用出来ます。"};
        for (int k = 0; k < 5; ++k) DrawString(20, 340 + 20 * k, kHelp[k], gs.TextColour);
    } else if (gs.textHidden == 0) {
        DrawButton(Button(2, 0));
        if (gs.hoverPage == 3) Highlight(2, 0);
    }
}

// Leaving the gallery for the title menu (cancel or "ＥＮＤ").
void BackToTitleMusic() {
    // The sound's music-off flag is cleared before the title music plays, as when a scene is
    // closed from the menu button.
    gs.sound.musicOff = 0;
    PlayMusic(kMusicTitle);
    SaveOptions();
}

}  // namespace

// Must run before RunGallery, since it rebuilds all pages from the gallery flags: seen scenes
// (gallery[n + 1] == 1, scene numbers from 1) get an active button with their label, unseen ones
// an inactive button marked "？". Headings follow the scenes on page 1 and show their label once
// any scene in their range is seen.
void BuildGalleryList() {
    for (int p = 0; p < kGalleryPages; ++p)
        for (int i = 0; i < kGalleryPageButtons; ++i) Button(p, i) = GalleryButton{0, 0, kEndOfPage, 0, 0, 0, ""};
    for (int i = 0; i < kSettingCount; ++i) Button(0, i) = kSettings[i];
    int n = 0;
    for (int row = 0; row < kSceneRows; ++row)
        for (int column = 0; column < kRowLength[row]; ++column, ++n) {
            int x = 125 + 85 * column, y = 50 + 25 * row;
            bool seen = gs.gallery[n + 1] == 1;
            Button(1, n) = GalleryButton{static_cast<uint8_t>(seen ? 1 : 0), 0, x, y, x + 80, y + 20,
                                         seen ? kSceneLabels[n] : "？"};
        }
    for (const Heading& h : kHeadings) {
        bool any = false;
        for (int b = h.first; b <= h.last; ++b) any = any || Button(1, b).kind == 1;
        int y = 50 + 25 * h.row;
        // n continues from 41, after the scene buttons.
        Button(1, n++) = GalleryButton{2, 0, 20, y, 120, y + 20, any ? h.label : "？"};
    }
    Button(2, 0) = kMenuButton;
    PlaceCursor();
}

void RunGallery() {
    // Reset every frame; Keys sets every-frame again only while a page-time button is held.
    gs.buttonMode[kDecideButton] = kOncePerPress;
    // Cancel leaves only when no scene is playing.
    if (gs.cgEventState == SceneStep::Idle && ButtonPressed(kCancelButton)) {
        gs.galleryMode = 0;
        gs.titleState = TitleStep::LoadPicture;
        RestoreCursor(0);
        // Settings changed here are kept, whichever way the gallery is left.
        BackToTitleMusic();
        return;
    }
    Mouse();
    if (gs.titleState == TitleStep::LoadPicture) {
        BackToTitleMusic();
        return;
    }
    if (gs.cgEventState == SceneStep::Idle) {
        MarkSettings();
        Keys();
        if (gs.titleState == TitleStep::LoadPicture) {
            BackToTitleMusic();
            return;
        }
    }
    AutoPlay();
    if (gs.cgEventState > 0) RunScene();
    if (gs.cgEventState == SceneStep::Idle) {
        DrawBox(0, 0, kScreenWidth, kScreenHeight, gs.ColorBlack, 1);
        // Shown in tenths of a second: 1500 ms prints 15.
        DrawFormatString(470, 450, gs.TextColour, "自動再生速度　%d", gs.scenePageMs / 100);
    }
    DrawButtons();
    if (gs.cgEventState == SceneStep::Idle) DrawCursor();
    // Counts up to 30 and stays there until PlayGalleryScene restarts it.
    if (gs.galleryClickCount < 30) ++gs.galleryClickCount;
}
