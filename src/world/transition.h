#pragma once
// The transition sequencer: fades, map changes, warps, the inn night, the
// church fanfare, the airship's take-off and landing, story fades, the
// battle lead-in and battle flashes; and the damage flash beside it.

void BeginSequence();
void EndSequence();
void FadeOut(int n);
void FadeIn(int n);
void Flash(int colour);
// Starts a sequence at an entry state with its variant.
void StartTransition(int state, int kind);
// Whether a floor change from one row to another stays inside one place or
// dungeon (or is one of the linked pairs such as a village and its cellar).
bool FloorLinked(int from, int to);
