#pragma once
// What the field takes from the conversations, written elsewhere: the
// dialogue stepping. A stand-in lives in app/pending_screens.cpp until the
// conversations provide it.
// Moves LineIndex past n dialogues (the conversations').
void SkipDialogues(int n);
