/*
 * Draws diagnostic state in red text over the frame. During a battle it shows the battle's step
 * counters, turn order, hit rates and scales; otherwise it shows the field's map position and mode
 * flags. Lines start at y 40, and each one is drawn by a small lambda that also moves y down 20
 * pixels for the next. Play time is read from atomic counters with load().
 */
#include "shell/debug_overlay.h"

#include "core/game_state.h"
#include "platform/platform.h"
#include "world/map_loader.h"
#include "world/movement.h"

void DrawDebugOverlay() {
    int c = gs.ColorRed;
    int y = 40;
    // Draws one int at column x and advances y; pair and scales below do the same for the first
    // two entries of an int or float array.
    auto line = [&](int x, const char* fmt, int v) {
        DrawFormatString(x, y, c, fmt, v);
        y += 20;
    };
    // A nonzero battleStep means a battle is on, and this branch returns before the field lines,
    // so the two sets never share the screen.
    if (gs.battleStep != 0) {
        DrawFormatString(200, y, c, "プレイ時間 %d:%d:%d", gs.playHours.load(), gs.playMinutes.load(),
                         gs.playSeconds.load());
        y += 20;
        const BattleState& b = gs.battle;
        auto pair = [&](const char* fmt, const int* v) {
            DrawFormatString(200, y, c, fmt, v[0], v[1]);
            y += 20;
        };
        auto scales = [&](const char* fmt, const float* v) {
            DrawFormatString(200, y, c, fmt, v[0], v[1]);
            y += 20;
        };
        line(200, "戦闘Ｆ  %d", gs.battleStep);
        line(200, "戦闘メニューＦ　%d", b.menuStep);
        pair("戦闘攻撃Ｆ  %d  %d", b.attackStep);
        pair("戦闘呪文Ｆ  %d  %d", b.spellStep);
        pair("戦闘道具Ｆ  %d  %d", b.itemStep);
        line(200, "戦闘敵攻撃Ｆ %d", b.enemyStep);
        line(200, "敵状態Ｆ     %d", b.enemyStatusStep);
        DrawFormatString(200, y, c, "戦闘順番 %d %d %d %d", b.turnOrder[0], b.turnOrder[1], b.turnOrder[2],
                         b.turnOrder[3]);
        y += 20;
        line(200, "ターンカウント %d", b.turnIndex);
        line(200, "戦闘敵攻撃回数 %d", b.enemyActionsLeft);
        line(200, "戦闘攻撃回数1 %d", b.attacksLeft[0]);
        line(200, "戦闘攻撃回数2 %d", b.attacksLeft[1]);
        pair("命中率  %d  %d", b.hitRate);
        line(200, "敵命中率 %d", b.enemyHitRate);
        scales("守備力倍率 %02f %02f", b.defenceScale);
        scales("素早さ倍率 %02f %02f", b.agilityScale);
        line(200, "ウエイト %d", gs.FrameWait);
        return;
    }
    // Shows the scroll position in pixels and again after integer division by 8; for example,
    // scrollX 100 shows as 100 and 12.
    DrawFormatString(250, y, c, "マップ座標%d/%d %d/%d", gs.scrollX, gs.scrollY, gs.scrollX / 8, gs.scrollY / 8);
    y += 20;
    line(250, "会話Ｆ %d", gs.conversationState);
    line(250, "敵出現確率 %d", gs.encounterRate);
    // The encounter region is read from the regions layer at the hero's fixed cell.
    line(250, "敵出現地域 %d", CellAt(kLayerRegions, kHeroX, kHeroY));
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
