#pragma once
// Every per-frame screen and step the dispatcher calls. Each lives with its
// own subsystem.

// front
void RunTitle();
void RunScenePlayer();
void RunEnding();
void RunSaveScreen();
void RunLoadScreen();

// battle
void BattleFrame();
void DrawEnemyPicture();
void DrawBattle();
bool EnemyHasFled();  // its picture is no longer drawn

// field: returns true when it started a transition
bool CheckEncounter();
void ApplyFloorsAndPoison();
void CheckMapExits();
void CheckSceneSpots();
// Boards a parked vehicle under the hero; true when the frame ends here.
bool BoardVehicles();
void FieldStep();
void DrawFieldMap();
// Makes the loaded map's ground-and-overlay tile pairs ready to draw as one.
void PrepareFieldTiles();
void DrawFieldSprites();
void RunTransition();
void RunSubSequence();
void RunSearch();

// menus and services
void UpdateTextColour();
void RunFieldMenu();
void RunConversation();
void RunFieldMessage();
void DrawFieldMenuPages();
void DrawConversationScreen();
void DrawFieldMessage();
void DrawSearchMessage();

// Dispatcher trace for tests: the names of the steps run in the last frame.
constexpr int kTraceCapacity = 32;
void SetDispatchTrace(bool on);
int DispatchTraceCount();
const char* DispatchTraceAt(int i);
