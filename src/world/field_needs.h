#pragma once
// What the field takes from subsystems written elsewhere: the dialogue
// blocks of the conversations and the names of the enemy table. Stand-ins
// live in app/pending_screens.cpp until those subsystems provide them.

// Entry of a dialogue block (0-33); nullptr past the block's 256 entries.
const char* DialogueBlockLine(int block, int entry);
// Name of an enemy-table row; "" for -1 or a row that does not exist.
const char* EnemyNameAt(int index);
// Moves LineIndex past n dialogues (the conversations').
void SkipDialogues(int n);
