#pragma once
// The story rules of the field: boss aftermaths, the return to the hideout,
// the people of each map by the story flags, the spot scene.

// Runs the people rules of the current map; true when a rule moved the
// party to another map (which is then loaded already).
bool ApplyPeopleRules();
// After a won or escaped battle: the consequences of beating a boss.
void BossAftermath();
// The same for an enemy given by name.
void BossAftermathFor(const char* enemy);
// Where ラーの鏡 is used: sets gs.MirrorResult (1 the false king, 10 the
// true king, 0 nothing) on the two maps where it can show something.
void CheckMirror();
// Why the party comes back to the hideout: the keeper's words differ.
namespace HideoutReturn {
enum : int {
    NewGame = 10,
    AfterBoss = 20,    // with a captured heroine
    WithFriends = 25,  // with the friends set free from the rich man
    Defeated = 100,    // a lost battle or the party wiped out in the field
};
}
void ReturnToHideout(int kind);
// Name of an enemy-table row; "" for -1 or a row that does not exist.
const char* EnemyNameAt(int index);
// The name shown for an enemy in field messages.
const char* EnemyDisplayName(const char* enemy);
