/*
 * Holds the single GameState and resets it to its start values. InitGameState rebuilds the whole
 * store as zero and then sets the fields whose start value is not zero. These are handles and
 * indices at -1, the frame wait, the decide and cancel buttons in once-per-press mode, sound
 * defaults, empty bag slots, default options, and placeholder strings for every text pointer.
 */
#include "core/game_state.h"

#include <new>

#include "core/input.h"
#include "core/sounds.h"

GameState gs;

void InitGameState() {
    // GameState holds std::atomic members and cannot be assigned, so it is destroyed and rebuilt
    // in place instead.
    gs.~GameState();
    new (&gs) GameState();  // value-initialised: every field zero

    gs.FrameWait = 16;
#ifdef TAMBERLO_DEBUG
    gs.debugMode = 1;
#endif
    gs.buttonMode[kDecideButton] = kOncePerPress;
    gs.buttonMode[kCancelButton] = kOncePerPress;
    for (int& h : gs.tileSheet200) h = -1;
    for (int& h : gs.tileSheet201) h = -1;

    SoundBank& s = gs.sound;
    s.musicHandle = -1;
    s.currentMusic = kNoMusicYet;
    s.resumeMusic = -1;
    for (int& h : s.effectHandles) h = -1;
    s.lastEffect = kNoSound;
    s.ambienceState = kNoSound;
    for (int& e : s.recentEffects) e = -1;
    s.volumePercent = 100;

    gs.companionRow = -1;
    // Every dialogue and scene line then points at a real string, never null.
    for (const char*& line : gs.DialogueLines) line = "";
    gs.walkThreshold = 30;
    gs.moveSpeed = 1;
    gs.battleEnemyIndex = -1;
    gs.battle.enemyPicture = -1;
    gs.sceneNumber = -1;
    gs.foundTreasure = -1;
    gs.foundItem = -1;
    gs.people[0].visible = 255;
    for (int& w : gs.warpMaps) w = -1;
    for (InventorySlot& slot : gs.Inventory) slot = {-1, -1};
    for (InventorySlot& slot : gs.EquipCandidates) slot = {-1, -1};
    gs.SelectedItem = -1;
    gs.SelectedSpell = -1;
    gs.shopItem = -1;

    gs.options[kOptScenePageMs] = 2000;
    gs.options[kOptVolume] = 100;
    gs.scenePageMs = 2000;

    // 255 marks a slot with no usable file until the slots are read.
    for (SlotSummary& slot : gs.slotSummaries) slot.present = 255;
    gs.titlePicture = -1;
    gs.scenePicture = -1;
    gs.endingPicture = -1;
    for (const char*& line : gs.sceneLines) line = "";
    // "*" marks a name slot with no character entered.
    for (const char*& slot : gs.nameSlots) slot = "*";
}
