#pragma once
// The field command menu (menuState) and its item, spell and warp pages.
#include "core/starts.h"  // RequestFieldMenu, CloseMenuAfterWarp

// menuState: which page of the command menu is open ("メニューＦ").
namespace MenuStep {
enum : int {
    Idle = 0,
    Requested = 1,  // the cancel button in the field
    Commands = 10,
    ItemPage = 20,
    CasterPick = 30,
    DeadCaster = 32,
    SpellPage = 35,
    OwnerPick = 40,
    EquipPage = 45,
    StatusPick = 50,
    StatusPage = 55,
    Closing = 100,
};
}
// fieldItemState and fieldSpellState: the steps both pages share.
namespace PageStep {
enum : int {
    Idle = 0,
    List = 10,
    AllyPick = 20,
    WarpPick = 25,
    Using = 30,
    Result = 40,
};
}
// The item page's refusals (fieldItemState).
namespace ItemPageStep {
enum : int {
    NotUsable = 50,
    NotHere = 60,
    NotNeeded = 65,
    TargetDown = 70,
    TargetUp = 80,  // the leaf only revives
};
}
// The spell page's refusals (fieldSpellState).
namespace SpellPageStep {
enum : int {
    BattleOnly = 50,
    NoMp = 60,
    NotHere = 70,
    TargetDown = 80,
    TargetUp = 90,
    NotPoisoned = 100,
};
}
// warpState: the list of towns and the warp's start.
namespace WarpStep {
enum : int { Idle = 0, Open = 10, Towns = 20, Chosen = 30, Flashing = 40 };
}

// The load screen has replaced the game under the menu.
void CloseFieldMenu();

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
// (its state) to its list.
// Starts the ally pick; true when the hero travels alone and is picked at once.
bool StartAllyPick(int& pageState);
// The ally pick: true once a member is picked (TargetRow).
bool RunAllyPick(int cursorSlot, int& pageState);
// Opens the warp page, or refuses with refusedState in a
// dungeon or on "ルドマン城Ｂ１".
void OpenWarpPick(int refusedState, int& pageState);
// The warp page; a cancel only counts on its town list.
void RunWarpPick(int cursorSlot, int& pageState);

// The field menu's frame (menuState) and its pages' drawing.
void RunFieldMenu();
void DrawFieldMenuPages();
