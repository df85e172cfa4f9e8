// The keeper's hint walks the story in its order and names the first step
// not yet done: a heroine to win, her night at an inn, her blessing, or the
// key, boss or vehicle that opens the way on.
#include "story/next_stop.h"

#include <cstdio>

#include "core/game_state.h"
#include "data/items.h"
#include "world/story_flags.h"

namespace {

int F(int flag) { return gs.eventFlags[flag]; }
bool Won(int row) { return gs.party[row].joined > 0; }

// A won heroine's own steps: her first night, then her shrine's blessing.
struct Heroine {
    int row;
    int nightFlag;
    int blessedFlag;  // -1: no blessing
    const char* shrine;
};

constexpr Heroine kHeroines[] = {
    {1, kFlagMarisaNight, kFlagMarisaBlessed, "祠１"},
    {2, kFlagMineaNight, kFlagMineaBlessed, "祠５"},
    {3, kFlagManyaNight, kFlagManyaBlessed, "祠５"},
    {4, kFlagLuidaNight, kFlagLuidaBlessed, "祠８"},
    {5, kFlagBiancaNight, kFlagBiancaBlessed, "祠９"},
    {6, kFlagLuluNight, kFlagLuluBlessed, "祠１１"},
    {7, kFlagArinaNight, -1, ""},
};

char gLine[128];

// Her night or blessing when one is due, else nullptr.
const char* HeroineStep(int row) {
    for (const Heroine& h : kHeroines) {
        if (h.row != row || !Won(row)) continue;
        const char* name = gs.party[row].name;
        if (F(h.nightFlag) == 1) {
            std::snprintf(gLine, sizeof gLine, "「%sを連れて宿に泊まってあげて。", name);
            return gLine;
        }
        if (h.blessedFlag >= 0 && F(h.blessedFlag) == 0) {
            std::snprintf(gLine, sizeof gLine, "「%sと%sで祝福を受けてらっしゃい」", name, h.shrine);
            return gLine;
        }
    }
    return nullptr;
}

}  // namespace

NextStop NextStopHint() {
    // Before and after each heroine, the step her row opens.
    auto heroine = [](int row, NextStop toWin) -> NextStop {
        if (!Won(row)) return toWin;
        if (const char* step = HeroineStep(row))
            return {step, F(kHeroines[row - 1].nightFlag) == 1 ? "きっと喜ぶわよ」" : ""};
        return {nullptr, nullptr};
    };
    const NextStop kDone{nullptr, nullptr};
    NextStop s = heroine(1, {"「南の洞窟の女戦士マリサに勝負を挑んでみて。", "勝てば仲間になってくれるわ」"});
    if (s.line1) return s;
    if (F(kFlagHenchmanBeaten) == 0)
        return {"「カンダタの塔に盗賊の鍵があるそうよ。", "オルドの街で支度していきなさい」"};
    if (!HasItem("盗賊の鍵")) return {"「カンダタの塔の宝箱から、盗賊の鍵を", "取ってらっしゃい」"};
    if ((s = heroine(2, {"「サビ村の占い師ミネアが、腕の立つ相手を", "待ってるそうよ」"})).line1) return s;
    if ((s = heroine(3, {"「ハラハラの街の踊り子マーニャに会いに", "行ってみて。ミネアの妹よ」"})).line1) return s;
    if (F(kFlagRudomanBeaten) == 0) {
        if (F(kFlagDinner) == 0) return {"「ルドマン城の大富豪ルドマンが、あなたを", "食事に招きたいそうよ」"};
        return {"「ルドマン城に乗り込んで、ルドマンから", "みんなを取り返して！」"};
    }
    if ((s = heroine(4, {"「姉さんはまだルドマンの街にいるはずよ。", "決着をつけてきて」"})).line1) return s;
    if (F(kFlagKandataBeaten) == 0)
        return {"「トミナの街の南、森の先のカンダタの洞窟に", "大盗賊カンダタがいるそうよ」"};
    if (gs.ship.available != 1) return {"「トミナの街の船長に話してみて。", "船を出してくれるはずよ」"};
    if (!Won(5)) {
        if (F(kFlagOasis) == 0) return {"「オアシスの村の宿は、とても評判がいい", "そうよ。泊まってみたら？」"};
        if (F(kFlagOasis) == kOasisNight) return {"「サハラの街で、オアシスの村の噂を", "聞いてみて」"};
        return {"「オアシスの村に、人妻ビアンカがいるそうよ」", ""};
    }
    if ((s = heroine(5, kDone)).line1) return s;
    if (F(kFlagGolemBeaten) == 0) return {"「アペの村の先、魔法の鍵の塔に", "魔法の鍵が眠ってるそうよ」"};
    if (!HasItem("魔法の鍵")) return {"「魔法の鍵の塔の宝箱から、魔法の鍵を", "取ってらっしゃい」"};
    if ((s = heroine(6, {"「賢者の塔に女賢者ルルがいるわ。", "雷には気をつけてね」"})).line1) return s;
    if ((s = heroine(7, {"「サントハイムの街に、お姫様がお忍びで", "来てるらしいわ」"})).line1) return s;
    if (F(kFlagFalseKingFell) == 0) {
        if (!HasItem("ラーの鏡")) return {"「ルドマン城の西の宝物庫に、ラーの鏡が", "あるそうよ」"};
        return {"「サントハイム城の王様、何か怪しいわ。", "ラーの鏡とアリーナを連れて行って」"};
    }
    if (gs.airship.available != 1) {
        if (F(kFlagAirship) == 0 && !HasItem("飛空石")) return {"「サントハイム城の宝物庫に、飛空石が", "あるそうよ」"};
        return {"「飛空石のことなら、シド兄弟の家で", "聞いてみて」"};
    }
    if (F(kFlagBahamutBeaten) == 0) return {"「最後の鍵の洞窟の奥で、古い主が", "最後の鍵を守ってるそうよ」"};
    if (!HasItem("最後の鍵")) return {"「最後の鍵の洞窟の宝箱から、最後の鍵を", "取ってらっしゃい」"};
    if (F(kFlagPisakoJoined) == 0) return {"「オマン湖の祠を訪ねて。湖の洞窟への道が", "開けたそうよ」"};
    return {"「サントハイム城の王様が、あなたを宴に", "招きたいそうよ」"};
}
