#pragma once
// The save screen (from the command menu) and the load screen (from the
// title and the command menu); the dispatcher runs them.
#include "core/starts.h"  // OpenSaveScreen, OpenLoadScreen

// saveState.
namespace SaveStep {
enum : int {
    Idle = 0,
    Open = 1,
    List = 10,
    Question = 15,
    Write = 20,
    Storing = 30,  // the browser's database has not answered yet
    Failed = 90,
    Saved = 100,
    Leave = 110,
};
}
// loadState.
namespace LoadStep {
enum : int {
    Idle = 0,
    Open = 1,
    List = 10,
    Question = 15,
    Read = 20,
    Leave = 100,
};
}

// The save and load screens' frames.
void RunSaveScreen();
void RunLoadScreen();
