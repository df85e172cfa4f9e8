#include <cstdio>

#include "shell/app.h"
#include "core/audio.h"
#include "shell/bench.h"
#include "shell/debug_overlay.h"
#include "shell/dispatch.h"
#include "shell/display_keys.h"
#include "core/game_state.h"
#include "shell/headless.h"
#include "shell/help_page.h"
#include "core/input.h"
#include "front/new_game.h"
#include "shell/quit_question.h"
#include "data/roster.h"
#include "front/option_file.h"
#include "front/save_slots.h"
#include "front/title.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "ui/shops.h"
#include "world/map_loader.h"
#include "shell/start_script.h"

void PlayTimeTick() {
    if (++gs.playSeconds == 60) {
        ++gs.playMinutes;
        gs.playSeconds = 0;
    }
    if (gs.playMinutes == 60) {
        ++gs.playHours;
        gs.playMinutes = 0;
    }
    if (gs.playHours >= 10000) {
        gs.playHours = 9999;
        gs.playMinutes = 59;
    }
}

int PacingSleepMs(int frameWait, int elapsedMs) { return frameWait - elapsedMs > 0 ? frameWait - elapsedMs : 0; }

void RecordFrameTime(int now) {
    gs.frameRingIndex = (gs.frameRingIndex + 1) % kFrameRing;
    gs.frameTimes[gs.frameRingIndex] = MsBetween(gs.lastFrameStamp, now);
    gs.lastFrameStamp = now;
    if (gs.frameRingIndex == kFrameRing - 1) {
        long long sum = 0;  // a frame that spans a suspend can be days long
        for (int t : gs.frameTimes) sum += t;
        gs.averageFrameMs = static_cast<int>(sum / kFrameRing);
    }
}

namespace {

void StartUp(const AppOptions& options, PlatformConfig* config) {
    InitGameState();
    SetDataDir(options.dataDir.empty() ? DefaultDataDir() : options.dataDir);
    SetSaveDir(options.saveDir.empty() ? DefaultSaveDir() : options.saveDir);
    MakeDirs(SaveDir());
    KeepRunningPastFileSizeLimit();
    RemoveStaleTemporaries();
    LoadOptions();
    config->headless = options.headless;
    config->title = "TAMBERLO 体験版 Ver1.0";
    config->fullscreen = gs.options[kOptFullScreen] == 1;
    switch (gs.options[kOptWindowSize]) {
        case 1: config->windowScale = 1.5; break;
        case 2: config->windowScale = 2.0; break;
        default: config->windowScale = 1.0; break;
    }
    if (options.fullscreen >= 0) config->fullscreen = options.fullscreen == 1;
    if (options.scale > 0) config->windowScale = options.scale;
}

void LoadShared() {
    SetTransColor(0, 0, 0);
    gs.ColorBlack = GetColor(0, 0, 0);
    gs.ColorWhite = GetColor(255, 255, 255);
    gs.ColorRed = GetColor(255, 0, 0);
    gs.ColorBlue = GetColor(0, 0, 255);
    gs.ColorOrange = GetColor(255, 159, 13);
    ChangeFontType(0);
    SetFontSize(16);
    DrawString(0, 0, "ＮＯＷ ＬＯＡＤＩＮＧ・・・・", gs.TextColour);
    LoadDivGraphToResource(200, "PNG", 256, 16, 16, 32, 32, gs.tileSheet200);
    LoadDivGraphToResource(201, "PNG", 256, 16, 16, 32, 32, gs.tileSheet201);
    LoadEffects();
    ClearDrawScreen();
}

void FrameRateLines() {
    if (gs.averageFrameMs != 0 && gs.debugMode == 1) {
        DrawFormatString(0, 0, gs.TextColour, "%.1fFPS", 1000.0 / gs.averageFrameMs);
        DrawFormatString(0, 20, gs.TextColour, "%dms", gs.averageFrameMs);
    }
}

// The game's own Data folder (no --data-dir) must hold every map file: a
// missing one is named now, with the folders looked at, rather than when
// its map loads hours into play. A folder given on the command line is the
// caller's (tests give folders of a few maps) and is read as maps load.
bool DataFilesPresent(const AppOptions& options) {
    if (!options.dataDir.empty()) return true;
    std::string missing = FirstUnreadableMapFile();
    if (missing.empty()) return true;
    std::string text = "ゲームのデータファイルを読めません。処理を終了します。\n" + missing +
                       "\nデータフォルダを探した場所（最初にあるものを使います）:";
    for (const std::string& dir : DefaultDataDirCandidates()) {
        bool used = dir == DataDir() && DirExists(dir);
        text += "\n  " + ShownPath(dir) + (used ? "（使用）" : "（なし）");
        if (used) break;
    }
    text += "\n--data-dir でフォルダを指定できます。";
    ShowErrorBox(text.c_str(), "エラー");
    return false;
}

// The run between start-up and shutdown.
struct Session {
    AppOptions options;
    HeadlessRun headless;
    bool scriptOk = false;
    int exitCode = 0;
    int frame = 0;
    bool askBeforeQuit = false;
    // Fast-forward plays several frames in one frame's time and shows the
    // last: how many of the group are played, when it began, and whether
    // the last frame was shown.
    int groupFrames = 0;
    int groupStart = 0;
    bool shown = true;
};

constexpr int kFastForwardFrames = 4;
Session gSession;

}  // namespace

bool BootGame(const AppOptions& options) {
    PlatformConfig config;
    StartUp(options, &config);
    if (PlatformInit(config) != 0) return false;
    if (!DataFilesPresent(options)) {
        PlatformEnd();
        return false;
    }
    LoadShared();
    // The option file could not be created: said once the window is up.
    if (gs.savesUnwritable) NoticeUnwritableSaves();
    gs.timerId = StartPeriodicTimer(1000, PlayTimeTick);
    ApplyVolume();
    StartTitle();
    ResetNewGame();
    gs.sound.currentMusic = kNoMusicYet;
    if (gs.sound.musicOff != 1) PlayMusic(kMusicTitle);
    ResolveShopLists();
    LoadGallery();
    if (gs.debugMode == 1) WriteGrowthDumps();
    return true;
}

void PlayFrame() {
    PollInput();
    PollMouse();
    DispatchFrame();
    ClearInput();
    if (gs.debugMode == 1 && gs.galleryMode == 0) DrawDebugOverlay();
    ++gs.frameCount;
    RecordFrameTime(GetNowCount());
    FrameRateLines();
}

void ShutDownGame() {
    StopPeriodicTimer();
    InitGraph();
    InitSoundMem();
    PlatformEnd();
}

int GameStart(const AppOptions& options) {
    gSession = Session{};
    gSession.options = options;
    gSession.askBeforeQuit = options.askBeforeQuit < 0 ? !options.headless : options.askBeforeQuit == 1;
    ResetQuitQuestion();
    ResetHelpPage();
    if (!BootGame(options)) return 1;
    if (!options.startScript.empty() && !RunStartScript(options.startScript.c_str())) {
        PlatformEnd();
        return 2;
    }
    gSession.scriptOk = !options.headless || BeginHeadless(options, &gSession.headless);
    gSession.exitCode = gSession.scriptOk ? 0 : 2;
    if (options.bench) BenchStartUpDone();
    return -1;
}

bool GameFrame() {
    const AppOptions& options = gSession.options;
    HeadlessRun& run = gSession.headless;
    int& frame = gSession.frame;
    if (!gSession.scriptOk) return false;
    if (options.frames >= 0 && frame >= options.frames) return false;
    if (options.bench) BenchFrameBegin();
    SetInputFrameWait(QuitQuestionOpen() ? kQuitQuestionFrameMs : HelpPageOpen() ? kHelpPageFrameMs : gs.FrameWait);
    int message = ProcessMessage();
    if (message == kEndNow) return false;
    bool closed = message == kCloseAsked;
    int displayKeys = TakeDisplayKeys();
    HandleDisplayKeys(displayKeys);
    if (options.headless && !options.inputFromCaller) FeedHeadlessInput(run, frame);
    displayKeys |= TakeDisplayKeys();  // an input script's f1
    bool helpKey = (displayKeys & kDisplayKeyHelp) != 0;
    bool escape = CheckHitKey(KEY_INPUT_ESCAPE) != 0;
    // Escape on the controls page closes the page, not the game.
    bool helpUp = HelpPageOpen();
    bool quitKey = escape && !helpUp;
    if (gSession.askBeforeQuit ? QuitRequested(quitKey, closed) : (closed || quitKey)) return false;
    int frameStart = GetNowCount();
    if (gSession.groupFrames == 0) gSession.groupStart = frameStart;
    int frameWait = kQuitQuestionFrameMs;
    bool fast = false;
    if (QuitQuestionOpen()) {
        if (RunQuitQuestion()) return false;
    } else if (helpUp) {
        RunHelpPage(helpKey, escape);
    } else if (helpKey) {
        OpenHelpPage(escape);
    } else {
        PlayFrame();
        frameWait = gs.FrameWait;
        fast = FastForwardHeld();
    }
    if (options.headless) CaptureIfWanted(run, frame);
    // Fast-forward: up to four frames in one frame's time (fewer when they
    // take longer), only the last of them shown. The game's frames are the
    // same; only the wall clock between them changes. The headless clock is
    // the game's and advances by every frame's length all the same.
    gSession.shown = !fast || ++gSession.groupFrames >= kFastForwardFrames ||
                     MsBetween(gSession.groupStart, GetNowCount()) >= frameWait;
    if (gSession.shown) ScreenFlip();
    if (options.bench) BenchFrameEnd(frame);
    if (gSession.shown) {
        Sleep(PacingSleepMs(frameWait, MsBetween(gSession.groupStart, GetNowCount())));
        gSession.groupFrames = 0;
    }
    if (options.headless) AdvanceVirtualClock(frameWait);
    ++frame;
    if (gs.quitRequested == 1) {
        // A fatal file error ends the run with a failure status.
        if (gs.fatalError) gSession.exitCode = 1;
        return false;
    }
    return true;
}

bool GameFrameShown() { return gSession.shown; }

int GameEnd() {
    const AppOptions& options = gSession.options;
    if (options.bench) BenchReport();
    if (options.headless && !options.stateOut.empty() && !WriteStateJson(options.stateOut.c_str())) {
        std::fprintf(stderr, "tamberlo: cannot write %s\n", options.stateOut.c_str());
        // The state is what the run was for: without it the run failed.
        if (gSession.exitCode == 0) gSession.exitCode = 1;
    }
    ShutDownGame();
    return gSession.exitCode;
}

int RunGame(const AppOptions& options) {
    int code = GameStart(options);
    if (code >= 0) return code;
    while (GameFrame()) {
    }
    return GameEnd();
}
