#pragma once
// What the field takes from the conversations, written elsewhere: the
// dialogue blocks and the dialogue stepping. Stand-ins live in
// app/pending_screens.cpp until the conversations provide them.

// Entry of a dialogue block (0-33); nullptr past the block's 256 entries.
const char* DialogueBlockLine(int block, int entry);
// Moves LineIndex past n dialogues (the conversations').
void SkipDialogues(int n);
