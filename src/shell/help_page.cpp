#include "shell/help_page.h"

#include <algorithm>
#include <vector>

#include "core/game_state.h"
#include "core/input.h"
#include "platform/platform.h"
#include "ui/windows.h"

namespace {

bool gOpen = false;
// Keys held when the page opened count only once let go and pressed again.
int gHeld = 0;
// The keys that closed the page: the game waits until they are let go, so
// the closing press does nothing else.
int gClosers = 0;
std::vector<uint32_t> gPicture;

const struct {
    const char* key;
    const char* pad;
    const char* what;
} kLines[] = {
    {"矢印", "十字・左スティック", "歩く・カーソルを動かす"},
    {"Ｚ", "Ａ", "決定・話す・調べる・次へ"},
    {"Ｘ", "Ｂ", "取り消し・フィールドでメニュー"},
    {"Ｃ", "Ｘ", "イベント：次のページ"},
    {"Ａ", "Ｙ", "イベント：終わる"},
    {"Tab", "LB・RB", "押している間 早送り"},
    {"Esc", "", "終了（セーブ前なら確認）"},
    {"Alt+Enter・F11", "", "全画面の切り替え"},
    {"F5", "", "ウィンドウの大きさ"},
    {"F12", "", "スクリーンショット"},
    {"F1", "", "この操作説明"},
};

// The pad bits and Escape, as one set of keys.
constexpr int kEscapeKey = 1 << 30;
int HeldKeys(bool escape) { return GetJoypadInputState(DX_INPUT_KEY_PAD1) | (escape ? kEscapeKey : 0); }

void Draw() {
    std::copy(gPicture.begin(), gPicture.end(), BackBuffer());
    MessageWindow(40, 40, 560, 400, 0);
    const int c = gs.ColorWhite;
    DrawString(64, 60, "操作説明", c);
    DrawString(64, 90, "キー", c);
    DrawString(184, 90, "パッド", c);
    int y = 118;
    for (const auto& l : kLines) {
        DrawString(64, y, l.key, c);
        DrawString(184, y, l.pad, c);
        DrawString(344, y, l.what, c);
        y += 24;  // eleven lines above the closing one
    }
    DrawString(64, 400, "何かキーを押すと閉じます", c);
}

}  // namespace

void OpenHelpPage(bool escapeHeld) {
    gOpen = true;
    gHeld = HeldKeys(escapeHeld);
    const uint32_t* back = BackBuffer();
    gPicture.assign(back, back + kScreenWidth * kScreenHeight);
    Draw();
}

bool HelpPageOpen() { return gOpen || gClosers != 0; }

void RunHelpPage(bool helpKey, bool escapeHeld) {
    int held = HeldKeys(escapeHeld);
    if (!gOpen) {
        gClosers &= held;
        return;
    }
    int pressed = held & ~gHeld;
    gHeld &= held;
    if (!helpKey && pressed == 0) {
        Draw();
        return;
    }
    gOpen = false;
    gClosers = pressed;
    std::copy(gPicture.begin(), gPicture.end(), BackBuffer());
}

void ResetHelpPage() {
    gOpen = false;
    gHeld = gClosers = 0;
    gPicture.clear();
}
