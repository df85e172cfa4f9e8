#pragma once
#include <string>
#include <vector>

// How the program was started (command line).
struct AppOptions {
    bool headless = false;
    int frames = -1;  // headless: frames to run
    std::string inputFile;
    std::string captureDir;
    std::vector<int> captureAt;
    int captureEvery = 0;
    std::string stateOut;
    std::string dataDir;
    std::string saveDir;
    std::string startScript;  // debug and tests: start a new game from a script
    // Headless: the caller sets each frame's input itself (SetVirtualInput)
    // instead of the input script; tests that play the game in process.
    bool inputFromCaller = false;
    int fullscreen = -1;  // -1 from the option file, 0 windowed, 1 full screen
    double scale = 0.0;   // 0 from the option file
    bool bench = false;   // time every frame and print a report at the end
    // Escape and the close button ask before unsaved play is lost: -1 in a
    // window only (the headless runner quits at once), 0 never, 1 always.
    int askBeforeQuit = -1;
};

// Start-up, the frame loop and shutdown. Returns the process exit code.
int RunGame(const AppOptions& options);
// The same in pieces, for a host that runs the loop itself (the browser).
// GameStart returns -1 when the frames may run, otherwise the exit code;
// GameFrame runs one frame and returns false when the loop ends; GameEnd
// shuts down and returns the exit code.
int GameStart(const AppOptions& options);
bool GameFrame();
// False after a frame that fast-forward played without showing it (the host
// runs the next one at once).
bool GameFrameShown();
int GameEnd();

// The pieces below those, for running the game in process (tests, fuzzing):
// start-up as far as the title's first frame (false when the platform cannot
// start), one frame as the loop plays it without its pacing, presenting or
// capture, and shutdown.
bool BootGame(const AppOptions& options);
void PlayFrame();
void ShutDownGame();

// Advances the play-time clock by one second (the timer's callback).
void PlayTimeTick();
// Pacing: how long to sleep after a frame that took elapsedMs.
int PacingSleepMs(int frameWait, int elapsedMs);
// Records one frame's length in the ring and refreshes the average.
void RecordFrameTime(int now);
