#pragma once
// Our thin layer over SDL2 (or the headless backend): the window and back
// buffer, pictures, shapes and text, sound, input, time and message box.
// Invalid handles are ignored everywhere, as the game relies on that.
#include <cstdint>

// ---- life cycle -----------------------------------------------------------
struct PlatformConfig {
    bool headless = false;
    bool fullscreen = false;
    double windowScale = 1.0;  // 1.0, 1.5 or 2.0
    const char* title = "";
};

// Opens the window and audio device (or the headless backend). -1 on failure.
int PlatformInit(const PlatformConfig& config);
void PlatformEnd();
bool PlatformIsHeadless();
// True between PlatformInit and PlatformEnd.
bool PlatformStarted();

// Pumps window events: 0, kCloseAsked when the window's close button was
// pressed (the game may ask first), or kEndNow when the program must end
// (the system asks it to: a signal, the session ending).
constexpr int kCloseAsked = 1;
constexpr int kEndNow = -1;
int ProcessMessage();
void ScreenFlip();
void ClearDrawScreen();

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// The 640x480 back buffer, 0x00RRGGBB per pixel.
uint32_t* BackBuffer();

// ---- pictures -------------------------------------------------------------
constexpr int DX_BLENDMODE_NOBLEND = 0;
constexpr int DX_BLENDMODE_ALPHA = 1;

int LoadGraphToResource(int id, const char* type);
// Cuts a sheet into allNum pictures of w x h, xNum across, row by row.
int LoadDivGraphToResource(int id, const char* type, int allNum, int xNum, int yNum, int w, int h,
                           int* handles);
int GetGraphSize(int handle, int* width, int* height);
// What a picture shows when drawn with transparency (worked out when it is
// loaded): nothing, some of its pixels, or every pixel (it hides what is
// under it). -1 for a bad handle.
constexpr int GRAPH_EMPTY = 0;
constexpr int GRAPH_PARTIAL = 1;
constexpr int GRAPH_OPAQUE = 2;
int GetGraphCoverage(int handle);
// Stretches a picture in place to w x h, sampled as DrawExtendGraph samples
// it, so that drawing it at that size is a plain copy. -1 when w or h <= 0.
int ResizeGraph(int handle, int w, int h);
// Starts decoding an embedded picture in the background, so that loading it
// a little later takes no time in that frame.
void PrefetchGraphResource(int id, const char* type);
int DeleteGraph(int handle);
int InitGraph();
int DrawGraph(int x, int y, int handle, int transFlag);
// A ground picture with a transparent one over it, as DrawGraph(under, 0)
// then DrawGraph(over, 1) would draw them. Pairs made ready with
// PrepareGraphPair are drawn as one opaque copy when the blend mode allows;
// others draw the two pictures.
int DrawGraphPair(int x, int y, int under, int over);
// Composes a pair of 32 x 32 pictures (the over one with transparent and
// other pixels) against the current transparent colour, for DrawGraphPair.
// -1 when the pair does not qualify or no room is left.
int PrepareGraphPair(int under, int over);
// Drops every composed pair (a new map has other pairs).
void ClearGraphPairs();
int DrawExtendGraph(int x1, int y1, int x2, int y2, int handle, int transFlag);
int SetTransColor(int r, int g, int b);
int SetDrawBlendMode(int mode, int param);
int GetDrawBlendMode(int* mode, int* param);

// ---- shapes and text ------------------------------------------------------
int GetColor(int r, int g, int b);
int DrawBox(int x1, int y1, int x2, int y2, int color, int fillFlag);
// Two filled boxes, the second inset by `inset` pixels on the first, exactly
// as two DrawBox calls draw them but in one pass (a window and its ground).
int DrawInsetBox(int x1, int y1, int x2, int y2, int inset, int outerColor, int innerColor);
int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int color, int fillFlag);
int DrawPixel(int x, int y, int color);
// Text is UTF-8; a half-width character advances 8 px, a full-width one 16.
int DrawString(int x, int y, const char* text, int color);
int DrawFormatString(int x, int y, int color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int SetFontSize(int size);
int ChangeFontType(int type);

// ---- sound ----------------------------------------------------------------
constexpr int DX_PLAYTYPE_NORMAL = 0;  // blocks until the sound ends
constexpr int DX_PLAYTYPE_BACK = 1;
constexpr int DX_PLAYTYPE_LOOP = 3;

// "MUSIC" resources stream while they play; everything else is decoded once.
int LoadSoundMemByResource(int id, const char* type, int bufferNum);
int PlaySoundMem(int handle, int playType, int topPositionFlag = 1);
int StopSoundMem(int handle);
int CheckSoundMem(int handle);  // 1 playing, 0 not, -1 bad handle
int DeleteSoundMem(int handle);
int ChangeVolumeSoundMem(int volume, int handle);  // 0-255
int InitSoundMem();

// ---- input ----------------------------------------------------------------
constexpr int DX_INPUT_KEY_PAD1 = 0x1001;
constexpr int PAD_INPUT_DOWN = 0x1;
constexpr int PAD_INPUT_LEFT = 0x2;
constexpr int PAD_INPUT_RIGHT = 0x4;
constexpr int PAD_INPUT_UP = 0x8;
constexpr int PAD_INPUT_1 = 0x10;
constexpr int PAD_INPUT_2 = 0x20;
constexpr int PAD_INPUT_3 = 0x40;
constexpr int PAD_INPUT_4 = 0x80;
constexpr int KEY_INPUT_ESCAPE = 0x01;
constexpr int MOUSE_INPUT_LEFT = 0x1;
constexpr int MOUSE_INPUT_RIGHT = 0x2;

int GetJoypadInputState(int inputType);
// The coming frames' length (the game's frame wait). In a window, a held
// direction on frames as slow as a menu's moves once, then repeats only
// after a short delay; the headless backend ignores it.
void SetInputFrameWait(int ms);
int CheckHitKey(int key);
// Fast-forward held: Tab or a shoulder button (the headless runner: `ff`).
bool FastForwardHeld();
int GetMouseInput();
int GetMousePoint(int* x, int* y);  // back-buffer coordinates
int GetMouseWheelRotVol(int clearFlag = 1);

// Joystick position in the classic 0..65535 axis scale.
constexpr int JOY_RETURNX = 0x1;
constexpr int JOY_RETURNY = 0x2;
constexpr int JOY_RETURNBUTTONS = 0x80;
constexpr int JOYERR_NOERROR = 0;
constexpr int JOYERR_UNPLUGGED = 167;
struct JoyInfoEx {
    uint32_t dwSize;
    uint32_t dwFlags;
    uint32_t dwXpos, dwYpos, dwZpos, dwRpos, dwUpos, dwVpos;
    uint32_t dwButtons;
    uint32_t dwButtonNumber;
    uint32_t dwPOV;
    uint32_t dwReserved1, dwReserved2;
};
int joyGetPosEx(unsigned id, JoyInfoEx* info);

// ---- display keys ---------------------------------------------------------
// Keys outside the game's own, seen by ProcessMessage in a real window (never
// in the headless backend).
constexpr int kDisplayKeyFullScreen = 0x1;  // Alt+Enter, F11
constexpr int kDisplayKeyWindowSize = 0x2;  // F5
constexpr int kDisplayKeyScreenshot = 0x4;  // F12, Print Screen
constexpr int kDisplayKeyHelp = 0x8;        // F1: the controls page (the shell shows it)
// The keys pressed since the last call, as kDisplayKey* bits.
int TakeDisplayKeys();
// Switches at once to full screen, or to a window of 640x480 times the scale.
void SetDisplayMode(bool fullscreen, double windowScale);
bool DisplayIsFullScreen();
// Where the page around the game sizes the picture (the browser), the
// options screen offers the page's display choices in place of the window
// sizes, and a choice takes effect at once. Null on the desktop.
struct PageDisplay {
    const char* notes[2];  // the screen's two lines about them
    const char* items[4];
};
const PageDisplay* PageDisplayChoices();
void ChoosePageDisplay(int item);
// The window's scale (kept while full screen, for the way back).
double DisplayWindowScale();

// ---- time and system ------------------------------------------------------
int GetNowCount();
// Milliseconds from one clock reading to a later one. The clock is an int that
// wraps after 24.8 days of running; the difference is taken modulo 2^32, so it
// stays right across the wrap where a plain subtraction would overflow.
inline int MsBetween(int earlier, int later) {
    return static_cast<int>(static_cast<unsigned>(later) - static_cast<unsigned>(earlier));
}
void Sleep(int ms);
// The headless backend's clock moves only when told: by the frame length and
// by blocking sound plays.
void AdvanceVirtualClock(int ms);
// A periodic callback on its own thread (on the virtual clock when headless).
int StartPeriodicTimer(int periodMs, void (*callback)());
void StopPeriodicTimer();
void ShowErrorBox(const char* text, const char* caption);
// A warning the player acknowledges; the game goes on afterwards.
void ShowNoticeBox(const char* text, const char* caption);
