#pragma once
// The battle as the dispatcher sees it: its frame, its picture, and its
// part of the transition machine (the lead-in and the flashes over it).

void BattleFrame();
void DrawEnemyPicture();
void DrawBattle();
bool EnemyHasFled();  // its picture is no longer drawn
// The steps of transitionState from TransitionStep::BattleOpening on.
void RunBattleTransition();
