#pragma once
// The story rules of the field: boss aftermaths, the return to the hideout,
// the people of each map by the story flags, the spot scene.
#include "core/starts.h"  // ApplyPeopleRules, HideoutReturn, ReturnToHideout

// After a won or escaped battle: the consequences of beating a boss.
void BossAftermath();
// The same for an enemy given by name.
void BossAftermathFor(const char* enemy);
// Where ラーの鏡 is used: sets gs.MirrorResult (1 the false king, 10 the
// true king, 0 nothing) on the two maps where it can show something.
void CheckMirror();
// Name of an enemy-table row; "" for -1 or a row that does not exist.
const char* EnemyNameAt(int index);
// The name shown for an enemy in field messages.
const char* EnemyDisplayName(const char* enemy);

// Starts the scene whose cell the hero stands on, if any.
void CheckSceneSpots();
