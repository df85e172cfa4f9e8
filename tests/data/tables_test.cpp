// The telling values of the compiled-in tables.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "data/enemies.h"
#include "data/items.h"
#include "data/spells.h"

namespace {

// Collects the party rows whose bar is 0, meaning the row may equip the item. Every other bar must
// equal kBarred, so each bar holds one of just two values.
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
    // Rows from kItemCount up to kItemCapacity must have empty names and descriptions.
    for (int i = kItemCount; i < kItemCapacity; ++i) {
        EXPECT_STREQ(ItemTable[i].name, "");
        EXPECT_STREQ(ItemTable[i].description, "");
    }
    // FindItemByName returns the row index, or -1 for a name not in the table.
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
        // A weapon lands in this set only if no party row is barred from it.
        if (d.kind == kKindWeapon && Rows(d.equipBars) == all) weaponsForAll.insert(i);
        // Items other than tools that still have a battle use.
        if (d.kind != kKindTool && d.battleUse) battleGear.insert(i);
        if (d.hits == 2) hitsTwo.insert(i);
        if (d.price == 0) priceZero.insert(i);
        // The hits count is nonzero exactly when the row is a weapon.
        EXPECT_EQ(d.hits != 0, d.kind == kKindWeapon) << i;
    }
    EXPECT_EQ(weaponsForAll, (std::set<int>{19, 20, 24, 25, 87}));
    EXPECT_EQ(battleGear, (std::set<int>{21, 22, 23, 38, 40, 41, 67, 87}));
    EXPECT_EQ(hitsTwo, (std::set<int>{32, 39}));
    EXPECT_EQ(ItemTable[87].hits, 4);
    // Five of the free items are key items, and row 18 is the only free tool.
    EXPECT_EQ(priceZero, (std::set<int>{14, 15, 16, 17, 18, 86}));
    EXPECT_EQ(ItemTable[18].kind, kKindTool);
    for (int i : {14, 15, 16, 17, 86}) EXPECT_EQ(ItemTable[i].kind, kKindKey);

    // Only rows 4 and 7 may equip items 29 to 32.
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
    // Spell rows past kSpellCount have empty names.
    for (int i = kSpellCount; i < kSpellCapacity; ++i) EXPECT_STREQ(SpellTable[i].name, "");
    EXPECT_EQ(FindSpellByName("ザオーリク"), 4);
    // An empty name finds nothing, even though the padding rows have empty names.
    EXPECT_EQ(FindSpellByName(""), -1);
    EXPECT_EQ(FindSpellByName("メラ"), -1);
    EXPECT_EQ(SpellTable[4].cost, 15);
    EXPECT_STREQ(SpellTable[4].description, "味方を蘇らせるぞ");
    EXPECT_STREQ(SpellTable[16].description, "ダンションから脱出来るぞ！");
    // Use: 0-4 both, 5-14 battle only, 15-18 field only; target 0 for the
    // healing and the party boosts.
    for (int i = 0; i < kSpellCount; ++i) {
        // Use is chosen by index range: 0 to 4 work anywhere, 5 to 14 only in battle and 15 to 18
        // only in the field.
        EXPECT_EQ(SpellTable[i].use, i <= 4 ? kUseBoth : i <= 14 ? kUseBattle : kUseField) << i;
        EXPECT_EQ(SpellTable[i].target, (i <= 4 || (i >= 12 && i <= 14)) ? 0 : 1) << i;
    }
}

TEST(EnemyTable, TellingRowsAndEncounters) {
    EXPECT_STREQ(EnemyTable[0].name, "スライム");
    EXPECT_STREQ(EnemyTable[72].name, "蝙蝠");
    for (int i = kEnemyCount; i < kEnemyCapacity; ++i) EXPECT_STREQ(EnemyTable[i].name, "");
    EXPECT_EQ(FindEnemyByName("悪魔将軍"), 70);
    EXPECT_EQ(FindEnemyByName("存在しない魔物"), -1);

    // Maps enemy names to a set of row indices; an unknown name would add -1.
    auto Names = [](std::initializer_list<const char*> names) {
        std::set<int> s;
        for (const char* n : names) s.insert(FindEnemyByName(n));
        return s;
    };
    std::set<int> poison, twice, thrice, casters;
    for (int i = 0; i < kEnemyCount; ++i) {
        const EnemyDef& e = EnemyTable[i];
        if (e.poisonousAttack) poison.insert(i);
        if (e.actionsPerRound == 2) twice.insert(i);
        if (e.actionsPerRound == 3) thrice.insert(i);
        if (e.spellCount > 0) casters.insert(i);
        // Exactly the first spellCount slots hold spells. A spellCount of -1 still counts one
        // filled slot, which is the traitor's listed spell.
        for (int k = 0; k < kEnemySpells; ++k)
            EXPECT_EQ(e.spells[k] >= 0, k < (e.spellCount < 0 ? 1 : e.spellCount)) << i << "/" << k;
        // No enemy row sets a picture width.
        EXPECT_EQ(e.pictureWidth, 0);
    }
    EXPECT_EQ(poison, Names({"グリーンスライム", "スネーク", "サキュバス", "狂った大根", "リリス", "腐った死体",
                             "マミー", "ドラゴン", "レッドスネーク", "レッドキラーフィシュ", "ブラックドラゴン",
                             "ドラゴンゾンビ", "ダークオーク", "カオスドラゴン"}));
    EXPECT_EQ(twice, Names({"バハムート", "偽の王", "スーパーデスピサコ", "勇者", "カオスバハムート",
                            "ビッグメタルスライム", "ダイヤモンドゴーレム", "カオスドラゴン"}));
    EXPECT_EQ(thrice, Names({"悪魔将軍"}));

    // The traitor lists a spell but never casts it.
    const EnemyDef& luida = EnemyTable[FindEnemyByName("裏切りのルイーダ")];
    EXPECT_EQ(luida.spellCount, -1);
    EXPECT_EQ(luida.spells[0], FindSpellByName("マッホトン"));
    // Only a spellCount above 0 counts as a caster, and row 55 is not one.
    EXPECT_EQ(casters.count(55), 0u);

    const EnemyDef& lulu = EnemyTable[59];
    EXPECT_EQ(lulu.spellCount, 5);
    EXPECT_EQ(lulu.spells[4], FindSpellByName("ラーリホ"));
    EXPECT_EQ(EnemyTable[13].dropItem, FindItemByName("キラメの翼"));
    EXPECT_EQ(EnemyTable[3].dropItem, -1);
    EXPECT_EQ(EnemyTable[10].hp, 55);
    EXPECT_EQ(EnemyTable[10].maxHp, 50);
    EXPECT_EQ(EnemyTable[42].hp, 265);
    EXPECT_EQ(EnemyTable[42].maxHp, 235);
    EXPECT_EQ(EnemyTable[23].maxMp, 110);
    EXPECT_FLOAT_EQ(EnemyTable[62].pictureScale, 2.5f);
    EXPECT_FLOAT_EQ(EnemyTable[67].pictureScale, 4.0f);
    EXPECT_EQ(EnemyTable[70].hp, 12000);
    EXPECT_EQ(EnemyTable[70].experience, 15000);
    // Every resistance of rows 22 and 67 is 0.
    for (int i : {22, 67})
        for (int r : EnemyTable[i].resist) EXPECT_EQ(r, 0) << i;
    EXPECT_EQ(EnemyTable[45].resist[kResistLightning], 200);
    EXPECT_EQ(EnemyTable[13].resist[kResistSleep], 0);

    // Encounter groups.
    const int slime = FindEnemyByName("スライム");
    // Field row 9 and dungeon rows 8 and 9 hold nothing but slimes in every slot.
    for (int k = 0; k < kEncounterWidth; ++k) {
        EXPECT_EQ(FieldEncounterTable[9][k], slime);
        EXPECT_EQ(DungeonEncounterTable[8][k], slime);
        EXPECT_EQ(DungeonEncounterTable[9][k], slime);
    }
    EXPECT_EQ(FieldEncounterTable[0][1], FindEnemyByName("レッドキラーフィシュ"));
    EXPECT_EQ(FieldEncounterTable[5][2], FindEnemyByName("メタルスライム"));
    EXPECT_EQ(DungeonEncounterTable[7][4], FindEnemyByName("カオスドラゴン"));
    // Gathers every enemy named anywhere in either encounter table.
    std::set<int> seen;
    for (int r = 0; r < kEncounterRows; ++r)
        for (int k = 0; k < kEncounterWidth; ++k) {
            seen.insert(FieldEncounterTable[r][k]);
            seen.insert(DungeonEncounterTable[r][k]);
        }
    // Rows 50 to 64 and row 70 never appear in an encounter group. No slot holds -1, so every slot
    // names an enemy.
    for (int i = 50; i <= 64; ++i) EXPECT_EQ(seen.count(i), 0u) << i;
    EXPECT_EQ(seen.count(70), 0u);
    EXPECT_EQ(seen.count(-1), 0u);
}
