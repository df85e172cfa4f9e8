#pragma once
// Between the browser backend's files and the browser's entry (main_web.cpp).

// An event that is the player's own activation (the page calls it): the
// first makes the sound output, later ones resume it if the browser held it.
extern "C" void WebStartAudio();
// A hidden tab holds its sound and its play-time clock.
void WebPauseAudio(bool paused);
void WebPauseTimer(bool paused);

// True while a sound played with DX_PLAYTYPE_NORMAL (the inn jingle) is still
// sounding: the desktop program blocks then, the page runs no frames. When
// the hold ends, the frame drawn before it is shown.
bool WebFramesHeld();

// The save folder in the browser's database: the entry mounts it and
// tells the store when it has been read back.
void WebSaveStoreInit();

// Tells the page that the game has ended (the title's EXIT, a fatal error).
void WebShowEnded();
