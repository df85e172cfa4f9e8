#pragma once
// Conversations: the current map's dialogue lines, finding a person's
// dialogue in them, and the conversation machine (conversationState).

// Entry of a dialogue block (0-33) for the map loader: "" past the block's
// end, nullptr past its 256 entries or for a block that does not exist.
const char* DialogueBlockLine(int block, int entry);

// Index of the first line of dialogue n of the current lines; 0 when fewer
// than n + 1 dialogues end within the first 255 entries.
int FindDialogue(int n);
// Moves LineIndex past the next n "END" lines (each move at most 255
// entries); PageLineCount keeps the length of the last move.
void SkipDialogues(int n);
// Dialogue n of the block: LineIndex = 0, then SkipDialogues(n).
void SelectDialogue(int n);

// True for a line with exactly this text (nullptr counts as "").
bool LineIs(int index, const char* text);
