#pragma once
// Runs exactly one screen per frame, chosen by the mode flags.
void DispatchFrame();

// The frame's step of the transition machine: the battle's steps or the
// field's.
void RunTransitionFrame();

// Dispatcher trace for tests: the names of the steps run in the last frame.
constexpr int kTraceCapacity = 32;
void SetDispatchTrace(bool on);
int DispatchTraceCount();
const char* DispatchTraceAt(int i);
