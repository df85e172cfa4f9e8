#pragma once

// The event-picture scenes: the picture range of each scene and its script.
// The scripts and the table are generated from content/scenes/ at build time.

constexpr int kSceneCount = 41;

struct SceneRange { int first; int last; };       // picture offsets

// Row n (1..41) gives scene n's first and last picture offset; row 0 is unused.
// Pictures are "CG" resources: base 300 for scenes 1..26, 400 for 27..41.
extern const SceneRange kSceneTable[kSceneCount + 1];  // index 1..41; [0] unused

// Scene n (1..41): text lines and page markers ("SC", "C", "CG", "CGR", "BK",
// each followed by its ambience number as a string), ended by "END".
// Any other n gives nullptr.
const char* const* SceneScript(int n);            // n = 1..41: token array ended by "END"
