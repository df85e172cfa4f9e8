/*
 * Walks the current map's DialogueLines, where each dialogue ends with an "END" line. The scans
 * stop at "ALL END", at the array's end or after 255 entries.
 */
#include "core/dialogue_paging.h"

#include <cstring>

#include "core/game_state.h"

namespace {

constexpr int kMoveLimit = 255;

// A null entry matches nothing.
bool Is(int i, const char* text) {
    const char* line = gs.DialogueLines[i];
    return line && std::strcmp(line, text) == 0;
}

}  // namespace

int FindDialogue(int n) {
    if (n <= 0) return 0;
    int ended = 0;
    for (int i = 0; i < kMoveLimit && i < kDialogueLineCount; ++i) {
        if (Is(i, "ALL END")) break;
        // Example: lines "a", "END", "b", "END". For n = 1, the first END is at index 1 and a
        // second END follows at 3, so the result is 2.
        if (Is(i, "END") && ++ended == n) {
            // Dialogue n starts here; it counts only when it ends in reach.
            for (int j = i + 1; j < kMoveLimit && j < kDialogueLineCount && !Is(j, "ALL END"); ++j)
                if (Is(j, "END")) return i + 1;
            return 0;
        }
    }
    return 0;
}

void SkipDialogues(int n) {
    for (int k = 0; k < n; ++k) {
        int start = gs.LineIndex, i = start, moved = 0;
        while (moved < kMoveLimit && i < kDialogueLineCount && i >= 0 && !Is(i, "ALL END")) {
            ++moved;
            // The post-increment passes the END line itself, so LineIndex lands on the line after
            // it.
            if (Is(i++, "END")) break;
        }
        // Stepping off the array's end clamps LineIndex to its last line.
        gs.LineIndex = i < kDialogueLineCount ? i : kDialogueLineCount - 1;
        gs.PageLineCount = moved;
        if (moved == 0) return;  // at the block's end: nothing more to pass
    }
}

void SelectDialogue(int n) {
    gs.LineIndex = 0;
    SkipDialogues(n);
}
