/*
 * Runs the field's timed sequences a frame at a time: fades around inn nights, warps, map changes
 * and story scenes, flashes for magic and fanfares, the airship's rise and fall, and a person
 * walking off. StartTransition sets an entry step; each RunTransition call turns it into a running
 * step through BeginSequence, counts gs.transitionFrame, does its work while the screen is black,
 * and hands control back with EndSequence. The damage flash runs beside it on its own state, frame
 * counter and saved frame wait.
 */
#include "world/transition.h"

#include <cstring>

#include "core/audio.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/party.h"
#include "core/starts.h"
#include "platform/platform.h"
#include "world/field_events.h"
#include "world/map_loader.h"
#include "world/map_table.h"
#include "world/movement.h"
#include "world/story_flags.h"

namespace {

// Index in gs.tileSheet200 of the ground shadow under the rising or sinking airship.
constexpr int kShadowPicture = 102;

// A resumeMusic of -1 means silence rather than a tune.
void ResumeMusic() {
    if (gs.sound.resumeMusic != -1)
        PlayMusic(gs.sound.resumeMusic);
    else
        StopMusic();
}

// From 230 up the box is drawn fully opaque and negative values become 0, so a fade shows solid
// black a few frames before its counter ends.
void BlackBox(int alpha) {
    if (alpha >= 230 || alpha > 255) {
        DrawBox(0, 0, 640, 480, gs.ColorBlack, 1);
        return;
    }
    if (alpha < 0) alpha = 0;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
    DrawBox(0, 0, 640, 480, gs.ColorBlack, 1);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// Only a living member is refilled; a row at 0 or fewer hit points stays down.
void Refresh(int row) {
    CharacterRecord& c = gs.party[row];
    if (c.hp <= 0) return;
    c.hp = c.maxHp;
    c.mp = c.maxMp;
}

// The current map's world position is read before gs.mapNumber becomes 0, the world map, so the
// hero appears at that place.
void ExitToWorld() {
    const MapDef& def = CurrentMapDef();
    gs.scrollX = def.worldX;
    gs.scrollY = def.worldY;
    gs.mapNumber = 0;
    gs.landingLock = 1;
    PlaceCompanionOnHero();
    LoadMap();
}

// Unlinked floors change nothing, so the fade still runs but the hero stays on his map; linked
// ones set the stairs lock.
void ChangeFloor(int target) {
    if (!FloorLinked(gs.mapNumber, target)) return;
    gs.stairsLock = 1;
    gs.mapNumber = target;
    LoadMap();
    PlaceCompanionOnHero();
}

// Runs while the screen is black; stairs treat floors as neighbouring map rows, up one row less
// and down one more.
void MapChange() {
    switch (gs.transitionKind) {
        case TransitionKind::ExitToWorld: ExitToWorld(); break;
        case TransitionKind::EnterPlace:
            // Row 0 is the world map, so only rows 1 and above can be entered.
            if (gs.enterTarget < 1 || gs.enterTarget >= MapRowCount()) break;
            gs.mapNumber = gs.enterTarget;
            gs.scrollX = MapTable[gs.enterTarget].entryX;
            gs.scrollY = MapTable[gs.enterTarget].entryY;
            PlaceCompanionOnHero();
            LoadMap();
            RecordWarpTown();
            break;
        case TransitionKind::StairsUp:
            // Climbing from a cave's top floor leads out to the world map.
            if (CurrentMapDef().kind == CaveTop) {
                ExitToWorld();
                break;
            }
            // The landing rule gets the direction, -1 up and 1 down, before the floor changes; a
            // fall skips it.
            ApplyStairsLanding(-1);
            ChangeFloor(gs.mapNumber - 1);
            break;
        case TransitionKind::StairsDown:
            ApplyStairsLanding(1);
            ChangeFloor(gs.mapNumber + 1);
            break;
        case TransitionKind::FallThrough: ChangeFloor(gs.mapNumber + 1); break;
        default: break;
    }
}

// A town warp puts the hero at that row's world position and parks both vehicles at that row's
// places, dismounted, at walking speed; any other warp returns him to the world at the map he was
// in.
void Warp() {
    if (gs.transitionKind == TransitionKind::WarpToTown) {
        int row = gs.WarpDestination;
        if (row < 0 || row >= MapRowCount()) row = 0;
        gs.mapNumber = 0;
        LoadMap();
        PlayMusic(kMusicWorld);
        const MapDef& d = MapTable[row];
        gs.scrollX = d.worldX;
        gs.scrollY = d.worldY;
        gs.ship.x = d.shipX;
        gs.ship.y = d.shipY;
        gs.airship.x = d.airshipX;
        gs.airship.y = d.airshipY;
        gs.ship.onBoard = 0;
        gs.airship.onBoard = 0;
        gs.moveSpeed = 1;
        gs.walkThreshold = 30;
    } else {
        // Kept before gs.mapNumber becomes 0, as its world position is read afterwards.
        int from = gs.mapNumber;
        gs.mapNumber = 0;
        LoadMap();
        const MapDef& d = MapTable[from >= 0 && from < MapRowCount() ? from : 0];
        gs.scrollX = d.worldX;
        gs.scrollY = d.worldY;
    }
    PlaceCompanionOnHero();
    gs.landingLock = 1;
    CloseMenuAfterWarp();
}

// Airship height over its shadow, in units, by frame: frames 1-2 give 4, 3-5 give 8, 6-8 give 12,
// and later frames 16.
int Lift(int f) { return f <= 2 ? 4 : f <= 5 ? 8 : f <= 8 ? 12 : 16; }

// At four pixels a unit, a rising airship goes from 16 to 64 pixels above the hero's cell, a
// sinking one from 48 pixels above down onto it. Frame 12 ends the sequence; landing also restarts
// the world music.
void Airship(bool takeOff) {
    int f = ++gs.transitionFrame;
    int h = Lift(f);
    CharacterRecord& hero = gs.party[0];
    hero.sprite = gs.airship.spriteBase + hero.facing * 2;
    int x = hero.x * 4 - 16;
    if (hero.sprite >= 0 && hero.sprite <= 255) {
        DrawGraph(x, hero.y * 4, gs.tileSheet200[kShadowPicture], 1);
        int y = takeOff ? (hero.y - h) * 4 : (hero.y + h) * 4 - 64;
        DrawGraph(x, y, gs.tileSheet200[hero.sprite], 1);
    }
    if (f < 12) return;
    gs.walkThreshold = takeOff ? 2 : 30;
    EndSequence();
    if (!takeOff) PlayMusic(kMusicWorld);
}

// People slot 0 moves one unit right every second frame; past x 100 it is hidden, the dinner flag
// becomes kDinnerLuidaGone and the people rules run again.
void PersonWalksOff() {
    if (gs.transitionKind != TransitionKind::WalkAway) {
        EndSequence();
        return;
    }
    if (++gs.transitionFrame % 2 == 0) ++gs.people[0].x;
    if (gs.people[0].x > 100) {
        gs.people[0].visible = 0;
        gs.eventFlags[kFlagDinner] = kDinnerLuidaGone;
        ApplyPeopleRules();
        EndSequence();
    }
}

// The end of the damage flash: the field's own frame length and input come
// back only when no main sequence is running.
void EndSubSequence() {
    gs.subSequenceState = DamageFlashStep::Idle;
    if (gs.transitionState != TransitionStep::Idle) return;
    gs.FrameWait = gs.subSavedFrameWait;
    ClearInput();
    gs.buttonMode[kDecideButton] = kOncePerPress;
    gs.keyLatch[kDecideButton] = 1;
}

}  // namespace

// Linked means both rows valid, different and not field maps, and either sharing a nonzero
// dungeonGroup or named so that one is the other plus ２Ｆ, Ｂ１ or Ｂ1, tried both ways; クエール村 and アジト
// also pair. Example: maps named X and X２Ｆ are linked.
bool FloorLinked(int from, int to) {
    int rows = MapRowCount();
    if (from < 0 || to < 0 || from >= rows || to >= rows || from == to) return false;
    const MapDef& a = MapTable[from];
    const MapDef& b = MapTable[to];
    if (a.kind == Field || b.kind == Field) return false;
    if (a.dungeonGroup != 0 && a.dungeonGroup == b.dungeonGroup) return true;
    auto linked = [](const char* place, const char* floor) {
        if (std::strcmp(place, "クエール村") == 0 && std::strcmp(floor, "アジト") == 0) return true;
        size_t n = std::strlen(place);
        if (std::strncmp(place, floor, n) != 0) return false;
        const char* rest = floor + n;
        return std::strcmp(rest, "２Ｆ") == 0 || std::strcmp(rest, "Ｂ１") == 0 || std::strcmp(rest, "Ｂ1") == 0;
    };
    return linked(a.name, b.name) || linked(b.name, a.name);
}

// True on frames 0-5 of each ten-frame block: 2 flashes light frames 0-5 and 10-15, and 4 add
// 20-25 and 30-35.
bool FlashFrame(int f, int flashes) {
    for (int i = 0; i < flashes; ++i)
        if (f >= i * 10 && f <= i * 10 + 5) return true;
    return false;
}

// Each entry step calls this once and moves on; a second call before EndSequence would save 16
// over the field's frame wait.
void BeginSequence() {
    gs.savedFrameWait = gs.FrameWait;
    gs.FrameWait = 16;
    gs.transitionFrame = 0;
}

void EndSequence() {
    gs.transitionState = TransitionStep::Idle;
    gs.FrameWait = gs.savedFrameWait;
    gs.dirX = 0;
    gs.dirY = 0;
    for (uint8_t& b : gs.buttonPressed) b = 0;
    // A decide key still held from before must be released first.
    gs.buttonMode[kDecideButton] = kOncePerPress;
    gs.keyLatch[kDecideButton] = 1;
}

// Opacity grows by 255/n per frame: n 60 gives 4 a frame, solid from frame 58; n 30 gives 8, solid
// from frame 29.
void FadeOut(int n) {
    BlackBox((255 / n) * gs.transitionFrame);
    ++gs.transitionFrame;
}

// With n 30 the box is clear from frame 32, while MapFadeIn still runs on to frame 60.
void FadeIn(int n) {
    int a = 255 - (255 / n) * gs.transitionFrame;
    BlackBox(a < 0 ? 0 : a > 255 ? 255 : a);
    ++gs.transitionFrame;
}

void Flash(int colour) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
    DrawBox(0, 0, 640, 480, colour, 1);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// The one-argument form keeps the previous kind.
void StartTransition(int entry, int kind) {
    gs.transitionState = entry;
    gs.transitionKind = kind;
}

void StartTransition(int entry) { gs.transitionState = entry; }

void ResetTransitions() {
    gs.transitionState = TransitionStep::Idle;
    gs.transitionKind = TransitionKind::Plain;
    gs.subSequenceState = DamageFlashStep::Idle;
}

void StartDamageFlash(int entry) { gs.subSequenceState = entry; }

void RunTransition() {
    switch (gs.transitionState) {
        case TransitionStep::InnNight:
            BeginSequence();
            gs.transitionState = TransitionStep::NightFadeOut;
            break;
        case TransitionStep::AirshipStone:
            BeginSequence();
            gs.transitionState = TransitionStep::StoneFadeOut;
            break;
        // The stone path shares the night's fades, so it also refills the hero and companion, but
        // only the inn night applies the inn-night rules.
        case TransitionStep::NightFadeOut:
        case TransitionStep::StoneFadeOut:
            FadeOut(60);
            if (gs.transitionFrame >= 60) {
                if (gs.transitionState == TransitionStep::NightFadeOut) ApplyInnNightRules();
                gs.transitionFrame = 0;
                gs.transitionState = TransitionStep::NightFadeIn;
            }
            break;
        case TransitionStep::NightFadeIn:
            if (gs.transitionFrame == 0) {
                Refresh(0);
                if (HasCompanion()) Refresh(gs.companionRow);
            }
            FadeIn(60);
            if (gs.transitionFrame >= 60) {
                EndSequence();
                ResumeMusic();
            }
            break;
        case TransitionStep::Warp:
            BeginSequence();
            PlayEffect(kSoundWarp);
            gs.transitionState = TransitionStep::WarpFadeOut;
            break;
        case TransitionStep::WarpFadeOut:
            FadeOut(60);
            if (gs.transitionFrame >= 60) {
                gs.transitionFrame = 0;
                Warp();
                gs.transitionState = TransitionStep::WarpFadeIn;
            }
            break;
        case TransitionStep::WarpFadeIn:
        case TransitionStep::StoryFadeIn:
            FadeIn(60);
            if (gs.transitionFrame >= 60) EndSequence();
            break;
        case TransitionStep::MapChange:
            BeginSequence();
            PlayEffect(gs.transitionKind == TransitionKind::FallThrough ? kSoundFall : kSoundStairs);
            gs.transitionState = TransitionStep::MapFadeOut;
            break;
        case TransitionStep::MapFadeOut:
            FadeOut(30);
            if (gs.transitionFrame >= 60) {
                gs.transitionFrame = 0;
                MapChange();
                gs.transitionState = TransitionStep::MapFadeIn;
            }
            break;
        case TransitionStep::MapFadeIn:
            FadeIn(30);
            if (gs.transitionFrame >= 60) EndSequence();
            break;
        case TransitionStep::FieldMagic:
            BeginSequence();
            if (gs.transitionKind == TransitionKind::SpellFlash) PlayEffect(kSoundSpell);
            gs.transitionState = TransitionStep::FieldMagicFlash;
            break;
        case TransitionStep::FieldMagicFlash:
            if (FlashFrame(gs.transitionFrame, 2)) Flash(gs.TextColour);
            if (++gs.transitionFrame >= 20) EndSequence();
            break;
        case TransitionStep::Fanfare:
            BeginSequence();
            gs.sound.resumeMusic = gs.sound.currentMusic;
            PlayMusicOnce(kMusicRevival);
            gs.transitionState = TransitionStep::FanfareFlash;
            break;
        case TransitionStep::FanfareFlash:
            if (FlashFrame(gs.transitionFrame, 4)) Flash(gs.TextColour);
            ++gs.transitionFrame;
            // Needs both the four flashes and the end of the tune; a valid actor row is then reset
            // to its spriteBase plus twice its facing.
            if (gs.transitionFrame >= 40 && !MusicPlaying()) {
                if (gs.ActorRow >= 0 && gs.ActorRow < kPartySize) {
                    CharacterRecord& a = gs.party[gs.ActorRow];
                    a.sprite = a.spriteBase + a.facing * 2;
                }
                FinishFanfare(gs.transitionKind == TransitionKind::Wedding);
                EndSequence();
                ResumeMusic();
            }
            break;
        case TransitionStep::TakeOff:
            BeginSequence();
            gs.transitionState = TransitionStep::Rising;
            break;
        case TransitionStep::Rising: Airship(true); break;
        case TransitionStep::Landing:
            BeginSequence();
            gs.transitionState = TransitionStep::Sinking;
            break;
        case TransitionStep::Sinking: Airship(false); break;
        case TransitionStep::StoryFade:
            BeginSequence();
            gs.transitionState = TransitionStep::StoryFadeOut;
            break;
        case TransitionStep::StoryFadeOut:
            FadeOut(60);
            // The kind picks the work while the screen is black: a hideout return after a boss or
            // with the friends, or a story scene followed by the people rules.
            if (gs.transitionFrame >= 60) {
                if (gs.transitionKind == TransitionKind::DefeatedBoss) ReturnToHideout(HideoutReturn::AfterBoss);
                if (gs.transitionKind == TransitionKind::RescuedFriends) ReturnToHideout(HideoutReturn::WithFriends);
                if (gs.transitionKind == TransitionKind::StoryScene) {
                    StartScene(gs.sceneNumber);
                    ApplyPeopleRules();
                }
                gs.transitionFrame = 0;
                gs.transitionState = TransitionStep::StoryFadeIn;
            }
            break;
        case TransitionStep::WalkOff:
            BeginSequence();
            gs.transitionState = TransitionStep::WalkingOff;
            break;
        case TransitionStep::WalkingOff: PersonWalksOff(); break;
        default: break;
    }
}

// The entry step saves the frame wait in its own field, sets 16 and plays the sound; the flash
// then lasts 5 frames, red for poison and the text colour for floors.
void RunSubSequence() {
    switch (gs.subSequenceState) {
        case DamageFlashStep::Poison:
        case DamageFlashStep::Floor:
            gs.subSavedFrameWait = gs.FrameWait;
            gs.FrameWait = 16;
            gs.subSequenceFrame = 0;
            PlayEffect(gs.subSequenceState == DamageFlashStep::Poison ? kSoundPoison : kSoundDamageFloor);
            gs.subSequenceState = gs.subSequenceState == DamageFlashStep::Poison ? DamageFlashStep::PoisonFlash
                                                                                 : DamageFlashStep::FloorFlash;
            break;
        case DamageFlashStep::PoisonFlash:
        case DamageFlashStep::FloorFlash:
            Flash(gs.subSequenceState == DamageFlashStep::PoisonFlash ? gs.ColorRed : gs.TextColour);
            if (++gs.subSequenceFrame >= 5) EndSubSequence();
            break;
        default:
            // An unknown state must not leave the flash running.
            gs.subSequenceState = DamageFlashStep::Idle;
            break;
    }
}
