// Music and effect rules that do not need a sound device.
#include <gtest/gtest.h>

#include "core/audio.h"
#include "core/game_state.h"

TEST(Audio, VolumeConversion) {
    struct {
        int percent, music, halved;
    } cases[] = {{100, 255, 127}, {99, 252, 126}, {50, 127, 63}, {1, 2, 1}, {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(VolumeFromPercent(c.percent), c.music) << c.percent;
        EXPECT_EQ(EffectVolume(kSoundCursor, c.percent), c.music) << c.percent;
        EXPECT_EQ(EffectVolume(kSoundClick, c.percent), c.halved) << c.percent;
        EXPECT_EQ(EffectVolume(kSoundSuccess, c.percent), c.halved) << c.percent;
    }
}

TEST(Audio, PlayMusicLoadsATrackOnce) {
    InitGameState();
    PlayMusic(kMusicCave);
    PlayMusic(kMusicCave);
    EXPECT_EQ(gs.sound.musicLoads, 1);
    EXPECT_EQ(gs.sound.currentMusic, kMusicCave);

    // A one-shot of the same number counts as playing it.
    PlayMusicOnce(kMusicLevelUp);
    PlayMusic(kMusicLevelUp);
    EXPECT_EQ(gs.sound.musicLoads, 2);

    // With music off nothing changes, and the number is kept.
    gs.sound.musicOff = 1;
    PlayMusic(kMusicWorld);
    EXPECT_EQ(gs.sound.currentMusic, kMusicLevelUp);
    EXPECT_EQ(gs.sound.musicLoads, 2);
    gs.sound.musicOff = 0;
    PlayMusic(kMusicWorld);
    EXPECT_EQ(gs.sound.currentMusic, kMusicWorld);

    StopMusic();
    EXPECT_EQ(gs.sound.currentMusic, -1);
    EXPECT_EQ(gs.sound.musicHandle, -1);
}

TEST(Audio, AmbienceTable) {
    struct {
        int kind, effect, state;
    } table[] = {{0, kSoundFootsteps, 0}, {1, kSoundFootsteps, 1}, {2, kSoundCrickets, 2}, {3, kSoundRustle, 3},
                 {4, kSoundRustle, 4},    {5, kSoundFire, 5},      {6, kSoundDoor, 6},      {7, kSoundChime, 7},
                 {8, kSoundWaves, 8},     {9, kSoundWind, 9}};
    for (const auto& row : table) {
        InitGameState();
        UpdateSceneAmbience(row.kind);
        EXPECT_EQ(gs.sound.lastEffect, row.effect) << row.kind;
        EXPECT_EQ(gs.sound.ambienceState, row.state) << row.kind;
    }
    InitGameState();
    UpdateSceneAmbience(42);
    EXPECT_EQ(gs.sound.ambienceState, kNoSound);

    // A running loop is kept on the next page of the same kind; screens that
    // reset lastEffect to -1 show whether it was restarted.
    InitGameState();
    UpdateSceneAmbience(1);
    gs.sound.lastEffect = -1;
    UpdateSceneAmbience(1);
    EXPECT_EQ(gs.sound.lastEffect, -1);
    // A one-shot kind plays again on every page.
    UpdateSceneAmbience(0);
    gs.sound.lastEffect = -1;
    UpdateSceneAmbience(0);
    EXPECT_EQ(gs.sound.lastEffect, 0);

    // Effects off: nothing happens.
    InitGameState();
    gs.sound.effectsOff = 1;
    UpdateSceneAmbience(5);
    EXPECT_EQ(gs.sound.ambienceState, kNoSound);
}
