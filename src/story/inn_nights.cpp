// The inn's night: the scene it may bring (the oasis, a heroine's night, the
// married night), else the inn's jingle.
#include "core/audio.h"
#include "core/game_state.h"
#include "core/party.h"
#include "core/starts.h"
#include "world/map_loader.h"
#include "world/map_table.h"
#include "world/story_flags.h"

namespace {

bool Alive(int row) { return gs.party[row].hp > 0; }
// The married night: the first living wife found from the companion's row
// on (rows 1-8, wrapping) has her own flag; her scene plays once, and only
// while she is the one travelling with the hero.
void MarriedNight() {
    static const int kScenes[9] = {-1, 4, 8, 13, 20, 26, 30, 34, 39};
    if (!HasCompanion() || !Alive(0)) return;
    int c = gs.companionRow;
    for (int i = 0; i < 8; ++i) {
        int row = (c - 1 + i) % 8 + 1;
        if (gs.party[row].joined != 2 || !Alive(row)) continue;
        int flag = MarriedNightFlag(row);
        if (row == c && gs.eventFlags[flag] == 0) {
            gs.eventFlags[flag] = 1;
            StartScene(kScenes[c]);
        }
        return;
    }
}

}  // namespace

void ApplyInnNightRules() {
    gs.sceneNumber = -1;
    if (gs.mapNumber == MapRow("オアシスの村") && gs.eventFlags[kFlagOasis] == 0 && Alive(0)) {
        gs.eventFlags[kFlagOasis] = kOasisNight;
        StartScene(21);
    } else if (gs.married == 1) {
        MarriedNight();
    } else if (HasCompanion()) {
        // The heroine's inn night, by her party row.
        static const int kFlags[9] = {-1,
                                      kFlagMarisaNight,
                                      kFlagMineaNight,
                                      kFlagManyaNight,
                                      kFlagLuidaNight,
                                      kFlagBiancaNight,
                                      kFlagLuluNight,
                                      kFlagArinaNight,
                                      kFlagPisakoNight};
        static const int kScenes[9] = {-1, 1, 5, 10, 17, 22, 27, 31, 36};
        int k = gs.companionRow;
        if (gs.eventFlags[kFlags[k]] == 1 && Alive(0) && Alive(k)) {
            gs.eventFlags[kFlags[k]] = 0;
            StartScene(kScenes[k]);
        }
    }
    if (gs.sceneNumber == -1) {
        gs.sound.resumeMusic = gs.sound.currentMusic;
        PlayJingleAndWait();
    }
}
