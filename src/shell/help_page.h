#pragma once
// The controls page: F1 (an input script's f1) on any screen shows the keys
// and pad buttons over the picture, the game held meanwhile; the next press
// of any key closes it, and that press does nothing else.

// The frame length while the page is up (a menu's).
constexpr int kHelpPageFrameMs = 96;

void OpenHelpPage(bool escapeHeld);
// Open, or closed while the key that closed it is still held.
bool HelpPageOpen();
// One frame of the page: closes it on a new press of a game key or Escape
// (escapeHeld: Escape as held this frame) or on F1 again (helpKey), else
// draws it over the picture; once closed, waits for the closing key's release.
void RunHelpPage(bool helpKey, bool escapeHeld);
// Closes the page (if open): a new run.
void ResetHelpPage();
