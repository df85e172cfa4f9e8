#pragma once
// The field command menu (menuState) and its item, spell and warp pages.

// The item page (fieldItemState, menuState 20).
void RunItemPage();
void DrawItemPage();
// The spell page (fieldSpellState, menuState 35); the caster is ActorRow.
void RunSpellPage();
void DrawSpellPage();
// The warp page (warpState), shared by "キラメの翼" and "ルルーラ".
void RunWarpPage();
void DrawWarpPage();

// True on a dungeon map (cave or tower), where warping is refused.
bool InDungeon();
// The message area with one line at (90, 360).
void DrawMenuMessage(const char* line);

// The target steps the item and spell pages share, run for one frame. A
// cancel puts the page's list cursor (its saved slot) back and sends the page
// (its state) to its list, state 10.
// The ally pick: true once a member is picked (TargetRow).
bool RunAllyPick(int cursorSlot, int& pageState);
// The warp page; a cancel only counts on its town list.
void RunWarpPick(int cursorSlot, int& pageState);
