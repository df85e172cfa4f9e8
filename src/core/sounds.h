#pragma once
// Every music track and sound effect by name. Track n is resource "MUSIC"
// 3000 + n, effect n is "SE" 3100 + n; both are made from content/music and
// content/sfx, whose file names carry the same numbers.

enum MusicTrack : int {
    kMusicTitle = 0,        // the title; again after the gallery and the ending
    kMusicScene = 1,        // event-picture scenes
    kMusicNameEntry = 2,    // the hero's name entry and the gallery
    kMusicWorld = 3,        // the world map after a warp or a landing
    kMusicTown = 4,         // map music (the map table names the rest)
    kMusicCave = 5,
    kMusicTower = 6,
    kMusicShrine = 7,
    kMusicCastle = 8,
    kMusicInnJingle = 9,    // the inn's night, played to its end
    kMusicShip = 10,
    kMusicAirship = 11,
    kMusicBattle = 12,      // battle kind 0
    kMusicStoryBattle = 13, // battle kind 1
    kMusicFinalBattle = 14, // battle kind 2
    kMusicLevelUp = 15,
    kMusicVictory = 16,
    kMusicDefeat = 17,      // a lost battle, the party wiped out in the field
    kMusicRevival = 18,     // the church's revival and the wedding
    kMusicEnding = 19,
};
constexpr int kMusicCount = 20;
// currentMusic before the first track.
constexpr int kNoMusicYet = 99;

enum SoundEffect : int {
    kSoundFootsteps = 0,  // scene ambience, kinds 0 and 1
    kSoundCrickets = 1,   // scene ambience, kind 2
    kSoundRustle = 2,     // scene ambience, kinds 3 and 4
    kSoundFire = 3,       // scene ambience, kind 5
    kSoundDoor = 4,       // scene ambience, kind 6
    kSoundCursor = 5,     // a list's cursor moves
    kSoundRefusal = 6,    // an empty slot chosen, a name without a character
    kSoundStairs = 7,     // a map change
    kSoundWarp = 8,
    kSoundSpell = 9,      // a spell cast in battle
    kSoundEnemyHit = 10,
    kSoundAttack = 11,    // an attack starts
    kSoundMemberHit = 12,
    kSoundMiss = 13,
    kSoundClick = 14,     // decide and cancel (half volume)
    kSoundCritical = 15,
    kSoundSuccess = 16,   // saved, a door opened, a treasure taken, a purchase (half volume)
    kSoundFall = 17,      // falling through a floor
    kSoundPoison = 18,    // poison's bite, in the field and in battle
    kSoundDamageFloor = 19,
    kSoundHidden = 20,    // the prison's hidden way opens
    kSoundEscape = 21,    // the party flees, the enemy runs
    kSoundChime = 22,     // scene ambience, kind 7
    kSoundBump = 23,      // walking into an obstacle
    kSoundHeal = 24,      // healing in menus and in battle
    kSoundWaves = 25,     // scene ambience, kind 8
    kSoundWind = 26,      // scene ambience, kind 9
};
// lastEffect and ambienceState when nothing is remembered: screens set -1 to
// let the same effect sound again; a scene starts from kNoSound.
constexpr int kEffectAgain = -1;
constexpr int kNoSound = 99;
