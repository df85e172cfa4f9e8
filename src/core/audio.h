#pragma once
// Music and sound effects over the store's SoundBank. Every sound the game
// makes goes through here (the numbers are named in core/sounds.h), so the
// bank can remember the effects it started.
#include "core/sounds.h"

// Engine volume (0-255) for a volume percentage (0-100).
int VolumeFromPercent(int percent);
// Engine volume of effect n (the click and the success sound play at half).
int EffectVolume(int n, int percent);
void PlayMusic(int n);      // looped; nothing when music is off or n is playing
void PlayJingleAndWait();   // the inn jingle once, blocking until it ends
void PlayMusicOnce(int n);  // track n once in the background
void StopMusic();           // silence: frees the track, currentMusic = -1
bool MusicPlaying();        // the loaded track is still sounding
void PlayEffect(int n);     // a plain one-shot of effect n
void PlayEffectOnce(int n);  // unless effects are off or n was the last one
void PlayEffectIfIdle(int n);  // unless effect n is still sounding
void StopEffect(int n);
// The next PlayEffectOnce sounds even if it is the effect played last.
void AllowEffectAgain();
// Starts or stops the looping background sound for a scene page's
// ambience kind (0-9; anything else stops it).
void UpdateSceneAmbience(int kind);
void ApplyVolume();
// Loads the 27 effects (start-up).
void LoadEffects();
