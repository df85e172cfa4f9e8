// Music and effect rules that do not need a sound device.
#include <gtest/gtest.h>

#include "app/audio.h"
#include "app/game_state.h"

TEST(Audio, VolumeConversion) {
    struct {
        int percent, music, halved;
    } cases[] = {{100, 255, 127}, {99, 252, 126}, {50, 127, 63}, {1, 2, 1}, {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(VolumeFromPercent(c.percent), c.music) << c.percent;
        EXPECT_EQ(EffectVolume(5, c.percent), c.music) << c.percent;
        EXPECT_EQ(EffectVolume(14, c.percent), c.halved) << c.percent;
        EXPECT_EQ(EffectVolume(16, c.percent), c.halved) << c.percent;
    }
}

TEST(Audio, PlayMusicLoadsATrackOnce) {
    InitGameState();
    PlayMusic(5);
    PlayMusic(5);
    EXPECT_EQ(gs.sound.musicLoads, 1);
    EXPECT_EQ(gs.sound.currentMusic, 5);

    // A one-shot of the same number counts as playing it.
    PlayMusicOnce(15);
    PlayMusic(15);
    EXPECT_EQ(gs.sound.musicLoads, 2);

    // With music off nothing changes, and the number is kept.
    gs.sound.musicOff = 1;
    PlayMusic(3);
    EXPECT_EQ(gs.sound.currentMusic, 15);
    EXPECT_EQ(gs.sound.musicLoads, 2);
    gs.sound.musicOff = 0;
    PlayMusic(3);
    EXPECT_EQ(gs.sound.currentMusic, 3);

    StopMusic();
    EXPECT_EQ(gs.sound.currentMusic, -1);
    EXPECT_EQ(gs.sound.musicHandle, -1);
}

TEST(Audio, AmbienceTable) {
    struct {
        int kind, effect, state;
    } table[] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 2}, {3, 2, 3}, {4, 2, 4},
                 {5, 3, 5}, {6, 4, 6}, {7, 22, 7}, {8, 25, 8}, {9, 26, 9}};
    for (const auto& row : table) {
        InitGameState();
        UpdateSceneAmbience(row.kind);
        EXPECT_EQ(gs.sound.lastEffect, row.effect) << row.kind;
        EXPECT_EQ(gs.sound.ambienceState, row.state) << row.kind;
    }
    InitGameState();
    UpdateSceneAmbience(42);
    EXPECT_EQ(gs.sound.ambienceState, 99);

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
    EXPECT_EQ(gs.sound.ambienceState, 99);
}
