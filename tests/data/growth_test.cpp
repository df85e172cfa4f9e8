// Growth tables, level setting, level-up, the growth dump and the roster.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "data/growth.h"
#include "data/items.h"
#include "data/roster.h"
#include "data/spells.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/test_util.h"

namespace {

// Lists the spell indices a party row knows, in slot order, and skips negative slots.
std::vector<int> Known(int row) {
    std::vector<int> v;
    for (int s : gs.party[row].spells)
        if (s >= 0) v.push_back(s);
    return v;
}

// Keeps the order of the given names, so comparing the result with Known checks the learning order
// as well as the set.
std::vector<int> SpellsByName(std::initializer_list<const char*> names) {
    std::vector<int> v;
    for (const char* n : names) v.push_back(FindSpellByName(n));
    return v;
}

}  // namespace

TEST(LevelTable, TotalsAtLevelFiftyAndShapeOfTheRows) {
    struct Totals {
        int hp, mp, attack, defence, agility;
    };
    // Row 0 of each character's table holds that character's level-1 totals: SetLevel(1, 2, 0)
    // later gives exactly row 2's {10, 15, 5, ...}.
    const Totals level1[kPartySize] = {{10, 8, 5, 5, 3},  {15, 0, 12, 11, 3}, {10, 15, 5, 5, 3},
                                       {10, 15, 5, 5, 3}, {10, 8, 5, 5, 3},   {10, 8, 5, 5, 3},
                                       {10, 15, 5, 5, 3}, {10, 0, 5, 5, 3},   {10, 15, 5, 5, 3}};
    const Totals level50[kPartySize] = {
        {228, 166, 190, 187, 159}, {262, 0, 224, 192, 117}, {195, 220, 172, 170, 194},
        {194, 216, 172, 170, 202}, {200, 178, 197, 170, 190}, {203, 170, 189, 187, 173},
        {201, 245, 172, 172, 159}, {250, 0, 217, 170, 202}, {243, 249, 221, 217, 214}};
    // Rows whose level-50 MP is 0 learn no spells.
    const int spellsLearned[kPartySize] = {7, 0, 15, 17, 13, 11, 19, 0, 19};
    const LevelRow* hero = LevelTable[0];
    for (int c = 0; c < kPartySize; ++c) {
        InitGameState();
        // A third argument of 0 starts the known spells afresh. The later calls with 1 keep spells
        // already known.
        SetLevel(50, c, 0);
        const CharacterRecord& r = gs.party[c];
        EXPECT_EQ(r.maxHp, level50[c].hp) << c;
        EXPECT_EQ(r.maxMp, level50[c].mp) << c;
        EXPECT_EQ(r.baseAttack, level50[c].attack) << c;
        EXPECT_EQ(r.baseDefence, level50[c].defence) << c;
        EXPECT_EQ(r.baseAgility, level50[c].agility) << c;
        EXPECT_EQ(r.spellCount, spellsLearned[c]) << c;
        EXPECT_EQ(r.exp, 199999) << c;  // the experience that reached level 50

        const LevelRow* t = LevelTable[c];
        EXPECT_EQ(t[0].hpGain, level1[c].hp) << c;
        EXPECT_EQ(t[0].mpGain, level1[c].mp) << c;
        EXPECT_EQ(t[0].attackGain, level1[c].attack) << c;
        EXPECT_EQ(t[0].defenceGain, level1[c].defence) << c;
        EXPECT_EQ(t[0].agilityGain, level1[c].agility) << c;
        bool hasMp = level50[c].mp > 0;
        // Each MP user gains exactly 9 MP on the last row; a character without MP gains 0.
        EXPECT_EQ(t[49].mpGain, hasMp ? 9 : 0) << c;
        for (int i = 0; i < kLevelRows; ++i) {
            const LevelRow& g = t[i];
            // Every character grows on every level (MP only where she has it),
            // and the steps are shared.
            EXPECT_GE(g.hpGain, 1) << c << " row " << i;
            EXPECT_GE(g.attackGain, 1) << c << " row " << i;
            EXPECT_GE(g.defenceGain, 1) << c << " row " << i;
            EXPECT_GE(g.agilityGain, 1) << c << " row " << i;
            if (hasMp) {
                EXPECT_GE(g.mpGain, 1) << c << " row " << i;
            } else {
                EXPECT_EQ(g.mpGain, 0) << c << " row " << i;
            }
            // Every character's experience steps equal the hero's, so all of them share one
            // experience curve.
            EXPECT_EQ(g.experienceStep, hero[i].experienceStep) << c << " row " << i;
            // Rows 0 and 1 teach nothing. Any other row either names no spell or names one that
            // FindSpellByName can find.
            if (i < 2) {
                EXPECT_STREQ(g.learnsSpell, "") << c << " row " << i;
            } else if (g.learnsSpell[0]) {
                EXPECT_GE(FindSpellByName(g.learnsSpell), 0) << g.learnsSpell;
            }
        }
        // From row 2 to row 47, each HP gain differs from the row before by at most 2. For the
        // hero, rows 2 and 3 are skipped because their gains come from the fixed rows below.
        for (int i = 2; i < 48; ++i) {
            if (c == 0 && i <= 3) continue;  // given rows
            EXPECT_LE(std::abs(t[i].hpGain - t[i - 1].hpGain), 2) << "rough HP at " << c << "/" << i;
        }
        // On the last row, the HP, attack, defence and agility gains add up to 36 for every
        // character; MP is left out of the sum.
        EXPECT_EQ(t[49].hpGain + t[49].attackGain + t[49].defenceGain + t[49].agilityGain, 36) << c;
    }
    // The hero's given rows.
    const int given[][6] = {{4, 1, 3, 3, 2, 20}, {3, 2, 3, 2, 1, 40}, {3, 3, 2, 3, 3, 80}};
    for (int i = 0; i < 3; ++i) {
        const LevelRow& g = hero[i + 1];
        EXPECT_EQ((std::vector<int>{g.hpGain, g.mpGain, g.attackGain, g.defenceGain, g.agilityGain,
                                    g.experienceStep}),
                  (std::vector<int>(given[i], given[i] + 6)));
    }
    // Row 49's step is 0, so nothing is left to earn after level 50.
    EXPECT_EQ((std::vector<int>{hero[48].hpGain, hero[48].mpGain, hero[48].attackGain,
                                hero[48].defenceGain, hero[48].agilityGain, hero[48].experienceStep}),
              (std::vector<int>{6, 8, 8, 5, 6, 19349}));
    EXPECT_EQ(hero[49].experienceStep, 0);
    EXPECT_STREQ(hero[3].learnsSpell, "ホホイミ");
}

TEST(SetLevel, LevelOneNineAndKeptSpells) {
    InitGameState();
    gs.party[2].spells[0] = 5;
    gs.party[2].spellCount = 1;
    gs.party[2].poisoned = 1;
    // With 0 as the third argument, the member returns to level 1 with 0 experience and full HP
    // and MP. Poison is cleared and known spells are dropped.
    SetLevel(1, 2, 0);
    const CharacterRecord& m = gs.party[2];
    EXPECT_EQ(m.level, 1);
    EXPECT_EQ(m.exp, 0);
    EXPECT_EQ(m.maxHp, 10);
    EXPECT_EQ(m.hp, 10);
    EXPECT_EQ(m.maxMp, 15);
    EXPECT_EQ(m.mp, 15);
    EXPECT_EQ(m.attack, 5);
    EXPECT_EQ(m.poisoned, 0);
    EXPECT_EQ(m.spellCount, 0);
    EXPECT_TRUE(Known(2).empty());

    // Level 3 sums the HP gains of rows 0 to 2 (10 + 4 + 3 = 17). Experience 30 is the row 0 and
    // row 1 steps (10 + 20).
    SetLevel(3, 0, 0);
    EXPECT_EQ(Known(0), SpellsByName({"ホホイミ"}));
    EXPECT_EQ(gs.party[0].exp, 30);
    EXPECT_EQ(gs.party[0].maxHp, 10 + 4 + 3);

    // Set up at level 10: the spells of levels 2-10 in schedule order.
    SetLevel(10, 2, 0);
    // A member set straight to level 10 knows eight spells, in the order the schedule teaches
    // them.
    EXPECT_EQ(Known(2), SpellsByName({"ホホイミ", "キアッリ", "リレミット", "ルルーラ", "ピオリーム",
                                      "ベホホイミ", "スクルット", "ヘトロス"}));

    // Kept spells stay in front and are not learned twice.
    InitGameState();
    SetLevel(1, 0, 0);
    LearnSpell(0, FindSpellByName("ルルーラ"));
    SetLevel(9, 0, 1);
    EXPECT_EQ(Known(0), SpellsByName({"ルルーラ", "ホホイミ", "リレミット", "トラマッナ"}));
    EXPECT_EQ(gs.party[0].spellCount, 4);

    // A full list takes nothing more.
    for (int i = 0; i < kMaxKnownSpells; ++i) gs.party[6].spells[i] = 19 - i;
    gs.party[6].spellCount = kMaxKnownSpells;
    SetLevel(20, 6, 1);
    EXPECT_EQ(gs.party[6].spellCount, kMaxKnownSpells);
    for (int i = 0; i < kMaxKnownSpells; ++i) EXPECT_EQ(gs.party[6].spells[i], 19 - i);
    // LearnSpell refuses an index of -1.
    EXPECT_FALSE(LearnSpell(0, -1));
}

TEST(LevelUp, ExperienceCapsAndSpells) {
    InitGameState();
    SetLevel(1, 0, 0);
    CharacterRecord& h = gs.party[0];
    // RequiredExperience gives the total needed for the next level, not what remains: 10 at level
    // 1 and 30 at level 2 (10 + 20).
    EXPECT_EQ(RequiredExperience(0), 10);
    h.exp = 9;
    // Each LevelUpOnce call raises at most one level, and only once the total reaches
    // RequiredExperience: 9 falls short of 10.
    EXPECT_FALSE(LevelUpOnce(0).raised);
    h.exp = 10;
    LevelUpResult r = LevelUpOnce(0);
    EXPECT_TRUE(r.raised);
    EXPECT_EQ(r.spell, -1);
    EXPECT_EQ(h.level, 2);
    // Maximum HP 14 = 10 + 4 and attack 8 = 5 + 3 come from the hero's row 1 gains.
    EXPECT_EQ(h.maxHp, 14);
    EXPECT_EQ(h.attack, 8);
    EXPECT_EQ(h.hp, 10);  // current HP does not change
    EXPECT_EQ(RequiredExperience(0), 30);

    SetLevel(1, 0, 0);
    h.exp = 150;
    std::vector<int> learned;
    while ((r = LevelUpOnce(0)).raised) learned.push_back(r.spell);
    EXPECT_EQ(h.level, 5);
    EXPECT_EQ(learned, (std::vector<int>{-1, FindSpellByName("ホホイミ"), -1, FindSpellByName("リレミット")}));
    EXPECT_EQ(RequiredExperience(0), 250);

    // A downed member does not rise.
    h.exp = 100000;
    h.hp = 0;
    EXPECT_FALSE(LevelUpOnce(0).raised);

    // The rise to 50 teaches nothing and holds every value at 999.
    SetLevel(49, 0, 0);
    h.exp = 199999;
    h.maxHp = 995;
    h.attack = 998;
    h.baseAgility = 999;
    r = LevelUpOnce(0);
    EXPECT_TRUE(r.raised);
    EXPECT_EQ(r.spell, -1);
    EXPECT_EQ(h.level, 50);
    EXPECT_EQ(h.maxHp, 999);
    EXPECT_EQ(h.attack, 999);
    EXPECT_EQ(h.baseAgility, 999);
    EXPECT_EQ(RequiredExperience(0), 0);
    EXPECT_FALSE(LevelUpOnce(0).raised);
    EXPECT_EQ(h.level, 50);
}

TEST(LevelUp, ExperienceIsHeldAtItsLimit) {
    // Rewards go on past level 50 and are multiplied in later cycles: the
    // sum stops at the limit instead of overflowing.
    CharacterRecord c{};
    // GainExperience saturates at kExpLimit. Adding 2147483647 to an int near the limit would
    // otherwise overflow, while small gains still add normally (10 + 25 = 35).
    c.exp = kExpLimit - 5;
    GainExperience(c, 100);
    EXPECT_EQ(c.exp, kExpLimit);
    GainExperience(c, 2147483647);
    EXPECT_EQ(c.exp, kExpLimit);
    c.exp = 10;
    GainExperience(c, 25);
    EXPECT_EQ(c.exp, 35);
}

TEST(GrowthDump, HeroLinesAndFile) {
    // The level number is two characters wide and every number is right-aligned in a fixed field.
    // The line ends with a space and a newline.
    EXPECT_EQ(GrowthDumpLine(0, 1),
              "レベル 1 ＨＰ 10 ＭＰ  8　攻撃力  5　守備力  5　素早さ  3  次のレベル      10 \n");
    EXPECT_EQ(GrowthDumpLine(0, 50),
              "レベル50 ＨＰ228 ＭＰ166　攻撃力190　守備力187　素早さ159  次のレベル  199999 \n");

    // The dump is written into a temporary data folder. DataDir is put back before the first
    // ASSERT, so a failure cannot leave later tests pointing at it.
    std::string dir = MakeTempDir() + "/growth_dump";
    ASSERT_TRUE(MakeDirs(dir));
    std::string old = DataDir();
    SetDataDir(dir);
    ASSERT_TRUE(WriteGrowthDump(0));
    // One byte is kept free so the read text can be terminated.
    char text[8192];
    long n = ReadFileUpTo(DataPath("主役レベル.txt"), text, sizeof text - 1);
    SetDataDir(old);
    ASSERT_GT(n, 0);
    text[n] = '\0';
    std::string line = GrowthDumpLine(0, 1);
    // The newline is removed before conversion and added back to the Shift_JIS bytes, so the
    // file's first line is compared byte for byte with the Shift_JIS form of the level-1 line.
    line.pop_back();
    char first[200];
    int len = Utf8ToSjis(line.c_str(), first, sizeof first);
    first[len++] = '\n';
    EXPECT_EQ(std::string(text, len), std::string(first, len));  // Shift_JIS, not UTF-8
    int lines = 0;
    for (long i = 0; i < n; ++i) lines += text[i] == '\n';
    // Fifty newlines: one line for each level from 1 to 50.
    EXPECT_EQ(lines, 50);
}

TEST(Roster, NewGameRecords) {
    InitGameState();
    // A name set before BuildRoster survives it, while the bag is emptied and row 7's poison is
    // cleared.
    SetName(0, "ああ");
    gs.Inventory[0] = {3, 2};
    gs.party[7].poisoned = 1;
    BuildRoster();
    EXPECT_STREQ(gs.party[0].name, "ああ");  // typed before the reset, kept
    EXPECT_EQ(gs.Inventory[0].item, -1);
    EXPECT_EQ(gs.Inventory[0].count, -1);

    const char* names[kPartySize] = {"ああ",     "マリサ", "ミネア",   "マーニャ", "ルイーダ",
                                     "ビアンカ", "ルル",   "アリーナ", "ピサコ"};
    const int levels[kPartySize] = {1, 3, 5, 5, 8, 10, 13, 15, 18};
    const int sprites[kPartySize] = {0, 40, 56, 48, 88, 64, 72, 80, 136};
    for (int r = 0; r < kPartySize; ++r) {
        const CharacterRecord& c = gs.party[r];
        EXPECT_STREQ(c.name, names[r]);
        EXPECT_EQ(c.level, levels[r]);
        EXPECT_EQ(c.spriteBase, sprites[r]);
        EXPECT_EQ(c.hp, c.maxHp);
        EXPECT_EQ(c.joined, 0);
        EXPECT_EQ(c.equipment[kSlotAccessory], -1);
        // Every row except the hero's starts with a weapon equipped.
        EXPECT_EQ(c.equipment[kSlotWeapon] >= 0, r != 0);
    }
    EXPECT_EQ(gs.party[0].x, 80);
    EXPECT_EQ(gs.party[0].y, 56);

    const CharacterRecord& a = gs.party[7];
    EXPECT_EQ(a.equipment[kSlotBody], FindItemByName("ピンクのレオタード"));
    EXPECT_EQ(a.equipment[kSlotWeapon], FindItemByName("鉄の爪"));
    // Current attack, defence and agility are the base values plus the bonuses of the equipped
    // items.
    EXPECT_EQ(a.attack, a.baseAttack + 40);
    EXPECT_EQ(a.defence, a.baseDefence + 30 + 25 + 5);
    EXPECT_EQ(a.agility, a.baseAgility + 5);
    EXPECT_EQ(a.poisoned, 0);
    EXPECT_EQ(gs.party[8].equipment[kSlotHead], FindItemByName("龍の兜"));
    EXPECT_EQ(gs.party[8].spellCount, 17);

    EXPECT_EQ(gs.ship.available, 0);
    EXPECT_EQ(gs.ship.x, 208);
    EXPECT_EQ(gs.ship.y, 264);
    EXPECT_EQ(gs.ship.spriteBase, 120);
    EXPECT_EQ(gs.airship.available, 0);
    EXPECT_EQ(gs.airship.x, 240);
    EXPECT_EQ(gs.airship.y, 232);
    EXPECT_EQ(gs.airship.spriteBase, 128);
}

TEST(SetName, KeepsWholeCharactersUpToEightShiftJisBytes) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Full-width characters take two Shift_JIS bytes, so four fit in eight. Half-width ones take
    // one, so eight fit. "ABC" plus two kana is 7 bytes, and a third kana would make 9, so it is
    // dropped whole.
    const Case cases[] = {
        {"****", "****"},           {"あいうえお", "あいうえ"},
        {"ABCDEFGHIJ", "ABCDEFGH"}, {"ABCあいう", "ABCあい"},
        {"ｱｲｳｴｵｶｷｸｹ", "ｱｲｳｴｵｶｷｸ"}, {"", ""},
    };
    for (const Case& c : cases) {
        InitGameState();
        // The name buffer is filled with 'x' and left unterminated, so EXPECT_STREQ passes only if
        // SetName writes its own terminator.
        std::memset(gs.party[3].name, 'x', kNameBytes);
        SetName(3, c.in);
        EXPECT_STREQ(gs.party[3].name, c.out) << c.in;
        EXPECT_LE(SjisLength(gs.party[3].name), 8);
    }
}
