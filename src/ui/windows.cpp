/*
 * Draws the framed windows, the triangle cursor, message pages, choice boxes, and the party status
 * and gold windows, and runs the cursor logic they share through gs. MoveListCursor turns the
 * frame's directions into cursorY, cursorScroll and cursorIndex. RunChoice and PickPartyMember
 * build on those same fields, moving through their Start and Running steps and leaving the answer
 * in ChoiceResult, ActorRow or TargetRow. A caller sets a Start step and then calls the runner
 * each frame; the first call only places the cursor. UpdateTextColour picks the colour every frame
 * and line is drawn in.
 */
#include "ui/windows.h"

#include <cstring>

#include "core/audio.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/party.h"
#include "platform/platform.h"
#include "world/transition.h"

namespace {


void CursorSound() { PlayEffect(kSoundCursor); }
void DecideSound() { PlayEffect(kSoundClick); }

// True at or below a fifth of max HP, or when poisoned; with maxHp 40, hp 8 gives 40 <= 40
// (danger), and hp 9 gives 45 (no danger).
bool InDanger(const CharacterRecord& c) { return c.hp * 5 <= c.maxHp || c.poisoned == 1; }

// One status glyph: a black 17x16 box with its character.
void Glyph(int x, int y, const char* ch, int colour) {
    DrawBox(x, y, x + 17, y + 16, gs.ColorBlack, 1);
    DrawString(x, y, ch, colour);
}

// d shifts the whole column down; status slots 4 to 6 are drawn in white on the upper row, and
// slots 0 to 3 in red on the lower row.
void MemberStatus(const CharacterRecord& c, int x, int d) {
    // Boost row above the window, ailment row across its top edge; poison
    // stands as a word beside the HP it eats.
    if (c.status[4] == 1) Glyph(x, 12 + d, "早", gs.ColorWhite);
    if (c.status[5] == 1) Glyph(x + 17, 12 + d, "守", gs.ColorWhite);
    if (c.status[6] == 1) Glyph(x + 34, 12 + d, "倍", gs.ColorWhite);
    if (c.status[0] == 1) Glyph(x, 29 + d, "幻", gs.ColorRed);
    if (c.status[1] == 1) Glyph(x + 17, 29 + d, "眠", gs.ColorRed);
    if (c.status[2] == 1) Glyph(x + 34, 29 + d, "封", gs.ColorRed);
    if (c.status[3] == 1) Glyph(x + 51, 29 + d, "守", gs.ColorRed);
    DrawString(x, 45 + d, c.name, gs.TextColour);
    DrawFormatString(x, 65 + d, gs.TextColour, "H %3d", c.hp);
    if (c.poisoned == 1) DrawString(x + 46, 65 + d, "毒", gs.ColorRed);
    DrawFormatString(x, 85 + d, gs.TextColour, "M %3d", c.mp);
    DrawFormatString(x, 105 + d, gs.TextColour, "Lv%3d", c.level);
}

// Kind 3 has no labels, so DrawChoiceWindowAt draws nothing for it; a null label ends the rows of
// a kind.
const char* const kChoiceLabels[5][4] = {
    {"は　い", "いいえ", nullptr, nullptr},
    {"買　う", "売　る", nullptr, nullptr},
    {"装　備", "外　す", nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {"連れて行く", "預ける", "思い出話", "次はどこへ？"},
};

}  // namespace

// The four outer corner pixels are blacked out and the four inner frame corners are filled in the
// text colour. The blend mode is reset to no blending at the end, whatever it was before the call.
void MessageWindow(int top, int left, int width, int height, int translucent) {
    int right = left + width, bottom = top + height;
    if (translucent) SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
    // The frame and the ground inside it, blended once each in one pass.
    DrawInsetBox(left, top, right, bottom, 3, gs.TextColour, gs.ColorBlack);
    DrawPixel(left, top, gs.ColorBlack);
    DrawPixel(right - 1, top, gs.ColorBlack);
    DrawPixel(left, bottom - 1, gs.ColorBlack);
    DrawPixel(right - 1, bottom - 1, gs.ColorBlack);
    DrawPixel(left + 3, top + 3, gs.TextColour);
    DrawPixel(right - 4, top + 3, gs.TextColour);
    DrawPixel(left + 3, bottom - 4, gs.TextColour);
    DrawPixel(right - 4, bottom - 4, gs.TextColour);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void DrawBackdrop(int picture) {
    int w = 0, h = 0, mode = 0, param = 0;
    GetDrawBlendMode(&mode, &param);
    bool plainWrite = mode == DX_BLENDMODE_NOBLEND || param >= 255;
    bool covers = GetGraphSize(picture, &w, &h) == 0 && w >= kScreenWidth && h >= kScreenHeight;
    // The black fill is skipped only when writing without blending and the picture's size is known
    // and at least the screen's; a failed GetGraphSize counts as not covering.
    if (!(plainWrite && covers)) DrawBox(0, 0, kScreenWidth, kScreenHeight, gs.ColorBlack, 1);
    DrawGraph(0, 0, picture, 0);
}

void DrawCursor() {
    int x = gs.cursorX, y = gs.cursorY;
    // A right-pointing triangle, 12 px wide and 16 px tall, with its tip at the row's middle.
    DrawTriangle(x, y, x, y + 16, x + 12, y + 8, gs.TextColour, 1);
}

void DrawEmptyListLine(const char* line) { DrawString(270, 45, line, gs.TextColour); }

// Draws up to 7 lines from LineIndex. PageLineCount counts the lines taken, including a "C"
// marker; for example, "a", "b", "C" draws two lines and counts 3. "END" or "ALL END" sets the
// count to 0.
void DrawMessagePage(int translucent) {
    MessageWindow(352, 80, 480, 116, translucent);
    gs.PageLineCount = 0;
    for (int k = 0; k < 7; ++k) {
        int i = gs.LineIndex + k;
        // Never past the block: its "ALL END" or the end of the lines.
        if (i < 0 || i >= kDialogueLineCount) return;
        const char* line = gs.DialogueLines[i] ? gs.DialogueLines[i] : "";
        if (std::strcmp(line, "END") == 0 || std::strcmp(line, "ALL END") == 0) {
            gs.PageLineCount = 0;
            return;
        }
        // "C" takes a line but is not drawn, and it ends the page.
        if (std::strcmp(line, "C") == 0) {
            ++gs.PageLineCount;
            return;
        }
        DrawString(90, 362 + 20 * k, line, gs.TextColour);
        ++gs.PageLineCount;
    }
}

void DrawChoiceWindow(int translucent, int kind) { DrawChoiceWindowAt(32, translucent, kind); }

void DrawChoiceWindowAt(int top, int translucent, int kind) {
    if (kind < 0 || kind > 4 || !kChoiceLabels[kind][0]) return;
    // A fourth label gives 4 rows, a third gives 3, otherwise 2; 3 rows make a box 80 px tall.
    int rows = kChoiceLabels[kind][3] ? 4 : kChoiceLabels[kind][2] ? 3 : 2;
    if (rows >= 3)
        MessageWindow(top, 431, 150, 20 * rows + 20, translucent);
    else
        MessageWindow(top, 431, 113, 64, translucent);
    for (int r = 0; r < rows; ++r) DrawString(455, top + 13 + 20 * r, kChoiceLabels[kind][r], gs.TextColour);
    // The choice's cursor runs on the rows at the top; drawn moved with the box.
    int y = gs.cursorY;
    gs.cursorY += top - 32;
    DrawCursor();
    gs.cursorY = y;
}

int MoveListCursor(int rows, int top, int total) {
    // Rows are 20 px apart; with rows 10 and top 44, the last row is at 224.
    int bottom = top + 20 * (rows - 1);
    int& y = gs.cursorY;
    // A non-scrolling list wraps on up or down only when it has more than 2 rows; left and right
    // jump to the first and last row.
    if (total == 0) {
        if (gs.dirY == kDirUp) {
            if (y > top) {
                y -= 20;
                CursorSound();
            } else if (rows > 2) {
                y = bottom;
                CursorSound();
            }
        } else if (gs.dirY == kDirDown) {
            if (y < bottom) {
                y += 20;
                CursorSound();
            } else if (rows > 2) {
                y = top;
                CursorSound();
            }
        }
        if (gs.dirX == kDirLeft) {
            y = top;
            CursorSound();
        } else if (gs.dirX == kDirRight) {
            y = bottom;
            CursorSound();
        }
        // For example, top 44 and y 84 give index 2.
        gs.cursorIndex = (y - top) / 20;
        return gs.cursorIndex;
    }

    int& s = gs.cursorScroll;
    // The highest scroll shows the last row at the bottom; total 15 with rows 10 gives 5, and a
    // short list gives 0.
    int lastScroll = total - rows > 0 ? total - rows : 0;
    if (gs.dirY == kDirUp) {
        // At the top row, up scrolls back a line, or wraps the cursor to the bottom once the
        // scroll is 0. Down at the bottom row never wraps.
        if (y == top) {
            if (s > 0)
                --s;
            else
                y = bottom;
            CursorSound();
        } else if (y > top) {
            y -= 20;
            CursorSound();
        }
    } else if (gs.dirY == kDirDown) {
        if (y == bottom) {
            if (s < lastScroll) {
                ++s;
                CursorSound();
            }
        } else if (y < bottom) {
            y += 20;
            CursorSound();
        }
    }
    // Left and right move a page of rows, clamped to 0 and lastScroll; hitting 0 also puts the
    // cursor on the top row.
    if (gs.dirX == kDirLeft) {
        s -= rows;
        if (s < 0) {
            s = 0;
            y = top;
            CursorSound();
        }
    } else if (gs.dirX == kDirRight) {
        s += rows;
        if (s > lastScroll) {
            s = lastScroll;
            CursorSound();
        }
    }
    // For example, a screen row of 1 (y 64) with scroll 5 gives index 6.
    gs.cursorIndex = (y - top) / 20 + s;
    return gs.cursorIndex;
}

void StartChoice() { gs.ChoiceState = ChoiceStep::Start; }
void ResumeChoice() { gs.ChoiceState = ChoiceStep::Running; }
void StartPick() { gs.PickState = PickStep::Start; }
void ResumePick() { gs.PickState = PickStep::Running; }
void EndPick() { gs.PickState = PickStep::Idle; }
void FinishPick() { gs.PickState = PickStep::Done; }

// Decide is checked before cancel. Either one stores its answer and returns to Idle; cancel stores
// kChoiceCancelled instead of a row.
void RunChoice(int rows) {
    if (gs.ChoiceState == ChoiceStep::Start) {
        ResetCursor(440, 44);
        gs.ChoiceState = ChoiceStep::Running;
        return;
    }
    if (gs.ChoiceState != ChoiceStep::Running) return;
    MoveListCursor(rows, 44, 0);
    if (gs.buttonPressed[kDecideButton] == 1) {
        DecideSound();
        gs.ChoiceResult = static_cast<uint8_t>(gs.cursorIndex);
        gs.ChoiceState = ChoiceStep::Idle;
    } else if (gs.buttonPressed[kCancelButton] == 1) {
        DecideSound();
        gs.ChoiceResult = kChoiceCancelled;
        gs.ChoiceState = ChoiceStep::Idle;
    }
}

void PickPartyMember(int role) {
    int& field = role == kPickActor ? gs.ActorRow : gs.TargetRow;
    // Below party mode 2 there is no pick: row 0 is written at once and the pick is Done.
    if (gs.partyMode < 2) {
        field = 0;
        gs.PickState = PickStep::Done;
        return;
    }
    if (gs.PickState == PickStep::Start) {
        ResetCursor(255, 44);
        gs.PickState = PickStep::Running;
        return;
    }
    if (gs.PickState != PickStep::Running) return;
    // Two rows: 44 is the hero and 64 the companion. Up and down toggle between them, and left and
    // right jump to the hero and the companion.
    if (gs.dirY == kDirUp && gs.cursorY == 64) {
        gs.cursorY = 44;
        CursorSound();
    } else if (gs.dirY == kDirDown && gs.cursorY == 44) {
        gs.cursorY = 64;
        CursorSound();
    }
    if (gs.dirX == kDirLeft) {
        gs.cursorY = 44;
        CursorSound();
    } else if (gs.dirX == kDirRight) {
        gs.cursorY = 64;
        CursorSound();
    }
    gs.cursorIndex = (gs.cursorY - 44) / 20;
    if (gs.buttonPressed[kDecideButton] == 1) {
        DecideSound();
        // Writes row 0 for the hero or companionRow for the companion. This pick has no cancel.
        field = gs.cursorIndex == 1 ? gs.companionRow : 0;
        gs.PickState = PickStep::Done;
    }
}

void DrawPartyPickWindow() {
    // Without a companion the pick window is not drawn.
    if (!HasCompanion()) return;
    MessageWindow(32, 246, 150, 60, 0);
    DrawString(270, 45, gs.party[0].name, gs.TextColour);
    DrawString(270, 65, gs.party[gs.companionRow].name, gs.TextColour);
    DrawCursor();
}

void DrawPartyStatusWindow() {
    // During the member hit flash the window is drawn 5 px lower.
    int d = gs.transitionState == TransitionStep::MemberHitFlash ? 5 : 0;
    bool two = HasCompanion();
    MessageWindow(37 + d, 14, two ? 180 : 110, 92, 0);
    MemberStatus(gs.party[0], 35, d);
    // With a companion the window widens to 180, and the companion's column starts at x 122.
    if (two) MemberStatus(gs.party[gs.companionRow], 122, d);
}

void DrawGoldWindow() {
    MessageWindow(135, 14, 110, 25, 0);
    // "%6d" right-aligns the gold in six places.
    DrawFormatString(45, 140, gs.TextColour, "%6d G", gs.Gold);
}

void UpdateTextColour() {
    gs.TextColour = gs.ColorWhite;
    // White, unless the hero or a present companion is in danger.
    if (InDanger(gs.party[0]) || (HasCompanion() && InDanger(gs.party[gs.companionRow])))
        gs.TextColour = gs.ColorOrange;
}
