#pragma once
// Every spell of the game, by row number (save files store the rows), and
// the rule by which a member learns one.
#include <array>
#include <cstdint>

#include "data/items.h"  // SameText

enum SpellUse : uint8_t { kUseField = 0, kUseBattle = 1, kUseBoth = 2 };

constexpr int kSpellCount = 19;
constexpr int kSpellCapacity = 30;

struct SpellDef {
    const char* name;  // "" ends the table
    int32_t cost;      // MP paid by the caster
    uint8_t target;    // 0: a party member is picked; 1: nobody is picked
    uint8_t use;       // SpellUse
    const char* description;
};

// clang-format off
inline constexpr SpellDef kSpellRows[kSpellCount] = {
    //        name, cost, target, use, description
    /* 0 */ {"ホホイミ", 3, 0, 2, "ＨＰを25回復するぞ！"},
    /* 1 */ {"ベホホイミ", 5, 0, 2, "ＨＰを60回復するぞ！"},
    /* 2 */ {"ベホホマ", 8, 0, 2, "ＨＰを完全回復だ！"},
    /* 3 */ {"キアッリ", 3, 0, 2, "毒を消し去る事が出来るぞ！"},
    /* 4 */ {"ザオーリク", 15, 0, 2, "味方を蘇らせるぞ"},
    /* 5 */ {"ギーラ", 3, 1, 1, "稲妻攻撃だ！守備力が高い敵に有効！"},
    /* 6 */ {"ベギーラ", 6, 1, 1, "強力な稲妻攻撃だ！守備力が高い敵に有効！"},
    /* 7 */ {"ベギーラゴン", 8, 1, 1, "超強力な稲妻攻撃だ！守備力が高い敵に有効！"},
    /* 8 */ {"マヌッサ", 3, 1, 1, "敵を幻に包むぞ！"},
    /* 9 */ {"ラーリホ", 4, 1, 1, "敵を眠らせれるぞ！"},
    /*10 */ {"マッホトン", 3, 1, 1, "敵の呪文を封印するぞ！"},
    /*11 */ {"ルッカナン", 4, 1, 1, "敵の守備力を1/4に下げるぞ！"},
    /*12 */ {"ピオリーム", 3, 0, 1, "味方の素早さを2倍に上げるぞ！"},
    /*13 */ {"スクルット", 5, 0, 1, "味方の守備力を2倍に上げるぞ！"},
    /*14 */ {"バイキルン", 8, 0, 1, "攻撃力が2倍になってしまうぞ！"},
    /*15 */ {"ルルーラ", 7, 1, 0, "いろんな町や村に瞬間移動出来るぞ！"},
    /*16 */ {"リレミット", 5, 1, 0, "ダンションから脱出来るぞ！"},
    /*17 */ {"ヘトロス", 3, 1, 0, "敵を遠ざける事が出来るぞ！"},
    /*18 */ {"トラマッナ", 5, 1, 0, "ダメージゾーンを無効化出来るぞ！"},
};
// clang-format on

// The rows the game's rules name.
enum SpellRow {
    kHeal = 0,               // ホホイミ
    kMoreHeal = 1,           // ベホホイミ
    kFullHeal = 2,           // ベホホマ
    kCure = 3,               // キアッリ
    kRevive = 4,             // ザオーリク
    kZap = 5,                // ギーラ
    kMoreZap = 6,            // ベギーラ
    kMostZap = 7,            // ベギーラゴン
    kIllusionSpell = 8,      // マヌッサ
    kSleepSpell = 9,         // ラーリホ
    kSealSpell = 10,         // マッホトン
    kDefenceDownSpell = 11,  // ルッカナン
    kAgilityUpSpell = 12,    // ピオリーム
    kDefenceUpSpell = 13,    // スクルット
    kAttackUpSpell = 14,     // バイキルン
    kWarpSpell = 15,         // ルルーラ
    kEscapeSpell = 16,       // リレミット
    kRepelSpell = 17,        // ヘトロス
    kFloatSpell = 18,        // トラマッナ
};
static_assert(SameText(kSpellRows[kHeal].name, "ホホイミ") && SameText(kSpellRows[kRevive].name, "ザオーリク") &&
              SameText(kSpellRows[kAttackUpSpell].name, "バイキルン") &&
              SameText(kSpellRows[kFloatSpell].name, "トラマッナ"));

constexpr std::array<SpellDef, kSpellCapacity> PadSpellTable() {
    std::array<SpellDef, kSpellCapacity> t{};
    for (int i = 0; i < kSpellCapacity; ++i)
        t[i] = i < kSpellCount ? kSpellRows[i] : SpellDef{"", 0, 0, 0, ""};
    return t;
}
inline constexpr std::array<SpellDef, kSpellCapacity> SpellTable = PadSpellTable();

// Row of the first spell with this name, -1 when absent or empty.
constexpr int FindSpellByName(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < kSpellCapacity && SpellTable[i].name[0] != '\0'; ++i)
        if (SameText(SpellTable[i].name, name)) return i;
    return -1;
}

// Appends a spell to party row's list unless it is known already or the
// list is full; true when it was learned. A spell of -1 teaches nothing.
bool LearnSpell(int row, int spell);
