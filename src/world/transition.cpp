#include "world/transition.h"

#include <cstring>

#include "app/audio.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/party.h"
#include "app/screens.h"
#include "platform/platform.h"
#include "world/field_events.h"
#include "ui/dialogue_paging.h"
#include "world/map_loader.h"
#include "world/map_table.h"
#include "world/movement.h"
#include "world/story_rules.h"

namespace {

constexpr int kShadowPicture = 102;

void Effect(int n) {
    if (n >= 0 && n < kEffectCount) PlaySoundMem(gs.sound.effectHandles[n], DX_PLAYTYPE_BACK, 1);
}

void ResumeMusic() {
    if (gs.sound.resumeMusic != -1)
        PlayMusic(gs.sound.resumeMusic);
    else
        StopMusic();
}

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

bool Alive(int row) { return gs.party[row].hp > 0; }
// The married night: the first living wife found from the companion's row
// on (rows 1-8, wrapping) has her own flag, 89 + her row; her scene plays
// once, and only while she is the one travelling with the hero.
void MarriedNight() {
    static const int kScenes[9] = {-1, 4, 8, 13, 20, 26, 30, 34, 39};
    if (!HasCompanion() || !Alive(0)) return;
    int c = gs.companionRow;
    for (int i = 0; i < 8; ++i) {
        int row = (c - 1 + i) % 8 + 1;
        if (gs.party[row].joined != 2 || !Alive(row)) continue;
        int flag = 89 + row;
        if (row == c && gs.eventFlags[flag] == 0) {
            gs.eventFlags[flag] = 1;
            gs.cgEventState = 1;
            gs.sceneNumber = kScenes[c];
        }
        return;
    }
}

void NightRule() {
    gs.sceneNumber = -1;
    if (gs.mapNumber == FindMapByName("オアシスの村") && gs.eventFlags[35] == 0 && Alive(0)) {
        gs.eventFlags[35] = 1;
        gs.cgEventState = 1;
        gs.sceneNumber = 21;
    } else if (gs.married == 1) {
        MarriedNight();
    } else if (HasCompanion()) {
        static const int kFlags[9] = {-1, 0, 10, 15, 22, 36, 40, 45, 65};
        static const int kScenes[9] = {-1, 1, 5, 10, 17, 22, 27, 31, 36};
        int k = gs.companionRow;
        if (gs.eventFlags[kFlags[k]] == 1 && Alive(0) && Alive(k)) {
            gs.eventFlags[kFlags[k]] = 0;
            gs.cgEventState = 1;
            gs.sceneNumber = kScenes[k];
        }
    }
    if (gs.sceneNumber == -1) {
        gs.sound.resumeMusic = gs.sound.currentMusic;
        PlayJingleAndWait();
    }
}

void Refresh(int row) {
    CharacterRecord& c = gs.party[row];
    if (c.hp <= 0) return;
    c.hp = c.maxHp;
    c.mp = c.maxMp;
}

void ExitToWorld() {
    const MapDef& def = CurrentMapDef();
    gs.scrollX = def.worldX;
    gs.scrollY = def.worldY;
    gs.mapNumber = 0;
    gs.landingLock = 1;
    PlaceCompanionOnHero();
    LoadMap();
}

void ChangeFloor(int target) {
    if (!FloorLinked(gs.mapNumber, target)) return;
    gs.stairsLock = 1;
    gs.mapNumber = target;
    LoadMap();
    PlaceCompanionOnHero();
}

void MapChange() {
    switch (gs.transitionKind) {
        case 0: ExitToWorld(); break;
        case 10:
            if (gs.enterTarget < 1 || gs.enterTarget >= MapRowCount()) break;
            gs.mapNumber = gs.enterTarget;
            gs.scrollX = MapTable[gs.enterTarget].entryX;
            gs.scrollY = MapTable[gs.enterTarget].entryY;
            PlaceCompanionOnHero();
            LoadMap();
            RecordWarpTown();
            break;
        case 20:
            if (CurrentMapDef().kind == CaveTop) {
                ExitToWorld();
                break;
            }
            if (FloorLinked(gs.mapNumber, gs.mapNumber - 1) && OnMap("アジト")) gs.scrollY = -48;
            ChangeFloor(gs.mapNumber - 1);
            break;
        case 30:
            if (FloorLinked(gs.mapNumber, gs.mapNumber + 1) && OnMap("クエール村")) gs.scrollY = 64;
            ChangeFloor(gs.mapNumber + 1);
            break;
        case 40: ChangeFloor(gs.mapNumber + 1); break;
        default: break;
    }
}

void Warp() {
    if (gs.transitionKind == 0) {
        int row = gs.WarpDestination;
        if (row < 0 || row >= MapRowCount()) row = 0;
        gs.mapNumber = 0;
        LoadMap();
        PlayMusic(3);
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
        int from = gs.mapNumber;
        gs.mapNumber = 0;
        LoadMap();
        const MapDef& d = MapTable[from >= 0 && from < MapRowCount() ? from : 0];
        gs.scrollX = d.worldX;
        gs.scrollY = d.worldY;
    }
    PlaceCompanionOnHero();
    gs.warpState = 0;
    gs.landingLock = 1;
    gs.menuState = 100;
}

int Lift(int f) { return f <= 2 ? 4 : f <= 5 ? 8 : f <= 8 ? 12 : 16; }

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
    if (!takeOff) PlayMusic(3);
}

bool FlashFrame(int f, int flashes) {
    for (int i = 0; i < flashes; ++i)
        if (f >= i * 10 && f <= i * 10 + 5) return true;
    return false;
}

void PersonWalksOff() {
    if (gs.transitionKind != 0) {
        EndSequence();
        return;
    }
    if (++gs.transitionFrame % 2 == 0) ++gs.people[0].x;
    if (gs.people[0].x > 100) {
        gs.people[0].visible = 0;
        gs.eventFlags[20] = 2;
        ApplyPeopleRules();
        EndSequence();
    }
}

// The end of the damage flash: the field's own frame length and input come
// back only when no main sequence is running.
void EndSubSequence() {
    gs.subSequenceState = 0;
    if (gs.transitionState != 0) return;
    gs.FrameWait = gs.subSavedFrameWait;
    ClearInput();
    gs.buttonMode[0] = 1;
    gs.keyLatch[0] = 1;
}

}  // namespace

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

void BeginSequence() {
    gs.savedFrameWait = gs.FrameWait;
    gs.FrameWait = 16;
    gs.transitionFrame = 0;
}

void EndSequence() {
    gs.transitionState = 0;
    gs.FrameWait = gs.savedFrameWait;
    gs.dirX = 0;
    gs.dirY = 0;
    for (uint8_t& b : gs.buttonPressed) b = 0;
    // A decide key still held from before must be released first.
    gs.buttonMode[0] = 1;
    gs.keyLatch[0] = 1;
}

void FadeOut(int n) {
    BlackBox((255 / n) * gs.transitionFrame);
    ++gs.transitionFrame;
}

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

void StartTransition(int state, int kind) {
    gs.transitionState = state;
    gs.transitionKind = kind;
}

void RunTransition() {
    switch (gs.transitionState) {
        case 10:
            BeginSequence();
            gs.transitionState = 12;
            break;
        case 11:
            BeginSequence();
            gs.transitionState = 13;
            break;
        case 12:
        case 13:
            FadeOut(60);
            if (gs.transitionFrame >= 60) {
                if (gs.transitionState == 12) NightRule();
                gs.transitionFrame = 0;
                gs.transitionState = 15;
            }
            break;
        case 15:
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
        case 20:
            BeginSequence();
            Effect(8);
            gs.transitionState = 22;
            break;
        case 22:
            FadeOut(60);
            if (gs.transitionFrame >= 60) {
                gs.transitionFrame = 0;
                Warp();
                gs.transitionState = 25;
            }
            break;
        case 25:
        case 95:
            FadeIn(60);
            if (gs.transitionFrame >= 60) EndSequence();
            break;
        case 30:
            BeginSequence();
            Effect(gs.transitionKind == 40 ? 17 : 7);
            gs.transitionState = 32;
            break;
        case 32:
            FadeOut(30);
            if (gs.transitionFrame >= 60) {
                gs.transitionFrame = 0;
                MapChange();
                gs.transitionState = 35;
            }
            break;
        case 35:
            FadeIn(30);
            if (gs.transitionFrame >= 60) EndSequence();
            break;
        case 40:
            BeginSequence();
            if (gs.transitionKind == 0) Effect(9);
            gs.transitionState = 42;
            break;
        case 42:
            if (FlashFrame(gs.transitionFrame, 2)) Flash(gs.TextColour);
            if (++gs.transitionFrame >= 20) EndSequence();
            break;
        case 60:
            BeginSequence();
            gs.sound.resumeMusic = gs.sound.currentMusic;
            PlayMusicOnce(18);
            gs.transitionState = 62;
            break;
        case 62:
            if (FlashFrame(gs.transitionFrame, 4)) Flash(gs.TextColour);
            ++gs.transitionFrame;
            if (gs.transitionFrame >= 40 && CheckSoundMem(gs.sound.musicHandle) != 1) {
                if (gs.ActorRow >= 0 && gs.ActorRow < kPartySize) {
                    CharacterRecord& a = gs.party[gs.ActorRow];
                    a.sprite = a.spriteBase + a.facing * 2;
                }
                if (gs.transitionKind != 0) {
                    SkipDialogues(3);
                    gs.conversationState = 106;
                } else {
                    gs.conversationState = 66;
                }
                EndSequence();
                ResumeMusic();
            }
            break;
        case 70:
            BeginSequence();
            gs.transitionState = 72;
            break;
        case 72: Airship(true); break;
        case 80:
            BeginSequence();
            gs.transitionState = 82;
            break;
        case 82: Airship(false); break;
        case 90:
            BeginSequence();
            gs.transitionState = 92;
            break;
        case 92:
            FadeOut(60);
            if (gs.transitionFrame >= 60) {
                if (gs.transitionKind == 0) ReturnToHideout(20);
                if (gs.transitionKind == 5) ReturnToHideout(25);
                if (gs.transitionKind == 10) {
                    gs.cgEventState = 1;
                    ApplyPeopleRules();
                }
                gs.transitionFrame = 0;
                gs.transitionState = 95;
            }
            break;
        case 96:
            BeginSequence();
            gs.transitionState = 97;
            break;
        case 97: PersonWalksOff(); break;
        case 100:
            BeginSequence();
            gs.sound.resumeMusic = gs.sound.currentMusic;
            PlayMusic(gs.battleMusicKind == 1 ? 13 : gs.battleMusicKind == 2 ? 14 : 12);
            gs.transitionState = 102;
            break;
        case 102:
            if (FlashFrame(gs.transitionFrame, 2)) Flash(gs.TextColour);
            if (++gs.transitionFrame >= 20) {
                gs.transitionFrame = 0;
                gs.transitionState = 104;
            }
            break;
        case 104: {
            int f = gs.transitionFrame;
            DrawBox(0, 0, f * 640 / 30, f * 480 / 30, gs.ColorBlack, 1);
            DrawBox(640 - f * 640 / 30, 480 - f * 480 / 30, 640, 480, gs.ColorBlack, 1);
            if (++gs.transitionFrame >= 30) {
                EndSequence();
                gs.battleStep = 1;
            }
            break;
        }
        case 110:
            BeginSequence();
            PlayEffectOnce(9);
            gs.transitionState = 112;
            break;
        case 112:
            gs.sound.lastEffect = -1;
            DrawEnemyPicture();
            if (FlashFrame(gs.transitionFrame, 2)) Flash(gs.TextColour);
            DrawBattle();
            if (++gs.transitionFrame >= 20) EndSequence();
            break;
        case 120:
            BeginSequence();
            Effect(gs.hitIsPoison ? 18 : 12);
            gs.transitionState = 122;
            break;
        case 122:
            DrawEnemyPicture();
            Flash(gs.ColorRed);
            DrawBattle();
            if (++gs.transitionFrame >= 5) EndSequence();
            break;
        case 130:
            BeginSequence();
            PlayEffectOnce(10);
            gs.transitionState = 132;
            break;
        case 132:
            // The battle's drawing shows the hit by transitionFrame.
            gs.sound.lastEffect = -1;
            if (++gs.transitionFrame >= 5) EndSequence();
            break;
        default: break;
    }
}

void RunSubSequence() {
    switch (gs.subSequenceState) {
        case 10:
        case 20:
            gs.subSavedFrameWait = gs.FrameWait;
            gs.FrameWait = 16;
            gs.subSequenceFrame = 0;
            Effect(gs.subSequenceState == 10 ? 18 : 19);
            gs.subSequenceState += 2;
            break;
        case 12:
        case 22:
            Flash(gs.subSequenceState == 12 ? gs.ColorRed : gs.TextColour);
            if (++gs.subSequenceFrame >= 5) EndSubSequence();
            break;
        default:
            // An unknown state must not leave the flash running.
            gs.subSequenceState = 0;
            break;
    }
}
