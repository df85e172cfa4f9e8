/*
 * Draws a debug readout in red, one line every 20 pixels from y 40. During a battle it shows only
 * play time, battle step and frame wait. Otherwise it shows the scroll position (also divided by
 * 8) and the field mode flags, and ends with play time. The play time fields are atomics read with
 * load() because the timer thread writes them.
 */
#include "app/debug_overlay.h"

#include "app/game_state.h"
#include "platform/platform.h"

void DrawDebugOverlay() {
    int c = gs.ColorRed;
    int y = 40;
    // The lambda captures y by reference, so each call draws at the current row and moves the next
    // row down by 20.
    auto line = [&](int x, const char* fmt, int v) {
        DrawFormatString(x, y, c, fmt, v);
        y += 20;
    };
    if (gs.battleStep != 0) {
        DrawFormatString(200, y, c, "プレイ時間 %d:%d:%d", gs.playHours.load(), gs.playMinutes.load(),
                         gs.playSeconds.load());
        y += 20;
        line(200, "戦闘Ｆ  %d", gs.battleStep);
        line(200, "ウエイト %d", gs.FrameWait);
        return;
    }
    DrawFormatString(250, y, c, "マップ座標%d/%d %d/%d", gs.scrollX, gs.scrollY, gs.scrollX / 8, gs.scrollY / 8);
    y += 20;
    line(250, "会話Ｆ %d", gs.conversationState);
    line(250, "敵出現確率 %d", gs.encounterRate);
    line(250, "マップ番号 %d", gs.mapNumber);
    line(250, "メニューＦ %d", gs.menuState);
    line(250, "自動移動Ｆ %d", gs.stepCounter);
    line(250, "フィールド道具Ｆ %d", gs.fieldItemState);
    line(250, "フィールド呪文Ｆ %d", gs.fieldSpellState);
    line(250, "ワープＦ %d", gs.warpState);
    line(250, "エンカウント歩数 %d", gs.encounterSteps);
    line(250, "装備Ｆ %d", gs.equipState);
    line(250, "ＣＧイベントＦ %d", gs.cgEventState);
    DrawFormatString(250, y, c, "プレイ時間 %d:%d:%d", gs.playHours.load(), gs.playMinutes.load(),
                     gs.playSeconds.load());
}
