// The compiled-in dialogue blocks 0-33 (UTF-8 text). Blocks 0-32 belong to
// the maps (block k - 1 for people set k), block 33 is the ending's text.
// A block is a run of lines: "C" ends a page, "END" ends a dialogue and
// "ALL END" ends the block (block 13 has no "ALL END").
// The definitions are generated at build time by tools/textgen/dialoguegen.py
// from content/dialogue/.
#pragma once

constexpr int kDialogueBlockCount = 34;

// Lines of block n (nullptr when n is out of range).
const char* const* DialogueBlock(int n);
// Number of lines of block n, including its closing "ALL END".
int DialogueBlockSize(int n);
