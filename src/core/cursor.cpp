/*
 * Copies the list cursor's four store fields into one of kCursorSlots saved places and back. Slot
 * numbers out of range are ignored, and ResetCursor starts a fresh list.
 */
#include "core/cursor.h"

#include "core/game_state.h"

void SaveCursor(int slot) {
    if (slot < 0 || slot >= kCursorSlots) return;
    gs.CursorStack[slot] = {gs.cursorX, gs.cursorY, gs.cursorIndex, gs.cursorScroll};
}

void ResetCursor(int x, int y) {
    gs.cursorX = x;
    gs.cursorY = y;
    gs.cursorIndex = 0;
    gs.cursorScroll = 0;
}

void RestoreCursor(int slot) {
    if (slot < 0 || slot >= kCursorSlots) return;
    const CursorState& c = gs.CursorStack[slot];
    gs.cursorX = c.x;
    gs.cursorY = c.y;
    gs.cursorIndex = c.index;
    gs.cursorScroll = c.scroll;
}
