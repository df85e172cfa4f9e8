#include "front/scene_player.h"

#include <cstdlib>
#include <cstring>

#include "core/audio.h"
#include "core/game_state.h"
#include "core/input.h"
#include "front/ending.h"
#include "front/option_file.h"
#include "front/scene_scripts.h"
#include "platform/platform.h"
#include "ui/windows.h"
#include "world/story_flags.h"

namespace {

enum Marker { kNotMarker, kMarkSC, kMarkC, kMarkCG, kMarkCGR, kMarkBK };

// Script entries are compared by their text, never by address: the same
// marker may come from any string table.
bool Is(const char* token, const char* text) { return std::strcmp(token, text) == 0; }

Marker MarkerOf(const char* t) {
    if (Is(t, "SC")) return kMarkSC;
    if (Is(t, "C")) return kMarkC;
    if (Is(t, "CG")) return kMarkCG;
    if (Is(t, "CGR")) return kMarkCGR;
    if (Is(t, "BK")) return kMarkBK;
    return kNotMarker;
}

bool ValidScene(int n) { return n >= 1 && n <= kSceneCount; }

void StopAmbience() {
    int e = gs.sound.lastEffect;
    if (e >= 0 && e < kEffectCount) StopEffect(e);
}

void FreePicture() {
    DeleteGraph(gs.scenePicture);
    gs.scenePicture = -1;
}

// The next scene of the gallery that has been seen, searching from n in
// steps of `step` (+1 or -1) and wrapping between 1 and 41; n itself when no
// other one has been seen.
int SeenSceneFrom(int n, int step) {
    for (int k = 1; k <= kSceneCount; ++k) {
        int m = ((n - 1 + step * k) % kSceneCount + kSceneCount) % kSceneCount + 1;
        if (gs.gallery[m] == 1) return m;
    }
    return n;
}

// The picture a scene starts with: its first, or its last when entered
// backwards.
int OpeningPictureId(int n) {
    return ScenePictureId(n, gs.sceneBackward == 1 ? SceneLastPicture(n) : SceneFirstPicture(n));
}

// Decodes on the worker what the next page turn will show, so that the
// turn itself costs no more than an ordinary frame.
void PrefetchAhead() {
    int next = gs.pageIndex + 1;
    if (next < gs.pageCount) {
        if (gs.pagePicture[next] != -1)
            PrefetchGraphResource(ScenePictureId(gs.sceneNumber, gs.pagePicture[next]), "CG");
    } else if (gs.sceneFromGallery == 1) {
        int n = SeenSceneFrom(gs.sceneNumber, 1);
        PrefetchGraphResource(ScenePictureId(n, SceneFirstPicture(n)), "CG");
    }
}

void ChainTo(int n) {
    gs.sceneNumber = n;
    FreePicture();
    PrefetchGraphResource(OpeningPictureId(n), "CG");
    gs.cgEventState = SceneStep::LoadPicture;
}

void Start() {
    if (!ValidScene(gs.sceneNumber)) {
        // A number that names no scene ends the scene before anything plays.
        gs.sound.resumeMusic = gs.sound.currentMusic;
        gs.cgEventState = SceneStep::End;
        return;
    }
    gs.TextColour = gs.ColorWhite;
    gs.sceneBackward = 0;
    gs.sound.resumeMusic = gs.sound.currentMusic;
    PlayMusic(kMusicScene);
    if (gs.sceneFromGallery == 0) {
        gs.gallery[gs.sceneNumber] = 1;
        SaveGallery();
    } else {
        if (gs.sceneMusicOff == 1) {
            gs.sound.musicOff = 1;
            StopMusic();
        }
        if (gs.sceneEffectsOff == 1) gs.sound.effectsOff = 1;
    }
    PrefetchGraphResource(OpeningPictureId(gs.sceneNumber), "CG");
    gs.cgEventState = SceneStep::LoadPicture;
}

void LoadFirstPicture() {
    int n = gs.sceneNumber;
    FreePicture();
    gs.scenePicture = LoadGraphToResource(OpeningPictureId(n), "CG");
    gs.cgEventState = SceneStep::Parse;
}

void Parse() {
    ParseScene(SceneScript(gs.sceneNumber));
    if (gs.pageCount == 0) {
        // Nothing to show: a script without a single page ends at once.
        gs.cgEventState = SceneStep::End;
        return;
    }
    gs.textHidden = 0;
    gs.pageIndex = gs.sceneBackward == 1 ? gs.pageCount - 1 : 0;
    if (gs.sound.effectsOff != 1) StopAmbience();
    gs.sound.ambienceState = kNoSound;
    gs.sound.lastEffect = kNoSound;
    UpdateSceneAmbience(gs.pageAmbience[gs.pageIndex]);
    PrefetchAhead();
    gs.cgEventState = SceneStep::Play;
}

void ShowPage() {
    LoadPagePicture();
    UpdateSceneAmbience(gs.pageAmbience[gs.pageIndex]);
    PrefetchAhead();
}

void NextPage() {
    ++gs.pageIndex;
    gs.sceneBackward = 0;
    if (gs.pageIndex < gs.pageCount) {
        ShowPage();
        return;
    }
    gs.pageIndex = gs.pageCount - 1;
    if (gs.sceneFromGallery == 1)
        ChainTo(SeenSceneFrom(gs.sceneNumber, 1));
    else
        gs.cgEventState = SceneStep::End;
}

void PreviousPage() {
    --gs.pageIndex;
    gs.sceneBackward = 1;
    if (gs.pageIndex < 0) {
        gs.pageIndex = 0;
        if (gs.sceneFromGallery == 1) {
            ChainTo(SeenSceneFrom(gs.sceneNumber, -1));
            return;
        }
    }
    ShowPage();
}

void DrawPage() {
    int page = gs.pageIndex;
    const bool valid = page >= 0 && page < gs.pageCount;
    DrawBackdrop(valid && gs.pagePicture[page] != -1 ? gs.scenePicture : -1);
    if (!valid) return;
    if (gs.textHidden != 0 || gs.sceneTextOff == 1) return;
    MessageWindow(352, 80, 480, 116, 1);
    for (int k = 0; k < gs.lineCount[page]; ++k) {
        int line = gs.firstLine[page] + k;
        if (line < 0 || line >= kSceneEntries) break;
        DrawString(90, 362 + 20 * k, gs.sceneLines[line], gs.TextColour);
    }
}

void Play() {
    gs.buttonMode[kDecideButton] = kOncePerPress;
    if (gs.buttonPressed[kCancelButton] == 1 || gs.mouseClick[kMouseRight] == 1) gs.textHidden = gs.textHidden == 1 ? 0 : 1;
    if (gs.buttonPressed[kEndSceneButton] == 1) {
        gs.cgEventState = SceneStep::End;
    } else if (gs.textHidden != 1) {
        // Only a single notch of the wheel turns a page; a fast spin does not.
        if (gs.buttonPressed[kDecideButton] == 1 || gs.buttonPressed[kNextPageButton] == 1 || gs.mouseClick[kMouseLeft] == 1 || gs.wheelDelta == -1)
            NextPage();
        else if (gs.wheelDelta == 1)
            PreviousPage();
    }
    // A chained gallery scene shows its own first page from its next frame.
    if (gs.cgEventState == SceneStep::Play || gs.cgEventState == SceneStep::End) DrawPage();
}

void End() {
    gs.FrameWait = 16;
    if (gs.sceneFromGallery == 1) {
        gs.sceneFromGallery = 0;
        gs.sound.musicOff = 0;
        gs.sound.effectsOff = 0;
    } else if (gs.eventFlags[kFlagFinalEvent] == 1) {
        StartEnding();
    }
    CloseScene();
}

}  // namespace

int SceneFirstPicture(int n) { return ValidScene(n) ? kSceneTable[n].first : 0; }
int SceneLastPicture(int n) { return ValidScene(n) ? kSceneTable[n].last : 0; }
int ScenePictureId(int n, int offset) { return (n < 27 ? 300 : 400) + offset; }

void ParseScene(const char* const* script) {
    for (const char*& line : gs.sceneLines) line = "";
    gs.pageCount = 0;
    if (!script) return;
    const bool textOff = gs.sceneTextOff == 1;
    int current = SceneFirstPicture(gs.sceneNumber);
    int pageStart = 0;
    for (int i = 0; i < kSceneEntries; ++i) {
        const char* t = script[i];
        if (!t || Is(t, "END")) break;
        gs.sceneLines[i] = t;
        Marker m = MarkerOf(t);
        // Without text the scene is paged picture by picture: "C" and "BK"
        // and their numbers become lines of the page that follows.
        if (m == kNotMarker || (textOff && (m == kMarkC || m == kMarkBK))) continue;
        if (gs.pageCount >= kScenePages) break;
        int page = gs.pageCount++;
        gs.firstLine[page] = pageStart;
        gs.lineCount[page] = i - pageStart;
        switch (m) {
            case kMarkCG: gs.pagePicture[page] = ++current; break;
            case kMarkCGR: gs.pagePicture[page] = --current; break;
            case kMarkBK: gs.pagePicture[page] = -1; break;
            default: gs.pagePicture[page] = current; break;
        }
        gs.pageAmbience[page] = -1;
        const char* number = i + 1 < kSceneEntries ? script[i + 1] : nullptr;
        if (number && !Is(number, "END")) {
            ++i;
            gs.sceneLines[i] = number;
            gs.pageAmbience[page] = std::atoi(number);
        }
        pageStart = i + 1;
    }
}

void LoadPagePicture() {
    FreePicture();
    if (gs.pageIndex < 0 || gs.pageIndex >= gs.pageCount) return;
    int offset = gs.pagePicture[gs.pageIndex];
    if (offset != -1) gs.scenePicture = LoadGraphToResource(ScenePictureId(gs.sceneNumber, offset), "CG");
}

void CloseScene() {
    gs.sceneNumber = 0;
    gs.cgEventState = SceneStep::Idle;
    FreePicture();
    if (gs.sound.effectsOff != 1) StopAmbience();
    if (gs.sound.resumeMusic == -1)
        StopMusic();
    else
        PlayMusic(gs.sound.resumeMusic);
}

void StartScene(int n) {
    gs.sceneNumber = n;
    gs.cgEventState = SceneStep::Start;
}

void RunScene() {
    switch (gs.cgEventState) {
        case SceneStep::Start: Start(); break;
        case SceneStep::LoadPicture: LoadFirstPicture(); break;
        case SceneStep::Parse: Parse(); break;
        case SceneStep::Play: Play(); return;
        case SceneStep::End: End(); return;
        default: return;
    }
    // The set-up frames show a black screen rather than what came before.
    DrawBox(0, 0, kScreenWidth, kScreenHeight, gs.ColorBlack, 1);
}

void RunScenePlayer() { RunScene(); }
