#pragma once
// Between the browser backend's files and the browser's entry (main_web.cpp).

// An event that is the player's own activation (the page calls it): the
// first makes the sound output, later ones resume it if the browser held it.
extern "C" void WebStartAudio();
// A hidden tab holds its sound and its play-time clock.
void WebPauseAudio(bool paused);
void WebPauseTimer(bool paused);

// True while a sound played with DX_PLAYTYPE_NORMAL (the inn jingle) is still
// sounding: the desktop program blocks then, the page runs no frames.
bool WebFramesHeld();
// Puts the last frame drawn on the canvas, unless it was shown already or a
// hold keeps it back (the frame drawn before the hold shows when it ends).
// True when a new picture went up.
bool WebShowPicture();
// Feeds the sound output from the page's loop when it asks to be fed
// (an AudioWorklet plays what the page mixed ahead of it).
void WebPumpAudio();

// The save folder in the browser's database: the entry mounts it and
// tells the store when it has been read back.
void WebSaveStoreInit();

// Tells the page that the game has ended (the title's EXIT, a fatal error).
void WebShowEnded();
