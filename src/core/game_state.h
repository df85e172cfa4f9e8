#pragma once
// The one store of all game state. Plain fields and fixed arrays, alive for
// the whole run; screens read and write it directly.
#include <atomic>
#include <cstdint>

#include "core/character.h"
#include "core/enemy_def.h"
#include "core/kinds.h"
#include "core/map_types.h"

constexpr int kEffectCount = 27;
constexpr int kRecentEffects = 8;
constexpr int kButtonCount = 4;  // core/input.h names them
constexpr int kMouseButtonCount = 2;
constexpr int kFrameRing = 60;
constexpr int kEventFlagCount = 100;
// Story flags hold small stage numbers (the story uses 0-3); room for more.
constexpr int kEventFlagMax = 9;
constexpr int kClearLimit = 99;  // completed cycles
constexpr int kWarpSlots = 30;
constexpr int kOptionCount = 10;
constexpr int kGalleryCount = 100;
constexpr int kMapCells = 65025;  // 255 x 255: the padded world map fits
constexpr int kDialogueLineCount = 1000;
constexpr int kTrailSlots = 8;
constexpr int kCursorSlots = 5;
constexpr int kSlotCount = 10;
constexpr int kSceneEntries = 1000;
constexpr int kScenePages = 500;  // a page takes at least its marker and number
constexpr int kGalleryPages = 3;
constexpr int kGalleryPageButtons = 50;
constexpr int kNameSlots = 4;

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
    kOptMessageSpeed = 9,  // 0 normal, 1 fast (battle messages go on by themselves)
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
    // The effects started last, oldest first (-1 where none yet), and how
    // many were started in all: what tests and reports can hear.
    int recentEffects[kRecentEffects];
    int effectsPlayed;
};

struct VehicleRecord {
    uint8_t flag;  // kept for the save layout; unused
    uint8_t available;
    uint8_t onBoard;
    int x, y;
    int spriteBase;
    int sprite;
};

// The map loaded from the current row's file (its three byte layers).
struct LoadedMap {
    int width, height;  // cells ("マップサイズ"); padded on the world map
    int layerCount;     // 2 or 3
    uint8_t tiles[kMapCells];
    uint8_t overlay[kMapCells];  // "マップ２"; also the event markers
    uint8_t regions[kMapCells];  // "敵出現地域"; world map only
};

// One step of the hero, kept so the companion can walk in his footsteps.
struct TrailSlot {
    int x, y;  // the hero's screen position
    int scrollX, scrollY;
    int facing;
};

struct CursorState {
    int x, y;    // top-left corner of the cursor triangle
    int index;   // "カーソル番号"
    int scroll;  // first visible entry of a scrolling list
};

// What the save and load screens show of one slot file.
struct SlotSummary {
    uint8_t present;  // 0 a usable file, 255 none (or one that cannot be loaded)
    char name[kNameBytes];
    int level;
    int hours, minutes;
    int year, month, day;
    int clearCount;
};

// A box of the gallery screen: the playback settings, the scenes and their
// headings, and the menu button shown during a scene.
struct GalleryButton {
    uint8_t kind;  // 0 plain, 1 active, 2 heading
    uint8_t selected;
    int x1, y1, x2, y2;
    const char* label;
};

// ---- battle group: everything of the battle under way ----
constexpr int kTurnSlots = 5;         // hero, companion and up to three enemy actions
constexpr int kBattleItemSlots = 100;

// One battle's chances in percent.
struct BattleOdds {
    int surpriseChance;
    int unawareChance;
    int escapeBase;  // 0: there is no escape
    int partyStatusKeep;
    int enemyStatusKeep;
    int enemyPrefersAttack;
    int enemySpellHits;
    int partyCritical;
    int enemyCritical;
    int enemyFlee;
    int dropChance;
    int poisonOnHit;
};

// The battle's steps, named in battle/battle_steps.h.
enum class BattleStep : int;

// Per-member arrays: 0 the hero, 1 the companion.
struct BattleState {
    int menuStep;  // "戦闘メニューＦ"
    int attackStep[2];
    int spellStep[2];
    int itemStep[2];
    int enemyStep;
    int enemyStatusStep;
    BattleStep turnOrder[kTurnSlots];  // the turn steps: hero, companion, one enemy action
    int turnCount;              // entries of turnOrder in use this round
    int turnIndex;
    int enemyActionsLeft;
    int attacksLeft[2];
    int hitRate[2];
    int enemyHitRate;
    float attackScale[2], defenceScale[2], agilityScale[2];
    float enemyAttackScale, enemyDefenceScale, enemyAgilityScale;
    Surprise surprise;
    int escapeAttempts;
    DownMark downFlag[2];
    CommandMark hasCommand[2];
    int defending[2];
    uint8_t canGoBack;
    EnemyDef enemy;  // working copy of the enemy's row
    int enemyPicture;
    BattleOdds odds;
    // attacks
    int lastDamageToEnemy;
    uint8_t criticalBlow;
    // spells and statuses
    int chosenSpell[2];  // 100 after a status spell that did not take hold
    int spellTarget[2];  // party row picked for an ally spell or item
    int lastHeal;        // HP or MP the last heal restored, for its message
    int actionTarget;    // party row the last ally spell or item acted on
    uint8_t reviveFailed;
    int statusNotice[2];
    PoisonNotice poisonNotice[2];
    // enemy actions
    int enemySpell;  // -1 attacks; 100 after a status spell that did not take hold
    int enemyTarget;
    int enemyTargetSide;
    uint8_t enemyCriticalBlow;
    int lastDamageToParty;
    // victory and level-up
    int experienceShown;
    int goldShown;
    int levelUpStep;
    int levelUpMember;
    int learnedSpell;
    // items
    InventorySlot BattleItemList[kBattleItemSlots];
    int battleItemCount;  // entries taken from the bag
    int chosenItem[2];
    int chosenEntry[2];
    uint8_t chosenEquipped[2];
    // Frames the message on screen has waited for decide (0 when none
    // waits): what lets a message go on by itself.
    int messageWaitFrames;
};

// The steps of each machine are named by the machine that owns them (its
// header); the store holds them by type, so no machine can take another's.
enum class TransitionStep : int;
enum class TransitionKind : int;
enum class DamageFlashStep : int;
enum class ConversationStep : int;
enum class FieldMessageStep : int;

// Every machine's Idle step is 0: whether a machine runs, asked by a screen
// below the one that names its steps.
template <class Step>
constexpr bool Running(Step step) {
    return step != Step{};
}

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
    BattleStep battleStep;
    TransitionStep transitionState;
    TransitionKind transitionKind;
    DamageFlashStep subSequenceState;
    int menuState;
    int fieldItemState;
    int fieldSpellState;
    int PickState;
    int ChoiceState;
    ConversationStep conversationState;
    int SearchState;
    FieldMessageStep FieldMessageState;
    int warpState;
    int equipState;
    int galleryMode;
    int8_t stepCounter;

    // ---- input ----
    uint8_t dirX, dirY;
    uint8_t buttonPressed[kButtonCount];
    int8_t buttonMode[kButtonCount];
    uint8_t keyLatch[kButtonCount];
    uint8_t joyLatch[kButtonCount];
    uint8_t mouseClick[kMouseButtonCount];
    uint8_t mouseLatch[kMouseButtonCount];
    int wheelDelta;
    int repeatCounter;

    // ---- sound ----
    SoundBank sound;

    // ---- party ----
    CharacterRecord party[kPartySize];
    PartyMode partyMode;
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
    LoadedMap map;
    PersonSlot people[kPeopleSlots];  // the live people of the current map
    uint8_t stepEnded;
    uint8_t poisonTickPending;
    int bumpCounter;
    int wrapDirection;  // last wrap of the world map: 1 left, 2 right, 3 up, 4 down
    TrailSlot Trail[kTrailSlots];
    int trailCount;  // 0-9
    int walkFrame, walkTimer, walkThreshold;
    int battleEnemyIndex;  // handed to the battle; -1 draws a random enemy
    BattleMusic battleMusicKind;

    // ---- transitions ----
    int transitionFrame;
    int savedFrameWait;
    // The damage flash counts and saves on its own, so it never disturbs a
    // map change that starts in the same frame.
    int subSequenceFrame;
    int subSavedFrameWait;
    int WarpDestination;
    int enterTarget;
    int sceneNumber;
    uint8_t hitIsPoison;  // set by the battle before the member-hit flash

    // ---- field events ----
    int foundTreasure;
    int foundItem;
    uint8_t loadNoCancel;  // the load screen cannot be left by cancel
    int menuHintMs;        // 「Ｘ：メニュー」 still to show in a brand-new game's free field (not saved)

    // ---- windows and conversations ----
    int cursorX, cursorY, cursorIndex, cursorScroll;
    CursorState CursorStack[kCursorSlots];
    uint8_t ChoiceResult;
    int ActorRow, TargetRow;
    const char* DialogueLines[kDialogueLineCount];
    int LineIndex;      // "行"
    int PageLineCount;
    int speakerSlot;    // "村人番号"
    int scriptedDialogue;

    // ---- command menu, item, spell and equipment pages ----
    int SelectedItem;   // item row chosen on the item page
    int SelectedSlot;   // its bag slot (also the slot being sold from)
    int SelectedSpell;  // spell row chosen on the spell page
    int GrowthAmount;   // what the last seed or fruit added
    int HealAmount;     // HP or MP the last heal restored, for its message
    MirrorReveal MirrorResult;
    int EquipSlot;      // item kind 1-5 under the slot cursor
    InventorySlot EquipCandidates[kInventorySize];

    // ---- shops, inn, church and hideout ----
    int currentShop;
    int shopCount;
    int shopItem;  // the item being bought or sold
    int innPrice;

    // ---- battle ----
    BattleState battle;

    // ---- world progress ----
    int eventFlags[kEventFlagCount];
    int warpCount;
    int warpMaps[kWarpSlots];
    int clearCount;
    uint8_t married;
    uint8_t row5Stage;
    TreasureSlot treasureStates[kTreasureTableCount][kTreasureSlots];

    // ---- options and gallery ----
    int options[kOptionCount];
    uint8_t sceneTextOff, sceneMusicOff, sceneEffectsOff, sceneAutoPlay;
    int scenePageMs;
    int lastSlot;
    int gallery[kGalleryCount];
    uint8_t savesUnwritable;    // a write of the option file failed in this run
    uint8_t savesNoticeShown;   // the player has been told so

    // ---- save and load screens ----
    SlotSummary slotSummaries[kSlotCount];
    int chosenSlot;
    uint8_t loadCancelled;  // the load screen was left by cancel

    // ---- title, name entry, options and gallery ----
    int titlePicture;
    const char* nameSlots[kNameSlots];  // one grid character each, or "*"
    int nameLength;
    int nameGridColumn, nameGridRow;  // row = group * 9 + row in the group
    GalleryButton galleryButtons[kGalleryPages][kGalleryPageButtons];
    int galleryRow, galleryColumn;
    int hoverPage, hoverIndex;  // page 0 none, 1 settings, 2 scenes, 3 the menu button
    int galleryMoveCount;
    int galleryClickCount;
    uint8_t sceneFromGallery;
    uint8_t gallerySpeedHeld;  // page-time button held: 1 by the key, 2 by the mouse
    int autoPlayElapsed;  // ms since the last automatic page turn
    int autoPlayStamp;    // clock of the previous gallery frame

    // ---- event-picture scene ----
    const char* sceneLines[kSceneEntries];
    int pageCount;
    int firstLine[kScenePages];
    int lineCount[kScenePages];
    int pagePicture[kScenePages];  // picture offset, -1 a black page
    int pageAmbience[kScenePages];
    int pageIndex;
    uint8_t sceneBackward;
    uint8_t textHidden;
    int scenePicture;

    // ---- ending ----
    int endingPicture;
};

extern GameState gs;

// Puts the store into its compiled-in start values (as at program start).
void InitGameState();
