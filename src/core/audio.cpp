/*
 * Plays music and effects through the engine's sound handles and records in the store's SoundBank
 * what was loaded and started. Music keeps one handle, which each new track replaces. Effects are
 * loaded once into effectHandles and started through Start, which logs them in recentEffects.
 * lastEffect and ambienceState let PlayEffectOnce and the scene ambience skip repeats. LoadEffects
 * must run before any effect can sound; until then every handle is -1.
 */
#include "core/audio.h"

#include "core/game_state.h"
#include "platform/platform.h"

namespace {

constexpr int kMusicResources = 3000, kEffectResources = 3100;

// Deletes the previous handle first, so only one track is ever held. An n outside 0 to
// kMusicCount-1 leaves the handle at -1. The current volume is set on each new handle.
void LoadTrack(int n) {
    SoundBank& s = gs.sound;
    DeleteSoundMem(s.musicHandle);
    s.musicHandle = (n >= 0 && n < kMusicCount) ? LoadSoundMemByResource(kMusicResources + n, "MUSIC", 1) : -1;
    ++s.musicLoads;
    ChangeVolumeSoundMem(VolumeFromPercent(s.volumePercent), s.musicHandle);
}

// An out-of-range n yields -1 rather than reading past effectHandles.
int Effect(int n) { return (n >= 0 && n < kEffectCount) ? gs.sound.effectHandles[n] : -1; }

// Starts effect n and remembers it.
void Start(int n, int playType) {
    PlaySoundMem(Effect(n), playType, 1);
    SoundBank& s = gs.sound;
    // Shifts the log left so it stays oldest first. The newest effect goes in the last slot and
    // the oldest one drops out.
    for (int i = 0; i + 1 < kRecentEffects; ++i) s.recentEffects[i] = s.recentEffects[i + 1];
    s.recentEffects[kRecentEffects - 1] = n;
    ++s.effectsPlayed;
}

void StopLast() { StopSoundMem(Effect(gs.sound.lastEffect)); }

// Has no repeat check, so the effect sounds on every call, unlike Loop.
void OneShot(int effect, int kind) {
    StopLast();
    Start(effect, DX_PLAYTYPE_BACK);
    gs.sound.lastEffect = effect;
    gs.sound.ambienceState = kind;
}

void Loop(int effect, int kind) {
    // A loop already running for this kind is left alone, so calling again on each page does not
    // restart it.
    if (gs.sound.ambienceState == kind) return;
    StopLast();
    Start(effect, DX_PLAYTYPE_LOOP);
    gs.sound.ambienceState = kind;
    gs.sound.lastEffect = effect;
}

}  // namespace

// Example: 50 percent gives 50 * 255 / 100 = 127.
int VolumeFromPercent(int percent) { return percent * 255 / 100; }

int EffectVolume(int n, int percent) {
    // The click and the success sound are heard very often: half volume.
    if (n == kSoundClick || n == kSoundSuccess) return (percent * 255 / 2) / 100;
    return VolumeFromPercent(percent);
}

void PlayMusic(int n) {
    SoundBank& s = gs.sound;
    // currentMusic starts at kNoMusicYet, so the first call always loads. Asking again for the
    // track already playing neither reloads nor restarts it.
    if (s.musicOff == 1 || n == s.currentMusic) return;
    LoadTrack(n);
    PlaySoundMem(s.musicHandle, DX_PLAYTYPE_LOOP, 1);
    s.currentMusic = n;
}

void PlayJingleAndWait() {
    LoadTrack(kMusicInnJingle);
    PlaySoundMem(gs.sound.musicHandle, DX_PLAYTYPE_NORMAL, 1);
    // Recorded like any track, so a later PlayMusic of the jingle is skipped and one of another
    // track reloads.
    gs.sound.currentMusic = kMusicInnJingle;
}

void PlayMusicOnce(int n) {
    LoadTrack(n);
    PlaySoundMem(gs.sound.musicHandle, DX_PLAYTYPE_BACK, 1);
    gs.sound.currentMusic = n;
}

void StopMusic() {
    DeleteSoundMem(gs.sound.musicHandle);
    gs.sound.musicHandle = -1;
    // currentMusic -1 makes the next PlayMusic load its track, whatever it is.
    gs.sound.currentMusic = -1;
}

bool MusicPlaying() { return CheckSoundMem(gs.sound.musicHandle) == 1; }

void PlayEffect(int n) { Start(n, DX_PLAYTYPE_BACK); }

void PlayEffectOnce(int n) {
    // Repeated calls with the same n sound only once, until another effect or AllowEffectAgain
    // changes lastEffect.
    if (gs.sound.effectsOff == 1 || n == gs.sound.lastEffect) return;
    Start(n, DX_PLAYTYPE_BACK);
    gs.sound.lastEffect = n;
}

void PlayEffectIfIdle(int n) {
    if (CheckSoundMem(Effect(n)) == 1) return;
    Start(n, DX_PLAYTYPE_BACK);
}

void StopEffect(int n) { StopSoundMem(Effect(n)); }

void AllowEffectAgain() { gs.sound.lastEffect = kEffectAgain; }

void UpdateSceneAmbience(int kind) {
    // With effects off, the ambience already sounding is neither changed nor stopped.
    if (gs.sound.effectsOff == 1) return;
    switch (kind) {
        case 0: OneShot(kSoundFootsteps, kind); break;
        case 1: Loop(kSoundFootsteps, kind); break;
        case 2: Loop(kSoundCrickets, kind); break;
        case 3: OneShot(kSoundRustle, kind); break;
        case 4: Loop(kSoundRustle, kind); break;
        case 5: Loop(kSoundFire, kind); break;
        case 6: OneShot(kSoundDoor, kind); break;
        case 7: OneShot(kSoundChime, kind); break;
        case 8: Loop(kSoundWaves, kind); break;
        case 9: Loop(kSoundWind, kind); break;
        default:
            StopLast();
            // Resetting the state lets the next looped kind start, even the one just stopped.
            gs.sound.ambienceState = kNoSound;
            break;
    }
}

void ApplyVolume() {
    SoundBank& s = gs.sound;
    ChangeVolumeSoundMem(VolumeFromPercent(s.volumePercent), s.musicHandle);
    // Each effect takes its own volume through EffectVolume, so the click and the success sound
    // stay at half.
    for (int i = 0; i < kEffectCount; ++i) ChangeVolumeSoundMem(EffectVolume(i, s.volumePercent), s.effectHandles[i]);
}

void LoadEffects() {
    for (int i = 0; i < kEffectCount; ++i)
        gs.sound.effectHandles[i] = LoadSoundMemByResource(kEffectResources + i, "SE", 1);
}
