#pragma once
// Turns the keyboard, joypad, joystick and (in scenes) mouse into the
// per-frame input values of the store.
void PollInput();
void PollMouse();
void ClearInput();
bool RepeatTick();
// Edge test of decide (0) and cancel (1); plays the click when it fires.
int ButtonPressed(int i);
