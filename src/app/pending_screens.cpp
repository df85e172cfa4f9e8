// Screens that are not written yet: they do nothing, so the frame stays black.
// Each one moves out of this file into its subsystem when it is written.
#include "app/screens.h"

// TEMPORARY until the scene scripts land from their own branch: every
// scene plays the same two pages (a black one, then its first picture).
#include "front/scene_scripts.h"
const SceneRange kSceneTable[kSceneCount + 1] = {{0, 0}, {1, 6}, {7, 9}, {10, 13}, {13, 17}, {18, 21}, {22, 24}, {25, 27}, {28, 31}, {32, 35}, {36, 39}, {40, 42}, {43, 45}, {46, 49}, {50, 52}, {53, 55}, {56, 58}, {59, 62}, {63, 65}, {66, 68}, {69, 72}, {73, 76}, {77, 80}, {81, 83}, {84, 86}, {87, 91}, {92, 95}, {0, 4}, {5, 7}, {8, 10}, {11, 14}, {15, 18}, {19, 22}, {23, 25}, {26, 29}, {30, 32}, {33, 36}, {37, 39}, {40, 42}, {43, 45}, {46, 49}, {50, 58}};
const char* const* SceneScript(int n) {
    static const char* const kStub[] = {"・・・・", "BK", "-1", "（場面の台本は準備中です）", "SC", "-1", "END"};
    return n >= 1 && n <= kSceneCount ? kStub : nullptr;
}

void BattleFrame() {}
void DrawEnemyPicture() {}
void DrawBattle() {}
int EnemyStepForDrawing() { return 0; }

bool CheckEncounter() { return false; }

