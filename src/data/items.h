#pragma once
// Every item of the game, by row number (save files store the rows, so the
// order never changes), and the party's shared bag and gold.
#include <array>
#include <cstdint>

#include "core/character.h"

enum ItemKind : uint8_t {
    kKindTool = 0,
    kKindWeapon = 1,
    kKindBody = 2,
    kKindShield = 3,
    kKindHead = 4,
    kKindOther = 5,  // rings and bracelets
    kKindKey = 9,
};

constexpr int kItemCount = 88;
constexpr int kItemCapacity = 100;
constexpr int kStackLimit = 9;
constexpr int kGoldLimit = 99999;
constexpr uint8_t kBarred = 255;  // equip bar: this member may not wear it

// Equip bars: one byte per party row, 0 = may wear, 255 = may not.
using EquipBars = std::array<uint8_t, kPartySize>;

struct ItemDef {
    const char* name;  // "" ends the table
    uint8_t kind;      // ItemKind
    uint8_t noTarget;  // 1: used without picking a member
    uint8_t battleUse; // 1: offered in the battle item list (equipment acts while worn)
    int32_t attackBonus;
    int32_t defenceBonus;
    int32_t agilityBonus;
    int32_t price;  // 0: cannot be sold
    EquipBars equipBars;
    uint8_t hits;  // weapons: attacks per turn
    const char* description;
};

// Bars from a list of the rows that may wear the item, e.g. "0 1 5 8".
constexpr EquipBars Who(const char* rows) {
    EquipBars bars{};
    for (uint8_t& b : bars) b = kBarred;
    for (const char* p = rows; *p; ++p)
        if (*p >= '0' && *p <= '8') bars[*p - '0'] = 0;
    return bars;
}
// Every member; also used for tools and key items, whose bars mean nothing.
constexpr EquipBars kAnyone = Who("0 1 2 3 4 5 6 7 8");

// clang-format off
inline constexpr ItemDef kItemRows[kItemCount] = {
    //        name, kind, no target, battle, attack, defence, agility, price, may equip, hits, description
    /* 0 */ {"薬草", 0, 0, 1, 0, 0, 0, 10, kAnyone, 0, "ＨＰを30回復するぞ！"},
    /* 1 */ {"超薬草", 0, 0, 1, 0, 0, 0, 50, kAnyone, 0, "ＨＰを50回復するぞ！"},
    /* 2 */ {"魔法の粉", 0, 0, 1, 0, 0, 0, 100, kAnyone, 0, "ＭＰを25回復するぞ！"},
    /* 3 */ {"妖精の粉", 0, 0, 1, 0, 0, 0, 200, kAnyone, 0, "ＭＰを50回復するぞ！"},
    /* 4 */ {"世界樹の葉", 0, 0, 1, 0, 0, 0, 1000, kAnyone, 0, "死んだ人間を生き返らせるぞ！"},
    /* 5 */ {"毒消し草", 0, 0, 1, 0, 0, 0, 10, kAnyone, 0, "毒を消し去るぞ！"},
    /* 6 */ {"キラメの翼", 0, 1, 0, 0, 0, 0, 20, kAnyone, 0, "いろんな場所に移動出来るぞ！"},
    /* 7 */ {"聖水", 0, 1, 0, 0, 0, 0, 50, kAnyone, 0, "魔物を遠ざけるぞ！"},
    /* 8 */ {"黄金水", 0, 1, 0, 0, 0, 0, 10000, kAnyone, 0, "魔物を完全に遠ざけるぞ！"},
    /* 9 */ {"力の種", 0, 0, 0, 0, 0, 0, 10, kAnyone, 0, "攻撃力が上がるぞ！"},
    /*10 */ {"守りの種", 0, 0, 0, 0, 0, 0, 10, kAnyone, 0, "守備力が上がるぞ！"},
    /*11 */ {"素早さの種", 0, 0, 0, 0, 0, 0, 10, kAnyone, 0, "素早さが上がるぞ！"},
    /*12 */ {"命の木の実", 0, 0, 0, 0, 0, 0, 10, kAnyone, 0, "ＨＰが上がるぞ！"},
    /*13 */ {"不思議な木の実", 0, 0, 0, 0, 0, 0, 10, kAnyone, 0, "ＭＰが上がるぞ！"},
    /*14 */ {"盗賊の鍵", 9, 1, 0, 0, 0, 0, 0, kAnyone, 0, "赤色の扉を開ける事が出来るぞ！"},
    /*15 */ {"魔法の鍵", 9, 1, 0, 0, 0, 0, 0, kAnyone, 0, "青色の扉を開ける事が出来るぞ！"},
    /*16 */ {"最後の鍵", 9, 1, 0, 0, 0, 0, 0, kAnyone, 0, "全ての扉を開ける事が出来るぞ！"},
    /*17 */ {"水晶玉", 9, 1, 0, 0, 0, 0, 0, kAnyone, 0, "ミネアが占いに使うぞ！"},
    /*18 */ {"ラーの鏡", 0, 1, 0, 0, 0, 0, 0, kAnyone, 0, "真実を見破る鏡だ！"},
    /*19 */ {"檜の棒", 1, 0, 0, 5, 0, 0, 50, kAnyone, 1, "攻+5"},
    /*20 */ {"こん棒", 1, 0, 0, 8, 0, 0, 100, kAnyone, 1, "攻+8"},
    /*21 */ {"魔女の杖", 1, 1, 1, 20, 0, 0, 1000, Who("2 3 4 5 6 8"), 1, "攻+20 ギーラの効果があるぞ！"},
    /*22 */ {"魔王の杖", 1, 1, 1, 50, 0, 0, 4000, Who("2 3 4 5 6 8"), 1, "攻+50 べギーラの効果があるぞ！"},
    /*23 */ {"大魔王の杖", 1, 1, 1, 90, 0, 0, 30000, Who("2 3 4 5 6 8"), 1, "攻+90 べギーラゴンの効果があるぞ！"},
    /*24 */ {"聖なるナイフ", 1, 0, 0, 20, 0, 0, 200, kAnyone, 1, "攻+20"},
    /*25 */ {"天使のナイフ", 1, 0, 0, 35, 0, 0, 1200, kAnyone, 1, "攻+35"},
    /*26 */ {"鎖鎌", 1, 0, 0, 25, 0, 0, 300, Who("0 1 4 5 8"), 1, "攻+25"},
    /*27 */ {"鉄の槍", 1, 0, 0, 31, 0, 0, 700, Who("0 1 2 4 5 8"), 1, "攻+31"},
    /*28 */ {"ドラゴンキラー", 1, 0, 0, 70, 0, 0, 8000, Who("0 1 4 5 8"), 1, "攻+70"},
    /*29 */ {"鉄の爪", 1, 0, 0, 40, 0, 0, 1500, Who("4 7"), 1, "攻+40"},
    /*30 */ {"鋼の爪", 1, 0, 0, 55, 0, 0, 2500, Who("4 7"), 1, "攻+55"},
    /*31 */ {"炎の爪", 1, 0, 0, 85, 0, 0, 5000, Who("4 7"), 1, "攻+85"},
    /*32 */ {"隼の爪", 1, 0, 0, 60, 0, 0, 20000, Who("4 7"), 2, "攻+60 二回攻撃が出来るぞ！"},
    /*33 */ {"悪魔の爪", 1, 0, 0, 125, 0, 0, 12000, Who("7"), 1, "攻+125"},
    /*34 */ {"銅の剣", 1, 0, 0, 15, 0, 0, 160, Who("0 1 5 8"), 1, "攻+15"},
    /*35 */ {"鉄の剣", 1, 0, 0, 35, 0, 0, 800, Who("0 1 5 8"), 1, "攻+35"},
    /*36 */ {"鋼の剣", 1, 0, 0, 45, 0, 0, 2000, Who("0 1 5 8"), 1, "攻+45"},
    /*37 */ {"光の剣", 1, 0, 0, 65, 0, 0, 6000, Who("0 1 5 8"), 1, "攻+65"},
    /*38 */ {"炎の剣", 1, 1, 1, 80, 0, 0, 10000, Who("0 1 5 8"), 1, "攻+80 炎の玉が敵に襲いかかるぞ！"},
    /*39 */ {"隼の剣", 1, 0, 0, 50, 0, 0, 18000, Who("0 1 5 8"), 2, "攻+50 二回攻撃が出来るぞ！"},
    /*40 */ {"稲妻の剣", 1, 1, 1, 110, 0, 0, 15000, Who("0 1 5 8"), 1, "攻+110 べギーラゴンの効果があるぞ！"},
    /*41 */ {"王者の剣", 1, 1, 1, 140, 0, 0, 50000, Who("0 1 8"), 1, "攻+140 全てのマイナス効果が無効化するぞ！"},
    /*42 */ {"大金槌", 1, 0, 0, 70, 0, 0, 2500, Who("1"), 1, "攻+70"},
    /*43 */ {"破壊の鉄球", 1, 0, 0, 100, 0, 0, 8000, Who("1"), 1, "攻+100"},
    /*44 */ {"魔人の斧", 1, 0, 0, 150, 0, 0, 30000, Who("1"), 1, "攻+150"},
    /*45 */ {"布の服", 2, 0, 0, 0, 5, 0, 50, kAnyone, 0, "守+5"},
    /*46 */ {"皮のドレス", 2, 0, 0, 0, 8, 0, 80, Who("1 2 3 4 5 6 7 8"), 0, "守+8"},
    /*47 */ {"身かわしの服", 2, 0, 0, 0, 22, 20, 1500, kAnyone, 0, "守+22 早+20"},
    /*48 */ {"ピンクのレオタード", 2, 0, 0, 0, 30, 5, 2500, Who("1 2 3 4 5 6 7 8"), 0, "守+30 早+5"},
    /*49 */ {"水の羽衣", 2, 0, 0, 0, 40, 25, 5000, Who("1 2 3 4 5 6 7 8"), 0, "守+40 早+25"},
    /*50 */ {"光のドレス", 2, 0, 0, 0, 50, 15, 8000, Who("1 2 3 4 5 6 7 8"), 0, "守+50 早+15"},
    /*51 */ {"天使のレオタード", 2, 0, 0, 0, 60, 30, 12000, Who("1 2 3 4 5 6 7 8"), 0, "守+60 早+30"},
    /*52 */ {"女神のビキニ", 2, 0, 0, 0, 115, 30, 38000, Who("1 2 3 4 5 6 7 8"), 0, "守+115 早+30"},
    /*53 */ {"皮の鎧", 2, 0, 0, 0, 10, 0, 100, kAnyone, 0, "守+10"},
    /*54 */ {"鎖かたびら", 2, 0, 0, 0, 18, 0, 300, Who("0 1 2 4 5 6 7 8"), 0, "守+18"},
    /*55 */ {"青銅の鎧", 2, 0, 0, 0, 25, 0, 500, Who("0 1 4 5 6 8"), 0, "守+25"},
    /*56 */ {"鉄の鎧", 2, 0, 0, 0, 30, 0, 1000, Who("0 1 8"), 0, "守+30"},
    /*57 */ {"鋼の鎧", 2, 0, 0, 0, 40, 0, 2500, Who("0 1 8"), 0, "守+40"},
    /*58 */ {"魔法の鎧", 2, 0, 0, 0, 60, 0, 5000, Who("0 1 8"), 0, "守+60"},
    /*59 */ {"ドラゴンメイル", 2, 0, 0, 0, 80, 0, 9000, Who("0 1 8"), 0, "守+80"},
    /*60 */ {"魔人の鎧", 2, 0, 0, 0, 100, 0, 15000, Who("0 1 8"), 0, "守+100"},
    /*61 */ {"伝説の鎧", 2, 0, 0, 0, 120, 0, 35000, Who("0 1 8"), 0, "守+120"},
    /*62 */ {"おなべの蓋", 3, 0, 0, 0, 3, 0, 50, kAnyone, 0, "守+3"},
    /*63 */ {"皮の盾", 3, 0, 0, 0, 5, 0, 80, Who("0 1 8"), 0, "守+5"},
    /*64 */ {"鉄の盾", 3, 0, 0, 0, 12, 0, 500, Who("0 1 8"), 0, "守+12"},
    /*65 */ {"鋼の盾", 3, 0, 0, 0, 20, 0, 1500, Who("0 1 8"), 0, "守+20"},
    /*66 */ {"魔法の盾", 3, 0, 0, 0, 25, 0, 3000, kAnyone, 0, "守+25"},
    /*67 */ {"力の盾", 3, 1, 1, 0, 35, 0, 5000, Who("0 1 4 5 8"), 0, "守+35 べホホイミの効果があるぞ！"},
    /*68 */ {"水鏡の盾", 3, 0, 0, 0, 50, 0, 12000, kAnyone, 0, "守+50"},
    /*69 */ {"勇者の盾", 3, 0, 0, 0, 70, 0, 25000, Who("0 1 8"), 0, "守+70"},
    /*70 */ {"皮の帽子", 4, 0, 0, 0, 3, 0, 60, kAnyone, 0, "守+3"},
    /*71 */ {"羽帽子", 4, 0, 0, 0, 5, 0, 100, kAnyone, 0, "守+5"},
    /*72 */ {"金の髪飾り", 4, 0, 0, 0, 15, 5, 1500, Who("1 2 3 4 5 6 7 8"), 0, "守+15 早+5"},
    /*73 */ {"幸せの帽子", 4, 0, 0, 0, 30, 5, 5800, Who("1 2 3 4 5 6 7 8"), 0, "守+30 早+5"},
    /*74 */ {"黄金のティアラ", 4, 0, 0, 0, 50, 15, 25000, Who("1 2 3 4 5 6 7 8"), 0, "守+50 早+15"},
    /*75 */ {"皮の兜", 4, 0, 0, 0, 8, 0, 80, Who("0 1 8"), 0, "守+8"},
    /*76 */ {"鉄の兜", 4, 0, 0, 0, 15, 0, 300, Who("0 1 8"), 0, "守+15"},
    /*77 */ {"鋼の兜", 4, 0, 0, 0, 30, 0, 1000, Who("0 1 8"), 0, "守+20"},
    /*78 */ {"龍の兜", 4, 0, 0, 0, 45, 0, 6000, Who("0 1 8"), 0, "守+45"},
    /*79 */ {"輝きの兜", 4, 0, 0, 0, 60, 0, 20000, Who("0 1 8"), 0, "守+60"},
    /*80 */ {"力の指輪", 5, 0, 0, 3, 0, 0, 1000, kAnyone, 0, "攻+3"},
    /*81 */ {"守りの指輪", 5, 0, 0, 0, 3, 0, 1000, kAnyone, 0, "守+3"},
    /*82 */ {"力の腕輪", 5, 0, 0, 10, 0, 0, 3000, kAnyone, 0, "攻+10"},
    /*83 */ {"守りの腕輪", 5, 0, 0, 0, 10, 0, 3000, kAnyone, 0, "守+10"},
    /*84 */ {"星降る腕輪", 5, 0, 0, 0, 0, 50, 10000, kAnyone, 0, "早+50"},
    /*85 */ {"聖なる腕輪", 5, 0, 0, 20, 20, 20, 25000, kAnyone, 0, "攻+20 守+20 早+20"},
    /*86 */ {"飛空石", 9, 1, 0, 0, 0, 0, 0, kAnyone, 0, "伝説の空を飛べるという石！"},
    /*87 */ {"阿修羅の剣", 1, 1, 1, 255, 0, 0, 99999, kAnyone, 4, "攻+255 四回攻撃出来る最強の剣！"},
};
// clang-format on

// The rows above, then rows with empty names up to the capacity.
constexpr std::array<ItemDef, kItemCapacity> PadItemTable() {
    std::array<ItemDef, kItemCapacity> t{};
    for (int i = 0; i < kItemCapacity; ++i)
        t[i] = i < kItemCount ? kItemRows[i] : ItemDef{"", 0, 0, 0, 0, 0, 0, 0, kAnyone, 0, ""};
    return t;
}
inline constexpr std::array<ItemDef, kItemCapacity> ItemTable = PadItemTable();

constexpr bool SameText(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// Row of the first item with this name, -1 when absent; stops at the first
// empty name.
constexpr int FindItemByName(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < kItemCapacity && ItemTable[i].name[0] != '\0'; ++i)
        if (SameText(ItemTable[i].name, name)) return i;
    return -1;
}

struct ItemBonuses {
    int attack, defence, agility;
};
// The bonuses an item gives while worn; all 0 for an empty slot (-1).
ItemBonuses ItemBonus(int item);

// ---- the bag (gs.Inventory): filled slots first, ascending item rows,
// one slot per item, counts 1-9 ----
bool HasItem(const char* name);
// True when bag slot `slot` exists and holds at least one item.
bool SlotHolds(int slot);
// False when the item's stack already holds nine (or the row is not an item).
bool AddItem(int item);
void UseUpOne(int item);
// Takes every copy of the item away; nothing when it is not held.
void DropItem(int item);
// Restores the bag's order after counts were lowered in place; slots at 0
// disappear.
void CompactInventory();
// Adds gold, held within 0-99999.
void AddGold(int amount);
