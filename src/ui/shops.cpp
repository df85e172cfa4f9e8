/*
 * Turns the shop table's item names into item rows once, then answers list lookups from the
 * resolved rows. The resolved lists start zeroed, so until ResolveShopLists runs, ShopItem gives
 * -1 and ShopItemCount gives 0 for every shop.
 */
#include "ui/shops.h"

#include "data/items.h"

namespace {

// The everyday goods of the larger towns; the later item shops add rings
// and bracelets behind them.
#define TOOLS "薬草", "超薬草", "魔法の粉", "妖精の粉", "毒消し草", "キラメの翼", "聖水"
#define SMALL_TOOLS "薬草", "超薬草", "魔法の粉", "毒消し草", "キラメの翼", "聖水"

// Rows shorter than kShopRows are padded with nullptr, and the first null ends that shop's list;
// shops 12 and 19 fill all 10 rows.
const char* const kShopNames[kShopCount][kShopRows] = {
    /* 0 */ {SMALL_TOOLS},
    /* 1 */ {"檜の棒", "こん棒", "銅の剣", "布の服", "皮のドレス", "皮の鎧", "おなべの蓋", "皮の盾", "皮の帽子"},
    /* 2 */ {SMALL_TOOLS},
    /* 3 */ {"銅の剣", "聖なるナイフ", "鎖鎌", "鎖かたびら", "青銅の鎧", "羽帽子"},
    /* 4 */ {SMALL_TOOLS},
    /* 5 */ {"聖なるナイフ", "魔女の杖", "鉄の槍", "鉄の剣", "身かわしの服", "青銅の鎧", "鉄の鎧", "羽帽子", "鉄の兜"},
    /* 6 */ {SMALL_TOOLS},
    /* 7 */ {TOOLS, "守りの指輪"},
    /* 8 */ {"天使のナイフ", "魔女の杖", "鉄の爪", "鉄の剣", "鋼の剣", "身かわしの服", "鉄の鎧", "鉄の盾", "鉄の兜"},
    /* 9 */ {"世界樹の葉", "黄金水"},
    /* 10 */ {"炎の剣", "天使のレオタード", "力の盾"},
    /* 11 */ {TOOLS, "力の指輪"},
    /* 12 */ {"鋼の爪", "鋼の剣", "大金槌", "魔王の杖", "ピンクのレオタード", "鋼の鎧", "鋼の盾", "幸せの帽子", "金の髪飾り",
              "鋼の兜"},
    /* 13 */ {TOOLS, "力の指輪", "守りの指輪"},
    /* 14 */ {"鋼の剣", "水の羽衣", "鋼の鎧", "魔法の鎧", "魔法の盾", "鋼の盾", "力の盾", "金の髪飾り", "鋼の兜"},
    /* 15 */ {TOOLS, "守りの腕輪"},
    /* 16 */ {"ドラゴンキラー", "水の羽衣", "魔法の鎧", "魔法の盾", "力の盾", "金の髪飾り"},
    /* 17 */ {TOOLS, "力の腕輪"},
    /* 18 */ {"光の剣", "炎の爪", "魔王の杖", "水の羽衣", "光のドレス", "魔法の鎧", "力の盾", "幸せの帽子", "龍の兜"},
    /* 19 */ {TOOLS, "力の腕輪", "守りの腕輪", "星降る腕輪"},
    /* 20 */ {"稲妻の剣", "隼の剣", "隼の爪", "破壊の鉄球", "光のドレス", "天使のレオタード", "ドラゴンメイル", "水鏡の盾",
              "幸せの帽子"},
};

#undef TOOLS
#undef SMALL_TOOLS

struct ShopList {
    int items[kShopRows];
    int count;
};
ShopList gShops[kShopCount];

}  // namespace

void ResolveShopLists() {
    for (int s = 0; s < kShopCount; ++s) {
        ShopList& shop = gShops[s];
        shop.count = 0;
        // Every row is reset to -1 first, so rows past the list read -1 and a second call resolves
        // from scratch.
        for (int& item : shop.items) item = -1;
        for (int r = 0; r < kShopRows; ++r) {
            const char* name = kShopNames[s][r];
            // A list stops at its first null or empty name; count becomes the last named row plus
            // one.
            if (!name || !name[0]) break;
            shop.items[r] = FindItemByName(name);
            shop.count = r + 1;
        }
    }
}

int ShopItem(int shop, int row) {
    // Out-of-range shops and rows past count give -1; for example, shop 9 has count 2, so row 2
    // gives -1.
    if (shop < 0 || shop >= kShopCount || row < 0 || row >= gShops[shop].count) return -1;
    return gShops[shop].items[row];
}

int ShopItemCount(int shop) { return shop >= 0 && shop < kShopCount ? gShops[shop].count : 0; }
