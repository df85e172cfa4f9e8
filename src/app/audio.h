#pragma once
// Music and sound effects over the store's SoundBank.

// Engine volume (0-255) for a volume percentage (0-100).
int VolumeFromPercent(int percent);
// Engine volume of effect n (the click 14 and chime 16 play at half).
int EffectVolume(int n, int percent);
void PlayMusic(int n);      // looped; nothing when music is off or n is playing
void PlayJingleAndWait();   // track 9 once, blocking until it ends
void PlayMusicOnce(int n);  // track n once in the background
void StopMusic();           // silence: frees the track, currentMusic = -1
void PlayEffect(int n);     // a plain one-shot of effect n
void PlayEffectOnce(int n);  // unless effects are off or n was the last one
void PlayEffectIfIdle(int n);  // unless effect n is still sounding
// Starts or stops the looping background sound for a scene page's
// ambience kind (0-9; anything else stops it).
void UpdateSceneAmbience(int kind);
void ApplyVolume();
// Loads the 27 effects (start-up).
void LoadEffects();
