#pragma once
// The transition sequencer: fades, map changes, warps, the inn night, the
// church fanfare, the airship's take-off and landing, story fades, the
// battle lead-in and battle flashes; and the damage flash beside it.

// transitionState. The entries are what other modules start (through
// StartTransition); the steps after each entry are the sequencer's own.
// The numbers show on the debug overlay and in the state dump.
namespace TransitionStep {
enum : int {
    Idle = 0,
    InnNight = 10,      // entry: the inn's night, maybe a scene
    AirshipStone = 11,  // entry: the fade of receiving the airship stone
    NightFadeOut = 12,
    StoneFadeOut = 13,
    NightFadeIn = 15,
    Warp = 20,  // entry: a wing, the warp spell or the escape spell
    WarpFadeOut = 22,
    WarpFadeIn = 25,
    MapChange = 30,  // entry: exits, entrances, stairs
    MapFadeOut = 32,
    MapFadeIn = 35,
    FieldMagic = 40,  // entry: the flash of a field spell or item
    FieldMagicFlash = 42,
    Fanfare = 60,  // entry: a revival at the church, or the wedding
    FanfareFlash = 62,
    TakeOff = 70,  // entry: boarding the airship
    Rising = 72,
    Landing = 80,  // entry: leaving the airship
    Sinking = 82,
    StoryFade = 90,  // entry: back to the hideout, or a story scene
    StoryFadeOut = 92,
    StoryFadeIn = 95,
    WalkOff = 96,  // entry: a person walks off the screen
    WalkingOff = 97,
    BattleOpening = 100,  // entry: the battle music, two flashes, closing boxes
    BattleFlash = 102,
    BattleClosing = 104,
    CastFlash = 110,  // entry: a spell cast in battle
    CastFlashing = 112,
    MemberHit = 120,  // entry: a party member is hit in battle
    MemberHitFlash = 122,
    EnemyHit = 130,  // entry: the enemy is hit in battle
    EnemyHitShake = 132,
};
}

// transitionKind: the variant of the sequence an entry runs.
namespace TransitionKind {
enum : int {
    Plain = 0,  // the one variant of entries that have no others
    // MapChange
    ExitToWorld = 0,
    EnterPlace = 10,
    StairsUp = 20,
    StairsDown = 30,
    FallThrough = 40,
    // Warp
    WarpToTown = 0,
    EscapeToWorld = 1,
    // FieldMagic
    SpellFlash = 0,  // with the cast sound
    WarpFlash = 10,  // the silent flash before a warp
    // Fanfare
    Revival = 0,
    Wedding = 10,
    // StoryFade
    DefeatedBoss = 0,     // back to the hideout with the captured heroine
    RescuedFriends = 5,   // back to the hideout with the friends set free
    StoryScene = 10,      // a scene of the story
    // WalkOff
    WalkAway = 0,
};
}

// subSequenceState: the damage flash, which runs beside the sequencer.
namespace DamageFlashStep {
enum : int {
    Idle = 0,
    Poison = 10,  // entry: poison or a weak floor (red)
    PoisonFlash = 12,
    Floor = 20,  // entry: a strong floor (the text colour)
    FloorFlash = 22,
};
}

void BeginSequence();
void EndSequence();
void FadeOut(int n);
void FadeIn(int n);
void Flash(int colour);
// Starts a sequence at an entry with its variant.
void StartTransition(int entry, int kind);
// Starts an entry that has no variants; transitionKind keeps its last value.
void StartTransition(int entry);
// Stops any sequence and the damage flash (a new game).
void ResetTransitions();
// Starts the damage flash (DamageFlashStep::Poison or ::Floor).
void StartDamageFlash(int entry);
// Whether a floor change from one row to another stays inside one place or
// dungeon (or is one of the linked pairs such as a village and its cellar).
bool FloorLinked(int from, int to);

// The frame of the field's sequences (the battle runs its own steps of
// transitionState) and of the damage flash.
void RunTransition();
void RunSubSequence();
// Whether frame f of a flashing step is lit: the first six frames of each of
// the first `flashes` tens.
bool FlashFrame(int f, int flashes);
