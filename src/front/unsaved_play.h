#pragma once
// Whether quitting now would lose play: what a save would write now, set
// against what was last saved or loaded (play time and date aside). A game
// begun with NEW GAME has nothing saved until its first save.

// The title: no game is kept yet.
void ForgetSavedPlay();
// The store was just saved or loaded.
void RememberSavedPlay();
// False at the title; true when a save now would write something other
// than the last save or load, or nothing was saved or loaded yet.
bool HasUnsavedPlay();
