// The telling values of the compiled-in tables.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "data/items.h"
#include "data/spells.h"

namespace {

std::set<int> Rows(const EquipBars& bars) {
    std::set<int> s;
    for (int r = 0; r < kPartySize; ++r)
        if (bars[r] == 0) s.insert(r);
        else EXPECT_EQ(bars[r], kBarred);
    return s;
}

}  // namespace

TEST(ItemTable, TellingRows) {
    // Size and terminator.
    EXPECT_STREQ(ItemTable[0].name, "薬草");
    EXPECT_STREQ(ItemTable[87].name, "阿修羅の剣");
    for (int i = kItemCount; i < kItemCapacity; ++i) {
        EXPECT_STREQ(ItemTable[i].name, "");
        EXPECT_STREQ(ItemTable[i].description, "");
    }
    EXPECT_EQ(FindItemByName("鉄の爪"), 29);
    EXPECT_EQ(FindItemByName("存在しない物"), -1);

    // Row 77 gives 30 while its line says 20.
    EXPECT_EQ(ItemTable[77].defenceBonus, 30);
    EXPECT_STREQ(ItemTable[77].description, "守+20");
    EXPECT_STREQ(ItemTable[48].description, "守+30 早+5");

    const std::set<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::set<int> weaponsForAll, battleGear, hitsTwo, priceZero;
    for (int i = 0; i < kItemCount; ++i) {
        const ItemDef& d = ItemTable[i];
        if (d.kind == kKindWeapon && Rows(d.equipBars) == all) weaponsForAll.insert(i);
        if (d.kind != kKindTool && d.battleUse) battleGear.insert(i);
        if (d.hits == 2) hitsTwo.insert(i);
        if (d.price == 0) priceZero.insert(i);
        EXPECT_EQ(d.hits != 0, d.kind == kKindWeapon) << i;
    }
    EXPECT_EQ(weaponsForAll, (std::set<int>{19, 20, 24, 25, 87}));
    EXPECT_EQ(battleGear, (std::set<int>{21, 22, 23, 38, 40, 41, 67, 87}));
    EXPECT_EQ(hitsTwo, (std::set<int>{32, 39}));
    EXPECT_EQ(ItemTable[87].hits, 4);
    EXPECT_EQ(priceZero, (std::set<int>{14, 15, 16, 17, 18, 86}));
    EXPECT_EQ(ItemTable[18].kind, kKindTool);
    for (int i : {14, 15, 16, 17, 86}) EXPECT_EQ(ItemTable[i].kind, kKindKey);

    for (int i = 29; i <= 32; ++i) EXPECT_EQ(Rows(ItemTable[i].equipBars), (std::set<int>{4, 7}));
    EXPECT_EQ(Rows(ItemTable[33].equipBars), (std::set<int>{7}));
    for (int i = 42; i <= 44; ++i) EXPECT_EQ(Rows(ItemTable[i].equipBars), (std::set<int>{1}));
    EXPECT_EQ(Rows(ItemTable[46].equipBars), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Rows(ItemTable[55].equipBars), (std::set<int>{0, 1, 4, 5, 6, 8}));

    const ItemDef& cloak = ItemTable[47];
    EXPECT_EQ(cloak.kind, kKindBody);
    EXPECT_EQ(cloak.defenceBonus, 22);
    EXPECT_EQ(cloak.agilityBonus, 20);
    EXPECT_EQ(cloak.price, 1500);
    EXPECT_EQ(ItemTable[6].noTarget, 1);
    EXPECT_EQ(ItemTable[84].agilityBonus, 50);
    EXPECT_EQ(ItemTable[23].price, 30000);
}

TEST(SpellTable, TellingRows) {
    EXPECT_STREQ(SpellTable[0].name, "ホホイミ");
    EXPECT_STREQ(SpellTable[18].name, "トラマッナ");
    for (int i = kSpellCount; i < kSpellCapacity; ++i) EXPECT_STREQ(SpellTable[i].name, "");
    EXPECT_EQ(FindSpellByName("ザオーリク"), 4);
    EXPECT_EQ(FindSpellByName(""), -1);
    EXPECT_EQ(FindSpellByName("メラ"), -1);
    EXPECT_EQ(SpellTable[4].cost, 15);
    EXPECT_STREQ(SpellTable[4].description, "味方を蘇らせるぞ");
    EXPECT_STREQ(SpellTable[16].description, "ダンションから脱出来るぞ！");
    // Use: 0-4 both, 5-14 battle only, 15-18 field only; target 0 for the
    // healing and the party boosts.
    for (int i = 0; i < kSpellCount; ++i) {
        EXPECT_EQ(SpellTable[i].use, i <= 4 ? kUseBoth : i <= 14 ? kUseBattle : kUseField) << i;
        EXPECT_EQ(SpellTable[i].target, (i <= 4 || (i >= 12 && i <= 14)) ? 0 : 1) << i;
    }
}
