/*
 * Plays music and sound effects through the platform's sound-handle calls and keeps all of its
 * state in gs.sound. One music handle at a time is loaded from the resources, and it is freed and
 * replaced on every track change. currentMusic and lastEffect let callers skip a request that is
 * already sounding. Every effect call plays a handle that LoadEffects stored, and Effect turns an
 * out-of-range index into handle -1. Scene ambience goes through OneShot and Loop: each stops the
 * last effect before starting the next one, and records the ambience kind.
 */
#include "app/audio.h"

#include "app/game_state.h"
#include "platform/platform.h"

namespace {

// The old track is always freed first. Only track numbers 0-19 are loaded, and any other n leaves
// the handle at -1. The new handle gets the current volume here because ApplyVolume only changes
// handles that exist when it runs.
void LoadTrack(int n) {
    SoundBank& s = gs.sound;
    DeleteSoundMem(s.musicHandle);
    s.musicHandle = (n >= 0 && n <= 19) ? LoadSoundMemByResource(3000 + n, "MUSIC", 1) : -1;
    ++s.musicLoads;
    ChangeVolumeSoundMem(VolumeFromPercent(s.volumePercent), s.musicHandle);
}

// Bounds the array read: any index outside 0 to kEffectCount-1 gives handle -1 instead of reading
// past effectHandles.
int Effect(int n) { return (n >= 0 && n < kEffectCount) ? gs.sound.effectHandles[n] : -1; }

void StopLast() { StopSoundMem(Effect(gs.sound.lastEffect)); }

void OneShot(int effect, int kind) {
    StopLast();
    PlaySoundMem(Effect(effect), DX_PLAYTYPE_BACK, 1);
    gs.sound.lastEffect = effect;
    gs.sound.ambienceState = kind;
}

// Returns at once when kind is already the ambience state. This lets a per-frame caller keep one
// loop running instead of restarting it every frame.
void Loop(int effect, int kind) {
    if (gs.sound.ambienceState == kind) return;
    StopLast();
    PlaySoundMem(Effect(effect), DX_PLAYTYPE_LOOP, 1);
    gs.sound.ambienceState = kind;
    gs.sound.lastEffect = effect;
}

}  // namespace

int VolumeFromPercent(int percent) { return percent * 255 / 100; }

// With percent 80, a normal effect gets 80*255/100 = 204, while effects 14 and 16 get
// (80*255/2)/100 = 102.
int EffectVolume(int n, int percent) {
    // The click and the success chime sound very often: half volume.
    if (n == 14 || n == 16) return (percent * 255 / 2) / 100;
    return VolumeFromPercent(percent);
}

void PlayMusic(int n) {
    SoundBank& s = gs.sound;
    // A request for the track already playing is ignored, so this can be called every frame. After
    // StopMusic, currentMusic is -1, so the same track will start again.
    if (s.musicOff == 1 || n == s.currentMusic) return;
    LoadTrack(n);
    PlaySoundMem(s.musicHandle, DX_PLAYTYPE_LOOP, 1);
    s.currentMusic = n;
}

void PlayJingleAndWait() {
    // DX_PLAYTYPE_NORMAL makes PlaySoundMem return only when the track ends, so the caller's frame
    // waits. This path does not test musicOff.
    LoadTrack(9);
    PlaySoundMem(gs.sound.musicHandle, DX_PLAYTYPE_NORMAL, 1);
    gs.sound.currentMusic = 9;
}

void PlayMusicOnce(int n) {
    LoadTrack(n);
    PlaySoundMem(gs.sound.musicHandle, DX_PLAYTYPE_BACK, 1);
    gs.sound.currentMusic = n;
}

void StopMusic() {
    DeleteSoundMem(gs.sound.musicHandle);
    gs.sound.musicHandle = -1;
    gs.sound.currentMusic = -1;
}

void PlayEffect(int n) { PlaySoundMem(Effect(n), DX_PLAYTYPE_BACK, 1); }

void PlayEffectOnce(int n) {
    // Skipping a repeat of lastEffect lets a per-frame caller sound an effect once. The same
    // effect sounds again only after lastEffect has changed.
    if (gs.sound.effectsOff == 1 || n == gs.sound.lastEffect) return;
    PlaySoundMem(Effect(n), DX_PLAYTYPE_BACK, 1);
    gs.sound.lastEffect = n;
}

void PlayEffectIfIdle(int n) {
    // CheckSoundMem returns 1 while the handle plays, so a still-sounding effect is neither cut
    // off nor doubled.
    if (CheckSoundMem(Effect(n)) == 1) return;
    PlaySoundMem(Effect(n), DX_PLAYTYPE_BACK, 1);
}

void UpdateSceneAmbience(int kind) {
    if (gs.sound.effectsOff == 1) return;
    switch (kind) {
        case 0: OneShot(0, 0); break;
        case 1: Loop(0, 1); break;
        case 2: Loop(1, 2); break;
        case 3: OneShot(2, 3); break;
        case 4: Loop(2, 4); break;
        case 5: Loop(3, 5); break;
        case 6: OneShot(4, 6); break;
        case 7: OneShot(22, 7); break;
        case 8: Loop(25, 8); break;
        case 9: Loop(26, 9); break;
        default:
            // Any kind outside 0-9 silences the last effect and parks the state at 99, so the next
            // kind from 0-9 differs and starts again.
            StopLast();
            gs.sound.ambienceState = 99;
            break;
    }
}

void ApplyVolume() {
    SoundBank& s = gs.sound;
    ChangeVolumeSoundMem(VolumeFromPercent(s.volumePercent), s.musicHandle);
    // Each effect goes through EffectVolume, so the click and the chime keep their half level
    // after a volume change.
    for (int i = 0; i < kEffectCount; ++i) ChangeVolumeSoundMem(EffectVolume(i, s.volumePercent), s.effectHandles[i]);
}

void LoadEffects() {
    for (int i = 0; i < kEffectCount; ++i) gs.sound.effectHandles[i] = LoadSoundMemByResource(3100 + i, "SE", 1);
}
