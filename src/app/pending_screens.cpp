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

void RunFieldMenu() {}
void RunConversation() {}
void RunFieldMessage() {}
void DrawFieldMenuPages() {}
void DrawConversationScreen() {}
void DrawFieldMessage() {}
void DrawSearchMessage() {}

// Start-up and new-game steps of later subsystems.
#include "world/treasure_state.h"
#include "ui/shops.h"

void InitTreasureStates() {}
void ResolveShopLists() {}
