#pragma once
// Escape or the window's close button, in a game with unsaved play, asks
// before quitting: a yes/no box over the picture, the game held meanwhile.
// At the title, or with nothing unsaved, they quit at once.

// The frame length while the box is up (a menu's).
constexpr int kQuitQuestionFrameMs = 96;

// Escape as held this frame, and whether the window was asked to close.
// True when the program ends now; otherwise the box may have opened (or,
// on a second Escape, closed again).
bool QuitRequested(bool escapeHeld, bool closeRequested);
bool QuitQuestionOpen();
// One frame of the open box: reads the input, answers or moves the cursor,
// and draws it over the picture the game left. True when the answer is to quit.
bool RunQuitQuestion();
// Closes the box (if open) and forgets the Escape key's state: a new run.
void ResetQuitQuestion();
