#pragma once
// The event-picture scene player: a scene's script is cut into pages of
// text, each with its picture and background sound, and paged by the keys,
// the mouse buttons and the wheel. Scenes started from the gallery chain
// on to the next (or previous) scene already seen.
#include "core/starts.h"  // StartScene

// cgEventState ("ＣＧイベントＦ").
namespace SceneStep {
enum : int { Idle = 0, Start = 1, LoadPicture = 5, Parse = 10, Play = 20, End = 200 };
}

// Per-frame step while cgEventState > 0 (the dispatcher, and the gallery
// while one of its scenes plays).
void RunScene();
// Cuts a script (text lines and page markers, ended by "END") into the
// pages of the current scene. Tokens are recognised by their text.
void ParseScene(const char* const* script);
// Replaces the loaded picture with the current page's.
void LoadPagePicture();
// Leaves the scene at once: frees its picture, stops its background sound
// (unless effects are off) and returns to the music from before it.
void CloseScene();
// First and last picture offset of scene n; 0 for a number out of range.
int SceneFirstPicture(int n);
int SceneLastPicture(int n);
// Resource number of picture offset `offset` of scene n ("CG" type).
int ScenePictureId(int n, int offset);

// The scene player's frame (cgEventState).
void RunScenePlayer();
