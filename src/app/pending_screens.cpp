// Screens that are not written yet: they do nothing, so the frame stays black.
// Each one moves out of this file into its subsystem when it is written.
#include "app/screens.h"

void RunTitle() {}
void RunScenePlayer() {}
void RunEnding() {}
void RunSaveScreen() {}
void RunLoadScreen() {}

void BattleFrame() {}
void DrawEnemyPicture() {}
void DrawBattle() {}
int EnemyStepForDrawing() { return 0; }

bool CheckEncounter() { return false; }
void ApplyFloorsAndPoison() {}
void CheckMapExits() {}
void CheckSceneSpots() {}
bool BoardVehicles() { return false; }
void FieldStep() {}
void DrawFieldMap() {}
void DrawFieldSprites() {}
void RunTransition() {}
void RunSubSequence() {}
void RunSearch() {}

void RunFieldMessage() {}
void DrawFieldMessage() {}
void DrawSearchMessage() {}

// Start-up and new-game steps of later subsystems.
#include "world/treasure_state.h"

void InitTreasureStates() {}

// ---- stand-ins for the field's map lookups, people rules and trail ----
// TEMPORARY: the field subsystem defines these; remove on merge.
#include <cstring>

#include "app/game_state.h"
#include "ui/menu_needs.h"
#include "world/map_table.h"

int FindMapByName(const char* name) {
    for (int i = 0; i < kMapTableRows && MapTable[i].kind != MapKindEnd; ++i)
        if (std::strcmp(MapTable[i].name, name) == 0) return i;
    return -1;
}
bool OnMap(const char* name) { return gs.mapNumber >= 0 && gs.mapNumber == FindMapByName(name); }
bool ApplyPeopleRules() { return false; }
void ResetTrail() {}
