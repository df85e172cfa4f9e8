#pragma once
// Puts the store into the state of a new game (see the callers for the rest).
void ResetNewGame();
