// Screens that are not written yet: they do nothing, so the frame stays black.
// Each one moves out of this file into its subsystem when it is written.
#include "app/screens.h"

void BattleFrame() {}
void DrawEnemyPicture() {}
void DrawBattle() {}
int EnemyStepForDrawing() { return 0; }

bool CheckEncounter() { return false; }

