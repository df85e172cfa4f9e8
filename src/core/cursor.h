#pragma once
// The list cursor of the store (cursorX/Y, cursorIndex, cursorScroll) and its
// saved places: every window and the story's questions move it.

void SaveCursor(int slot);
void RestoreCursor(int slot);
// Puts the cursor at (x, y) on the first row of a list not yet scrolled.
void ResetCursor(int x, int y);
