// The battle's arithmetic as tables, and its rules played frame by frame on
// the store: the test presses the keys a player would, reacting to what
// the battle shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <functional>
#include <string>

#include "shell/dispatch.h"
#include "core/game_state.h"
#include "core/input.h"
#include "front/new_game.h"
#include "core/rng.h"
#include "battle/battle.h"
#include "battle/battle_steps.h"
#include "battle/formulas.h"
#include "data/enemies.h"
#include "data/items.h"
#include "data/roster.h"
#include "data/spells.h"
#include "platform/platform.h"
#include "support/headless.h"
#include "world/transition.h"

TEST(BattleFormulas, BlowsSpellsAndDefence) {
    struct Blow {
        int attack, defence, random, damage;
    };
    const Blow blows[] = {
        {10, 100, 0, 1},     // never below 1
        {9, 0, 32767, 4},    // attack / 10 = 0: no random part
        {50, 40, 0, 15},     // (0 + 50) / 2 - 10
        {50, 40, 4, 17},     // the top of the range
        {100, 40, 9, 44},    // a critical blow of 50 doubles before the defence
        {200, 500, 19, 1},   // metal slime: every blow of 200 or less is 1
        {55, 35, 5, 19},     // (5 % 5 + 55) / 2 - 35 / 4
    };
    for (const Blow& b : blows)
        EXPECT_EQ(BlowDamageWith(b.attack, b.defence, b.random), b.damage) << b.attack << " " << b.defence;

    struct Spell {
        int power, random, damage;
    };
    const Spell spells[] = {{10, 9, 10}, {12, 11, 13}, {60, 59, 65}, {30, 60, 30}, {0, 5, 1}};
    for (const Spell& s : spells) EXPECT_EQ(SpellDamageWith(s.power, s.random), s.damage) << s.power;

    const int defended[][2] = {{1, 1}, {2, 2}, {3, 2}, {10, 6}, {65, 33}};
    for (const auto& d : defended) EXPECT_EQ(DefendedDamage(d[0]), d[1]) << d[0];
}

TEST(BattleFormulas, FloatMultipliersTruncate) {
    struct Case {
        int value;
        float scale, factor;
        int result;
    };
    const Case cases[] = {
        {100, 1.4f, 1.0f, 140},  // in float; a double product would give 139
        {100, 1.4f, 0.5f, 70},   {33, 0.25f, 1.0f, 8},  {7, 1.0f, 1.5f, 10},
        {50, 1.0f, 2.0f, 100},   {81, 2.0f, 0.5f, 81},  {999, 2.0f, 1.0f, 1998},
    };
    for (const Case& c : cases) EXPECT_EQ(Scaled(c.value, c.scale, c.factor), c.result) << c.value << " " << c.scale;

    // The slime's 81 x 71 picture at 2.0 stands centred, its foot on line 330.
    PicturePlace slime = PlacePicture(81, 71, 2.0f);
    EXPECT_EQ(slime.x, 239);
    EXPECT_EQ(slime.y, 188);
    EXPECT_EQ(slime.width, 162);
    EXPECT_EQ(slime.height, 142);
    PicturePlace tall = PlacePicture(100, 200, 2.0f);
    EXPECT_EQ(tall.y, 0);  // never above the top of the screen
    EXPECT_EQ(tall.x, 220);
}

namespace {

// A battle on the store, from set-up on, without the lead-in.
struct Rig {
    explicit Rig(const char* enemy, int companion = -1) {
        FreshHeadlessStore();
        SetStartupColours();
        ResetNewGame();
        std::snprintf(gs.party[0].name, kNameBytes, "%s", "アレル");
        gs.party[0].hp = gs.party[0].maxHp = 999;
        if (companion > 0) {
            gs.partyMode = 2;
            gs.companionRow = companion;
            gs.party[companion].joined = 1;
        }
        ResetRandForTests();
        gs.sound.resumeMusic = -1;
        gs.battleEnemyIndex = enemy ? FindEnemyByName(enemy) : -1;
        gs.battleStep = BattleStep::SetUp;
        Frame();
        gs.battle.odds.enemyFlee = 0;  // these fights must not end by a running enemy
    }
    static void Frame(bool decide = false, int down = 0) {
        gs.buttonPressed[kDecideButton] = decide ? 1 : 0;
        gs.dirY = static_cast<uint8_t>(down ? 2 : 0);
        DispatchFrame();
        ClearInput();
    }
    // Frames until the condition holds, pressing decide on each when asked.
    static bool Until(const std::function<bool()>& done, bool decide, int limit = 5000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame(decide);
        }
        return done();
    }
    // Waits for the member's command window and takes a row of it.
    static void Command(int member, int row) {
        const int step = member == 0 ? 16 : 21;
        ASSERT_TRUE(
            Until([&] { return gs.battleStep == step && gs.battle.menuStep == BattleMenuStep::Commands; }, true));
        for (int i = 0; i < row; ++i) Frame(false, 1);
        Frame(true);
    }
    // Takes an entry of the spell or item list just opened.
    static void Entry(int row) {
        Frame();  // the list places its cursor
        for (int i = 0; i < row; ++i) Frame(false, 1);
        Frame(true);
    }
};

constexpr int kFight = 0, kDefend = 2, kSpell = 3, kItem = 4;

}  // namespace

TEST(BattleRounds, TurnOrderByTheExchangeOfSpeeds) {
    struct Case {
        const char* enemy;
        int hero, companion, enemyAgility;
        int order[5];
    };
    const Case cases[] = {
        {"スライム", 7, 7, 7, {95, 105, 115, 0, 0}},
        {"スライム", 5, 5, 7, {115, 105, 95, 0, 0}},  // not a stable sort
        {"スライム", 5, 8, 6, {105, 115, 95, 0, 0}},
        {"悪魔将軍", 9, 8, 5, {95, 105, 115, 115, 115}},  // all its actions together
        {"悪魔将軍", 2, 3, 5, {115, 115, 115, 105, 95}},
    };
    for (const Case& c : cases) {
        Rig rig(c.enemy, 2);
        gs.party[0].agility = c.hero;
        gs.party[2].agility = c.companion;
        gs.battle.enemy.agility = c.enemyAgility;
        Rig::Frame(true);  // "…が現れた！"
        Rig::Frame();      // the round starts
        for (int i = 0; i < 5; ++i) EXPECT_EQ(gs.battle.turnOrder[i], c.order[i]) << c.enemy << " " << c.hero << i;
    }
}

TEST(BattleStatus, PoisonedHeroLosesTwoAtTheStartOfEachTurn) {
    Rig rig("グリーンスライム");
    gs.battle.enemy.hp = 999;  // the fight lasts until the poison comes
    ASSERT_TRUE(Rig::Until([] { return gs.party[0].poisoned == 1; }, true));
    EXPECT_EQ(gs.battle.enemyStep, EnemyStep::Poisoned);  // "…は毒に犯されてしまった！"
    ASSERT_TRUE(Rig::Until([] { return gs.battle.poisonNotice[0] == 10; }, true));
    const int before = gs.party[0].hp;
    ASSERT_TRUE(Rig::Until([] { return gs.battle.poisonNotice[0] == 20; }, false, 10));
    EXPECT_EQ(gs.party[0].hp, before - 2);
    EXPECT_EQ(gs.transitionState, TransitionStep::MemberHitFlash);  // the red flash, begun with the poison sound
    EXPECT_EQ(gs.hitIsPoison, 1);
    // The poison outlives the battle; its other statuses do not.
    gs.battle.enemy.hp = 1;
    gs.party[0].status[6] = 1;
    ASSERT_TRUE(Rig::Until([] { return gs.battleStep == 0; }, true));
    EXPECT_EQ(gs.party[0].poisoned, 1);
    EXPECT_EQ(gs.party[0].status[6], 0);
    EXPECT_EQ(gs.FrameWait, 16);
}

TEST(BattleStatus, SleepCostsTheTurnsUntilTheHeroWakes) {
    Rig rig("一角獣");
    ASSERT_TRUE(Rig::Until([] { return gs.party[0].status[1] == 1; }, true));
    // Every turn of the hero is a notice until the roll wakes him; waking
    // costs that turn too.
    ASSERT_TRUE(Rig::Until([] { return gs.battle.statusNotice[0] == 40; }, true));
    EXPECT_EQ(gs.party[0].status[1], 0);
    const int enemyHp = gs.battle.enemy.hp;
    Rig::Frame(true);  // "…は目を覚ました！"
    EXPECT_NE(gs.battleStep, BattleStep::HeroActs);
    EXPECT_EQ(gs.battle.enemy.hp, enemyHp);
}

TEST(BattleStatus, SealedEnemySpendsItsMpUntilTheSealWearsOff) {
    Rig rig("魔法使い");
    gs.battle.enemy.sealed = 1;
    // Defend every round so the fight outlasts the seal.
    bool sawSealedCast = false;
    for (int round = 0; round < 40 && gs.battle.enemy.sealed == 1; ++round) {
        Rig::Command(0, kDefend);
        Rig::Until([&] {
            if (gs.battle.enemyStep == EnemyStep::SpellSealed) sawSealedCast = true;
            return gs.battleStep == BattleStep::HeroCommand || gs.battle.enemy.sealed == 0;
        }, true);
    }
    EXPECT_TRUE(sawSealedCast);  // "しかし…は魔法を封じられている！"
    EXPECT_LT(gs.battle.enemy.mp, 20);
    EXPECT_EQ(gs.battle.enemyStatusStep, StatusNotice::SealOver);  // "…はマッホトンの効果が切れた！"
}

TEST(BattleSpells, LightningByTheEnemysResistance) {
    struct Case {
        const char* enemy;
        int low, high;  // the damage range
    };
    // "マーニャ" (level 5) knows "ギーラ" first: power 10-12, 10-13 before resistance.
    for (const Case c : {Case{"骸骨", 20, 26}, Case{"メタルスライム", 0, 0}}) {
        Rig rig(c.enemy, 3);
        const int hp = gs.battle.enemy.hp, mp = gs.party[3].mp;
        Rig::Frame(true);
        Rig::Command(0, kDefend);
        Rig::Command(1, kSpell - 1);  // her window has no "逃げる"
        Rig::Entry(0);
        ASSERT_EQ(gs.battle.spellStep[1], ChoiceListStep::Chosen);
        bool blinked = false;
        ASSERT_TRUE(Rig::Until(
            [&] {
                if (gs.transitionState == TransitionStep::EnemyHit ||
                    gs.transitionState == TransitionStep::EnemyHitShake)
                    blinked = true;
                return gs.battle.spellStep[1] == SpellStep::Result;
            },
            true));
        Rig::Until([] { return gs.transitionState == 0; }, false, 10);
        EXPECT_EQ(gs.party[3].mp, mp - 3) << c.enemy;
        EXPECT_GE(gs.battle.lastDamageToEnemy, c.low) << c.enemy;
        EXPECT_LE(gs.battle.lastDamageToEnemy, c.high) << c.enemy;
        EXPECT_EQ(gs.battle.enemy.hp, hp - gs.battle.lastDamageToEnemy);
        EXPECT_EQ(blinked, c.high > 0) << c.enemy;
    }
}

TEST(BattleItems, TheCompanionCannotTakeTheHerbTheHeroTakes) {
    Rig rig("スライム", 2);
    AddItem(FindItemByName("薬草"));
    Rig::Frame(true);
    Rig::Command(0, kItem);
    Rig::Entry(0);  // the one herb, then the ally pick
    Rig::Frame();
    Rig::Frame(true);  // on the hero
    ASSERT_EQ(gs.battle.itemStep[0], ChoiceListStep::Chosen);
    Rig::Command(1, kItem - 1);  // her window has no "逃げる"
    Rig::Entry(0);
    EXPECT_EQ(gs.battle.itemStep[1], ItemStep::NoneLeft);  // "道具数が足りません！"
}

TEST(BattleItems, AHealReportsWhatItRestoredNotItsStrength) {
    struct Case {
        bool spell;  // "ホホイミ" (25), else "薬草" (30)
        int below;   // HP short of the maximum
    };
    for (const Case c : {Case{false, 3}, Case{true, 2}, Case{false, 40}}) {
        SCOPED_TRACE(std::to_string(c.spell) + " " + std::to_string(c.below));
        Rig rig("スライム");
        CharacterRecord& hero = gs.party[0];
        hero.hp = hero.maxHp - c.below;
        if (c.spell) {
            hero.spells[0] = FindSpellByName("ホホイミ");
            hero.spellCount = 1;
            hero.mp = hero.maxMp = 10;
        } else {
            AddItem(FindItemByName("薬草"));
        }
        Rig::Frame(true);
        Rig::Command(0, c.spell ? kSpell : kItem);
        Rig::Entry(0);
        int& step = c.spell ? gs.battle.spellStep[0] : gs.battle.itemStep[0];
        ASSERT_TRUE(Rig::Until([&] { return step == 30; }, true));
        const int want = std::min(c.below, c.spell ? 25 : 30);
        EXPECT_EQ(hero.hp, hero.maxHp - c.below + want);
        BattleLines lines{};
        if (c.spell)
            CastLines(0, lines);
        else
            UseItemLines(0, lines);
        char expected[kLineBytes];
        std::snprintf(expected, sizeof expected, "アレルはＨＰが%dポイント回復した！", want);
        ASSERT_EQ(lines.count, 1);
        EXPECT_STREQ(lines.text[0], expected);
    }
}

TEST(BattleSetUp, EnemiesByPlaceAndTheMends) {
    // A tower floor draws from the encounter group of its map.
    {
        Rig rig(nullptr);
        gs.mapNumber = 41;  // "魔法の鍵の塔３Ｆ", group 3
        ResetRandForTests();
        const int expected = DungeonEncounterTable[3][Rand() % kEncounterWidth];
        ResetRandForTests();
        gs.battleEnemyIndex = -1;
        gs.battleStep = BattleStep::SetUp;
        Rig::Frame();
        EXPECT_EQ(gs.battleEnemyIndex, expected);
        EXPECT_EQ(gs.FrameWait, 96);
        EXPECT_EQ(gs.battleStep, BattleStep::Appeared);
    }
    // An enemy row past the table's end is read as the slime.
    {
        Rig rig(nullptr);
        gs.battleEnemyIndex = 80;
        gs.battleStep = BattleStep::SetUp;
        Rig::Frame();
        EXPECT_EQ(gs.battleEnemyIndex, FindEnemyByName("スライム"));
        EXPECT_STREQ(gs.battle.enemy.name, "スライム");
    }
    // A world map without its region layer draws from the row of slimes.
    {
        InitGameState();
        ResetNewGame();
        gs.mapNumber = 0;
        gs.map.layerCount = 2;
        gs.map.width = gs.map.height = 40;
        gs.battleEnemyIndex = -1;
        gs.battleStep = BattleStep::SetUp;
        Rig::Frame();
        EXPECT_STREQ(gs.battle.enemy.name, "スライム");
    }
    // Two members in the mode but no companion row: the hero fights alone.
    {
        Rig rig("スライム");
        gs.partyMode = 2;
        gs.companionRow = -1;
        Rig::Frame(true);
        Rig::Command(0, kFight);
        Rig::Frame();
        EXPECT_EQ(gs.battleStep, BattleStep::Actions);
        EXPECT_EQ(gs.battle.turnCount, 2);
    }
    // A hero alone who begins the battle fallen loses it at the first blow
    // instead of being struck for ever.
    {
        Rig rig("スライム");
        gs.party[0].hp = 0;
        EXPECT_TRUE(Rig::Until([] { return gs.battleStep == BattleStep::LostWait; }, true, 200));
    }
}
