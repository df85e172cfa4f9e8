// Short messages of things that happen to the party in the field, and the
// lines of the search.
#include <cstdio>

#include "app/audio.h"
#include "app/game_state.h"
#include "app/input.h"
#include "app/party.h"
#include "app/screens.h"
#include "platform/platform.h"
#include "ui/windows.h"
#include "world/map_table.h"
#include "world/story_rules.h"

namespace {

bool KeyPressed() { return ButtonPressed(0) || ButtonPressed(1); }

const char* HeroName() { return gs.party[0].name; }
const char* CompanionName() { return HasCompanion() ? gs.party[gs.companionRow].name : ""; }
const char* Enemy() { return EnemyNameAt(gs.battleEnemyIndex); }

void Window() { MessageWindow(352, 80, 480, 116, 0); }
void Line(int k, const char* text) { DrawString(kMessageTextX, kMessageTextY + 20 * k, text, gs.TextColour); }

}  // namespace

void RunFieldMessage() {
    switch (gs.FieldMessageState) {
        case 50:
            if (!HasCompanion()) PlayMusicOnce(17);
            gs.FieldMessageState = 51;
            break;
        case 70:
            PlayMusicOnce(17);
            gs.FieldMessageState = 71;
            break;
        case 51:
            if (!KeyPressed()) break;
            gs.FieldMessageState = 0;
            if (!HasCompanion()) {
                gs.party[0].poisoned = 0;
                ReturnToHideout(100);
            }
            break;
        case 71:
            if (!KeyPressed()) break;
            gs.FieldMessageState = 0;
            gs.party[0].poisoned = 0;
            if (HasCompanion()) gs.party[gs.companionRow].poisoned = 0;
            ReturnToHideout(100);
            break;
        // The way home keeps how it was entered, which picks its wording:
        // 110 a heroine won, 111 the prison exit, 115 the heroines freed.
        case 100:
            if (KeyPressed()) gs.FieldMessageState = 110;
            break;
        case 101:
            if (KeyPressed()) gs.FieldMessageState = 111;
            break;
        case 105:
            if (KeyPressed()) gs.FieldMessageState = 115;
            break;
        case 110:
        case 111:
        case 115:
            if (!KeyPressed()) break;
            gs.transitionState = 90;
            gs.transitionKind = gs.FieldMessageState == 115 ? 5 : 0;
            gs.FieldMessageState = 0;
            break;
        default:
            if (KeyPressed()) gs.FieldMessageState = 0;
            break;
    }
}

void DrawFieldMessage() {
    static const char kHolyWater[] = "聖水の効果が切れた！";
    static const char kGoldWater[] = "黄金水の効果が切れた！";
    static const char kHetoros[] = "ヘトロスの効果が切れた！";
    static const char kToramanna[] = "トラマッナの効果が切れた！";
    char text[160];
    Window();
    switch (gs.FieldMessageState) {
        case 10: Line(0, kHolyWater); break;
        case 11: Line(0, kHolyWater), Line(1, kToramanna); break;
        case 20: Line(0, kGoldWater); break;
        case 21: Line(0, kGoldWater), Line(1, kToramanna); break;
        case 30: Line(0, kHetoros); break;
        case 31: Line(0, kHetoros), Line(1, kToramanna); break;
        case 40: Line(0, kToramanna); break;
        case 50:
        case 51:
            std::snprintf(text, sizeof text, "%sは死んでしまった・・・・", HeroName());
            Line(0, text);
            break;
        case 60:
            std::snprintf(text, sizeof text, "%sは死んでしまった・・・・", CompanionName());
            Line(0, text);
            break;
        case 70:
        case 71:
            std::snprintf(text, sizeof text, "%s達は全滅してしまった・・・・", HeroName());
            Line(0, text);
            break;
        case 80:
            std::snprintf(text, sizeof text, "%sは扉を開けた！", HeroName());
            Line(0, text);
            break;
        case 85: Line(0, "鍵が無いので扉を開ける事は出来ない！"); break;
        case 100:
            std::snprintf(text, sizeof text, "%sをゲットした！", EnemyDisplayName(Enemy()));
            Line(0, text);
            break;
        case 105:
            std::snprintf(text, sizeof text, "%sは%sから仲間達を取り戻した！", HeroName(), EnemyDisplayName(Enemy()));
            Line(0, text);
            break;
        case 110:
            std::snprintf(text, sizeof text, "%sは%sをアジトに持ち帰った！", HeroName(), EnemyDisplayName(Enemy()));
            Line(0, text);
            break;
        case 111:
            std::snprintf(text, sizeof text, "%sは一旦アジトに戻った。", HeroName());
            Line(0, text);
            break;
        case 115:
            std::snprintf(text, sizeof text, "%sは仲間達をアジトに連れ帰った！", HeroName());
            Line(0, text);
            break;
        default: break;  // 101: the empty window
    }
}

void DrawSearchMessage() {
    if (gs.SearchState == 10 || gs.SearchState == 15) return;
    char text[160];
    Window();
    int table = gs.mapNumber >= 0 ? MapTable[gs.mapNumber].treasureTable : -1;
    const TreasureSlot* slot = nullptr;
    if (gs.foundTreasure >= 0 && gs.foundTreasure < kTreasureSlots && table >= 0 && table < kTreasureTableCount)
        slot = &gs.treasureStates[table][gs.foundTreasure];
    switch (gs.SearchState) {
        case 20: Line(0, "宝箱を開けた！"); break;
        case 30: Line(0, "壷の中を覗き込んだ！"); break;
        case 40: Line(0, "タンスの中を調べた！"); break;
        case 45: Line(0, gs.ship.onBoard == 1 ? "海の中を潜って調べた！" : "足元を調べた！"); break;
        case 50:
            std::snprintf(text, sizeof text, "なんと%sが見つかった！", slot ? slot->item : "");
            Line(0, text);
            break;
        case 60:
            std::snprintf(text, sizeof text, "%dゴールド手に入れた！", slot ? slot->gold : 0);
            Line(0, text);
            break;
        case 70: Line(0, "しかし道具数がいっぱいだった！"); break;
        case 72: Line(0, "しかしお金がいっぱいで持っていけなかった！"); break;
        case 80: Line(0, "なにも見つからなかった！"); break;
        default: break;
    }
}
