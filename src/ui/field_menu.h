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
// Starts the ally pick (page state 20); true when the hero travels alone and
// is picked at once.
bool StartAllyPick(int& pageState);
// The ally pick: true once a member is picked (TargetRow).
bool RunAllyPick(int cursorSlot, int& pageState);
// Opens the warp page (page state 25), or refuses with refusedState in a
// dungeon or on "ルドマン城Ｂ１".
void OpenWarpPick(int refusedState, int& pageState);
// The warp page; a cancel only counts on its town list.
void RunWarpPick(int cursorSlot, int& pageState);
