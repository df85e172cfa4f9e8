#pragma once
// The one store of all game state. Plain fields and fixed arrays, alive for
// the whole run; screens read and write it directly.
#include <atomic>
#include <cstdint>

#include "data/character.h"

constexpr int kEffectCount = 27;
constexpr int kFrameRing = 60;
constexpr int kEventFlagCount = 100;
constexpr int kWarpSlots = 30;
constexpr int kOptionCount = 10;
constexpr int kGalleryCount = 100;

// Option file values by index.
enum OptionIndex {
    kOptFullScreen = 0,
    kOptWindowSize = 1,
    kOptSceneTextOff = 2,
    kOptSceneMusicOff = 3,
    kOptSceneEffectsOff = 4,
    kOptSceneAutoPlay = 5,
    kOptScenePageMs = 6,
    kOptLastSlot = 7,
    kOptVolume = 8,
    kOptReserved = 9,
};

struct SoundBank {
    int musicHandle;
    int currentMusic;  // 99 before the first track, -1 after silence
    int resumeMusic;
    uint8_t musicOff;
    uint8_t effectsOff;
    int effectHandles[kEffectCount];
    int lastEffect;
    int ambienceState;
    int volumePercent;
    int musicLoads;  // tracks loaded so far (a diagnostic for tests and reports)
};

struct VehicleRecord {
    uint8_t flag;  // kept for the save layout; unused
    uint8_t available;
    uint8_t onBoard;
    int x, y;
    int spriteBase;
    int sprite;
};

struct GameState {
    // ---- application shell ----
    int FrameWait;
    uint8_t quitRequested;
    uint8_t fatalError;  // set with quitRequested by a file that could not be opened
    uint8_t debugMode;
    std::atomic<int> playSeconds, playMinutes, playHours;  // written by the timer thread
    int frameCount;
    int frameTimes[kFrameRing];
    int frameRingIndex;  // own 0-59 index, so a wrapping frameCount cannot go negative
    int lastFrameStamp;
    int averageFrameMs;
    int timerId;
    int ColorBlack, ColorWhite, ColorRed, ColorBlue, ColorOrange;
    int TextColour;
    int tileSheet200[256];  // characters
    int tileSheet201[256];  // map tiles

    // ---- mode flags ----
    int titleState;
    int cgEventState;
    int endingState;
    int saveState;
    int loadState;
    int battleStep;
    int transitionState;
    int transitionKind;
    int subSequenceState;
    int menuState;
    int fieldItemState;
    int fieldSpellState;
    int PickState;
    int ChoiceState;
    int conversationState;
    int SearchState;
    int FieldMessageState;
    int warpState;
    int equipState;
    int galleryMode;
    int8_t stepCounter;

    // ---- input ----
    uint8_t dirX, dirY;
    uint8_t buttonPressed[4];
    int8_t buttonMode[4];
    uint8_t keyLatch[4];
    uint8_t joyLatch[4];
    uint8_t mouseClick[2];
    uint8_t mouseLatch[2];
    int wheelDelta;
    int repeatCounter;

    // ---- sound ----
    SoundBank sound;

    // ---- party ----
    CharacterRecord party[kPartySize];
    int partyMode;     // 1 hero alone, 2 with a companion
    int companionRow;  // 1-8, -1 none
    int Gold;
    InventorySlot Inventory[kInventorySize];

    // ---- field ----
    int mapNumber;
    int scrollX, scrollY;
    int moveSpeed;
    VehicleRecord ship;
    VehicleRecord airship;
    int encounterSteps;
    int encounterRate;
    uint8_t repelEffect;
    int repelSteps;
    uint8_t floatEffect;
    int floatSteps;
    uint8_t landingLock;
    uint8_t stairsLock;
    uint8_t floorDamageDone[2];
    uint8_t encounterChecked;

    // ---- world progress ----
    int eventFlags[kEventFlagCount];
    int warpCount;
    int warpMaps[kWarpSlots];
    int clearCount;
    uint8_t married;
    uint8_t row5Stage;

    // ---- options and gallery ----
    int options[kOptionCount];
    uint8_t sceneTextOff, sceneMusicOff, sceneEffectsOff, sceneAutoPlay;
    int scenePageMs;
    int lastSlot;
    int gallery[kGalleryCount];
};

extern GameState gs;

// Puts the store into its compiled-in start values (as at program start).
void InitGameState();
