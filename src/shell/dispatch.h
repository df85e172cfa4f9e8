#pragma once
// Runs exactly one screen per frame, chosen by the mode flags.
void DispatchFrame();
