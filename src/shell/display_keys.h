#pragma once
#include <string>

// The keys that work on every screen besides the game's own: Alt+Enter and
// F11 toggle full screen, F5 steps the window size 1x, 1.5x, 2x (from full
// screen it goes back to the window's size before), F12 and
// Print Screen take a screenshot. keys are kDisplayKey* bits.
void HandleDisplayKeys(int keys);

// Writes the back buffer as dir/tamberlo-YYYYMMDD-HHMMSS.png (a -2, -3 ...
// before the extension when that name is taken). The path written, or empty
// on failure.
std::string WriteScreenshot(const std::string& dir);
