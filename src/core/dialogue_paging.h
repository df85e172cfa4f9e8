#pragma once
// Finding and stepping over dialogues in the current map's DialogueLines.
// None of them reads past the block: its "ALL END" or the end of the lines.

// Index of the first line of dialogue n, or 0 when the block does not hold
// n + 1 complete dialogues within its first 255 entries.
int FindDialogue(int n);
// Moves LineIndex past n dialogues; PageLineCount gets the last move's length.
void SkipDialogues(int n);
// LineIndex = 0, then SkipDialogues(n).
void SelectDialogue(int n);
