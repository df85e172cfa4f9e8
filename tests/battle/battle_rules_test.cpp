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
#include "data/growth.h"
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

namespace {

// Puts the generator where its next draw, taken mod 100, is r.
void NextDrawIs(int r) {
    ResetRandForTests();
    int skip = 0;
    while (Rand() % 100 != r) ++skip;
    ResetRandForTests();
    for (int i = 0; i < skip; ++i) Rand();
}

}  // namespace

TEST(BattleEscape, TheChanceGrowsByTenWithEachFailedTry) {
    struct Case {
        const char* enemy;
        int failedTries, surprise, draw;
        bool away;
    };
    // A draw r succeeds when r <= the chance (50 succeeds 51 times in 100).
    const Case cases[] = {
        {"スライム", 0, 0, 50, true},       {"スライム", 0, 0, 51, false},
        {"スライム", 1, 0, 60, true},       {"スライム", 1, 0, 61, false},
        {"スライム", 3, 0, 80, true},       {"スライム", 3, 0, 81, false},
        {"スライム", 5, 0, 99, true},  // 100: no draw can fail
        {"メタルスライム", 0, 0, 80, true}, {"メタルスライム", 0, 0, 81, false},
        {"メタルスライム", 1, 0, 90, true}, {"メタルスライム", 1, 0, 91, false},
        {"大盗賊カンダタ", 0, 0, 0, false},  // a boss: no escape however often tried
        {"大盗賊カンダタ", 9, 0, 0, false}, {"裏切りのルイーダ", 2, 0, 0, false},
        {"大盗賊カンダタ", 0, 1, 99, true},  // an enemy that has not noticed the party
        {"スライム", 0, 255, 51, false},     // later rounds draw as the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enemy) + " tries " + std::to_string(c.failedTries) + " draw " +
                     std::to_string(c.draw));
        Rig rig(c.enemy);
        gs.battle.escapeAttempts = c.failedTries;
        gs.battle.surprise = static_cast<uint8_t>(c.surprise);
        gs.battleStep = BattleStep::Escape;
        NextDrawIs(c.draw);
        Rig::Frame(true);
        EXPECT_EQ(gs.battleStep, c.away ? BattleStep::End : BattleStep::EscapeFailed);
        EXPECT_EQ(gs.battle.escapeAttempts, c.failedTries + 1);
        if (!c.away) {
            EXPECT_EQ(gs.battle.surprise, 2);  // the party's actions of this round are lost
        }
    }
}

TEST(BattleSetUp, OddsByTheEnemysName) {
    struct Case {
        const char* enemy;
        BattleOdds odds;
    };
    constexpr BattleOdds kDefault{10, 50, 50, 50, 80, 50, 50, 10, 10, 5, 70, 30};
    constexpr BattleOdds kBoss{0, 50, 0, 50, 80, 50, 50, 10, 10, 0, 70, 30};
    constexpr BattleOdds kMage{10, 50, 50, 50, 80, 10, 50, 10, 10, 5, 70, 30};
    constexpr BattleOdds kMetal{10, 50, 80, 50, 80, 50, 50, 10, 10, 5, 70, 30};
    const Case cases[] = {
        {"スライム", kDefault},
        {"踊る大根", kDefault},
        {"魔法使い", kMage},
        {"魔導師", kMage},
        {"大魔道", kMage},
        {"メタルスライム", kMetal},
        {"ビッグメタルスライム", kMetal},
        {"裏切りのルイーダ", {100, 0, 0, 50, 80, 50, 50, 10, 10, 0, 70, 30}},
        {"女戦士マリサ", kBoss},
        {"カンダタ子分", kBoss},
        {"占い師ミネア", kBoss},
        {"踊り子マーニャ", kBoss},
        {"大富豪ルドマン", kBoss},
        {"大盗賊カンダタ", kBoss},
        {"人妻ビアンカ", kBoss},
        {"アイスゴーレム", kBoss},
        {"女賢者ルル", kBoss},
        {"アリーナ姫", kBoss},
        {"バハムート", kBoss},
        {"偽の王", kBoss},
        {"デスピサコ", kBoss},
        {"スーパーデスピサコ", kBoss},
        {"悪魔将軍", kBoss},
    };
    for (const Case& c : cases) {
        ASSERT_GE(FindEnemyByName(c.enemy), 0) << c.enemy;
        Rig rig(c.enemy);
        gs.battleStep = BattleStep::SetUp;  // again: the rig quiets the enemy's running
        Rig::Frame();
        const BattleOdds& o = gs.battle.odds;
        const int got[] = {o.surpriseChance,  o.unawareChance,      o.escapeBase,     o.partyStatusKeep,
                           o.enemyStatusKeep, o.enemyPrefersAttack, o.enemySpellHits, o.partyCritical,
                           o.enemyCritical,   o.enemyFlee,          o.dropChance,     o.poisonOnHit};
        const BattleOdds& w = c.odds;
        const int want[] = {w.surpriseChance,  w.unawareChance,      w.escapeBase,     w.partyStatusKeep,
                            w.enemyStatusKeep, w.enemyPrefersAttack, w.enemySpellHits, w.partyCritical,
                            w.enemyCritical,   w.enemyFlee,          w.dropChance,     w.poisonOnHit};
        for (int i = 0; i < 12; ++i) EXPECT_EQ(got[i], want[i]) << c.enemy << " odds field " << i;
    }
}

TEST(BattleRounds, SurpriseOnlyInTheFirstRound) {
    struct Case {
        const char* enemy;
        int surpriseChance, unawareChance;  // -1: the enemy's own
        int firstStep, surprise;
    };
    const Case cases[] = {
        {"スライム", 0, 50, BattleStep::HeroCommand, 0},
        {"スライム", 100, 100, BattleStep::EnemyUnaware, 1},    // "しかし…はこちらに気付いていない！"
        {"スライム", 100, 0, BattleStep::Ambushed, 2},          // "…は突然襲ってきた！"
        {"裏切りのルイーダ", -1, -1, BattleStep::Ambushed, 2},  // every battle with her
        {"大盗賊カンダタ", -1, -1, BattleStep::HeroCommand, 0},  // a boss never surprises
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enemy) + " " + std::to_string(c.surpriseChance));
        Rig rig(c.enemy);
        if (c.surpriseChance >= 0) gs.battle.odds.surpriseChance = c.surpriseChance;
        if (c.unawareChance >= 0) gs.battle.odds.unawareChance = c.unawareChance;
        gs.battle.enemy.hp = 9999;
        Rig::Frame(true);  // "…が現れた！"
        Rig::Frame();      // the round starts
        Rig::Frame();      // the hero's command window opens unless surprised
        EXPECT_EQ(gs.battleStep, c.firstStep);
        EXPECT_EQ(gs.battle.surprise, c.surprise);
        if (c.surprise == 2) {
            // The hero's first round passes without his action; the second
            // round asks him, and no surprise comes again.
            const int enemyHp = gs.battle.enemy.hp;
            gs.battle.attackStep[0] = AttackStep::Swing;
            ASSERT_TRUE(Rig::Until([] { return gs.battleStep == BattleStep::HeroCommand; }, true));
            EXPECT_EQ(gs.battle.enemy.hp, enemyHp);
            EXPECT_EQ(gs.battle.surprise, 255);
        }
    }
}

TEST(BattleBlows, CriticalBlowsAndDefendingByTheTable) {
    struct Case {
        const char* what;
        int partyCritical, enemyCritical;
        float attackScale;
        bool defend;
        int partyLow, partyHigh;  // the hero's blow on the enemy
        int enemyLow, enemyHigh;  // the enemy's blow on the hero
    };
    // Attack 50 against defence 40 on both sides: (r + A) / 2 - 10.
    const Case cases[] = {
        {"plain blows", 0, 0, 1.0f, false, 15, 17, 15, 17},
        {"critical: the hero doubles, the enemy x1.5", 100, 100, 1.0f, false, 40, 44, 27, 30},
        {"critical under バイキルン", 100, 0, 2.0f, false, 90, 99, 15, 17},
        {"defending halves the blow plus one", 0, 0, 1.0f, true, 0, 0, 8, 9},
        {"defending a critical blow", 0, 100, 1.0f, true, 0, 0, 14, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig("スライム");
        CharacterRecord& hero = gs.party[0];
        hero.attack = 50;
        hero.defence = 40;
        hero.agility = 1;  // the enemy strikes first
        BattleState& b = gs.battle;
        b.enemy.attack = 50;
        b.enemy.defence = 40;
        b.enemy.agility = 200;
        b.enemy.hp = 9999;
        b.odds.surpriseChance = 0;
        b.odds.partyCritical = c.partyCritical;
        b.odds.enemyCritical = c.enemyCritical;
        b.attackScale[0] = c.attackScale;
        Rig::Frame(true);
        b.hitRate[0] = b.enemyHitRate = 100;
        Rig::Command(0, c.defend ? kDefend : kFight);
        int dealt = 0, taken = 0;
        ASSERT_TRUE(Rig::Until(
            [&] {
                if (b.enemyStep == EnemyStep::Damaged) taken = b.lastDamageToParty;
                if (b.attackStep[0] == AttackStep::Damage) dealt = b.lastDamageToEnemy;
                return gs.battleStep == BattleStep::HeroCommand;
            },
            true));
        EXPECT_GE(taken, c.enemyLow);
        EXPECT_LE(taken, c.enemyHigh);
        EXPECT_EQ(hero.hp, 999 - taken);
        EXPECT_GE(dealt, c.partyLow);
        EXPECT_LE(dealt, c.partyHigh);
        EXPECT_EQ(b.enemy.hp, 9999 - dealt);
    }
}

TEST(BattleRewards, ExperienceGoesToTheStandingAndGoldIsCapped) {
    struct Case {
        const char* what;
        bool companion;
        int heroHp, companionHp, cycles, experience, gold, purse;
        int heroGain, companionGain, shown, purseAfter, goldShown;
    };
    const Case cases[] = {
        {"alone", false, 10, 0, 0, 5, 3, 0, 5, 0, 5, 3, 3},
        {"two standing share, the odd one lost", true, 10, 10, 0, 5, 3, 0, 2, 2, 2, 3, 3},
        {"two standing after a cycle", true, 10, 10, 1, 3, 3, 0, 2, 2, 2, 6, 6},
        {"the companion fallen: all to the hero", true, 10, 0, 0, 5, 3, 0, 5, 0, 5, 3, 3},
        {"the hero fallen: all to the companion", true, 0, 10, 0, 5, 3, 0, 0, 5, 5, 3, 3},
        {"after 99 cycles", false, 10, 0, 99, 5, 3, 0, 500, 0, 500, 300, 300},
        {"the purse holds 99999; the message says the whole", false, 10, 0, 0, 5, 50, 99990, 5, 0, 5, 99999, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig("スライム", c.companion ? 2 : -1);
        gs.party[0].hp = c.heroHp;
        gs.party[2].hp = c.companionHp;
        gs.party[2].maxHp = 10;
        gs.clearCount = c.cycles;
        gs.Gold = c.purse;
        gs.battle.enemy.experience = c.experience;
        gs.battle.enemy.gold = c.gold;
        const int heroExp = gs.party[0].exp, companionExp = gs.party[2].exp;
        gs.battleStep = BattleStep::Won;
        Rig::Frame(true);
        EXPECT_EQ(gs.battleStep, BattleStep::Rewards);
        EXPECT_EQ(gs.party[0].exp - heroExp, c.heroGain);
        EXPECT_EQ(gs.party[2].exp - companionExp, c.companionGain);
        EXPECT_EQ(gs.battle.experienceShown, c.shown);
        EXPECT_EQ(gs.Gold, c.purseAfter);
        EXPECT_EQ(gs.battle.goldShown, c.goldShown);
    }
}

TEST(BattleRewards, TheFallenMemberRule) {
    struct Case {
        const char* what;
        bool companion;
        int heroHp, companionHp, heroDown;
        int step;  // the battle step after the rule
        bool heroCleared, companionCleared;
    };
    const int kBefore = BattleStep::EnemyActs;
    const Case cases[] = {
        {"the hero alone falls", false, 0, 0, 0, BattleStep::Lost, true, false},
        {"the hero alone stands", false, 5, 0, 0, kBefore, false, false},
        {"both fall", true, 0, 0, 0, BattleStep::Lost, true, true},
        {"the hero falls, she stands", true, 0, 5, 0, BattleStep::HeroFallen, true, false},
        {"she falls, the hero stands", true, 5, 0, 0, BattleStep::CompanionFallen, false, true},
        {"the hero fell before: no second notice", true, 0, 5, 1, kBefore, false, false},
        {"both stand", true, 5, 5, 0, kBefore, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig("スライム", c.companion ? 2 : -1);
        BattleState& b = gs.battle;
        for (int row : {0, 2}) {
            gs.party[row].poisoned = 1;
            gs.party[row].status[kAsleep] = 1;
        }
        gs.party[0].hp = c.heroHp;
        gs.party[2].hp = c.companionHp;
        b.downFlag[0] = static_cast<uint8_t>(c.heroDown);
        b.attackScale[0] = b.attackScale[1] = 2.0f;
        gs.battleStep = kBefore;
        FallenMemberRule();
        EXPECT_EQ(gs.battleStep, c.step);
        // A member who falls loses everything of the battle, poison included.
        EXPECT_EQ(gs.party[0].poisoned, c.heroCleared ? 0 : 1);
        EXPECT_EQ(gs.party[0].status[kAsleep], c.heroCleared ? 0 : 1);
        EXPECT_EQ(b.attackScale[0], c.heroCleared ? 1.0f : 2.0f);
        EXPECT_EQ(gs.party[2].poisoned, c.companionCleared ? 0 : 1);
        EXPECT_EQ(b.downFlag[0], c.heroCleared ? 1 : c.heroDown);
        EXPECT_EQ(b.downFlag[1], c.companionCleared ? 1 : 0);
    }
}

TEST(BattleRounds, WhoMayActAtTheirTurn) {
    struct Case {
        const char* what;
        int downFlag, hasCommand, hp, asleep, surprise;
        bool acts;
    };
    const Case cases[] = {
        {"standing", 0, 0, 10, 0, 0, true},
        {"fell in an earlier round, revived since", 1, 0, 10, 0, 255, true},
        {"revived this round", 2, 0, 10, 0, 0, false},
        {"gave no command", 0, -1, 10, 0, 0, false},
        {"fallen", 0, 0, 0, 0, 0, false},
        {"asleep", 0, 0, 10, 1, 0, false},
        {"the enemy struck first", 0, 0, 10, 0, 2, false},
        {"the enemy has not noticed", 0, 0, 10, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig("スライム");
        BattleState& b = gs.battle;
        b.turnOrder[0] = BattleStep::HeroTurn;
        b.turnOrder[1] = BattleStep::EnemyTurn;
        b.turnCount = 2;
        b.turnIndex = 0;
        b.downFlag[0] = static_cast<uint8_t>(c.downFlag);
        b.hasCommand[0] = c.hasCommand;
        b.surprise = static_cast<uint8_t>(c.surprise);
        gs.party[0].hp = c.hp;
        gs.party[0].status[kAsleep] = static_cast<uint8_t>(c.asleep);
        b.attackStep[0] = AttackStep::Swing;
        gs.battleStep = BattleStep::HeroActs;
        Rig::Frame();
        // Acting, the blow's first message waits; passing, the enemy's turn comes.
        EXPECT_EQ(gs.battleStep, c.acts ? BattleStep::HeroActs : BattleStep::EnemyTurn);
    }
}

TEST(BattleEnemy, TargetAndDecisionByTheDraw) {
    // The target: a draw of 50 or less aims at the hero (51 in 100), a
    // higher one at the companion; a fallen member is never aimed at.
    struct Target {
        bool companion;
        int heroHp, companionHp, draw, side;
    };
    const Target targets[] = {
        {true, 10, 10, 50, 0}, {true, 10, 10, 51, 1}, {true, 0, 10, 50, 1},
        {true, 10, 0, 51, 0},  {false, 10, 0, 99, 0},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(std::to_string(t.heroHp) + " " + std::to_string(t.companionHp) + " " + std::to_string(t.draw));
        Rig rig("スライム", t.companion ? 2 : -1);
        gs.party[0].hp = t.heroHp;
        gs.party[2].hp = t.companionHp;
        gs.battle.enemyStep = EnemyStep::Damage;
        gs.battleStep = BattleStep::EnemyActs;
        NextDrawIs(t.draw);
        Rig::Frame();
        EXPECT_EQ(gs.battle.enemyStep, EnemyStep::Damaged);
        EXPECT_EQ(gs.battle.enemyTargetSide, t.side);
        EXPECT_EQ(gs.battle.enemyTarget, t.side == 0 ? 0 : 2);
    }

    // The decision: a blow, one of its spells while its MP lasts, or running
    // away instead (with the MP of a chosen spell already spent).
    struct Decision {
        const char* enemy;
        int prefersAttack, flee, mp;
        int step;
        bool spends;
    };
    const Decision decisions[] = {
        {"スライム", 0, 0, 99, EnemyStep::Swing, false},
        {"魔法使い", 0, 0, 99, EnemyStep::Casts, true},
        {"魔法使い", 0, 0, 0, EnemyStep::Swing, false},  // no MP for the spell it drew
        {"魔法使い", 100, 0, 99, EnemyStep::Swing, false},
        {"魔法使い", 0, 100, 99, EnemyStep::Flees, true},
        {"裏切りのルイーダ", 0, 0, 99, EnemyStep::Swing, false},  // knows no spell at all
    };
    for (const Decision& d : decisions) {
        SCOPED_TRACE(std::string(d.enemy) + " " + std::to_string(d.prefersAttack) + " " + std::to_string(d.flee) +
                     " " + std::to_string(d.mp));
        Rig rig(d.enemy);
        BattleState& b = gs.battle;
        b.odds.enemyPrefersAttack = d.prefersAttack;
        b.odds.enemyFlee = d.flee;
        b.enemy.mp = d.mp;
        b.enemyStep = EnemyStep::Decide;
        gs.battleStep = BattleStep::EnemyActs;
        Rig::Frame();
        EXPECT_EQ(b.enemyStep, d.step);
        if (d.spends) {
            ASSERT_GE(b.enemySpell, 0);
            EXPECT_EQ(b.enemy.mp, d.mp - SpellTable[b.enemySpell].cost);
        } else {
            EXPECT_EQ(b.enemy.mp, d.mp);
        }
    }
}

TEST(BattleBlows, BlowsPerRoundByTheWeapon) {
    struct Case {
        const char* weapon;  // nullptr: bare hands
        int enemyHp, blows;
    };
    const Case cases[] = {
        {nullptr, 9999, 1},  // without a weapon still one blow
        {"銅の剣", 9999, 1},
        {"隼の剣", 9999, 2},
        {"隼の爪", 9999, 2},
        {"阿修羅の剣", 9999, 4},
        {"隼の剣", 1, 1},  // the second blow is skipped when the first fells the enemy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weapon ? c.weapon : "none") + " " + std::to_string(c.enemyHp));
        Rig rig("スライム");
        CharacterRecord& hero = gs.party[0];
        hero.equipment[kSlotWeapon] = c.weapon ? FindItemByName(c.weapon) : -1;
        ASSERT_TRUE(!c.weapon || hero.equipment[kSlotWeapon] >= 0);
        hero.attack = 30;
        BattleState& b = gs.battle;
        b.enemy.hp = c.enemyHp;
        b.enemy.agility = 0;  // the hero strikes first
        b.odds.surpriseChance = 0;
        b.odds.partyCritical = 0;
        b.hitRate[0] = 100;
        Rig::Frame(true);
        Rig::Command(0, kFight);
        int blows = 0, last = 0;
        ASSERT_TRUE(Rig::Until(
            [&] {
                if (b.attackStep[0] == AttackStep::Damage && last != AttackStep::Damage) ++blows;
                last = b.attackStep[0];
                return gs.battleStep == BattleStep::HeroCommand || gs.battleStep == BattleStep::Idle;
            },
            true));
        EXPECT_EQ(blows, c.blows);
    }
}

TEST(BattleRewards, TheDroppedItem) {
    struct Case {
        const char* enemy;
        int dropChance, herbsHeld;
        int first, second;  // the steps after the rewards' message and after the next confirm
    };
    const Case cases[] = {
        {"スライム", 100, 0, BattleStep::DropFound, BattleStep::DropTaken},
        {"スライム", 100, 9, BattleStep::DropFound, BattleStep::DropNoRoom},  // the stack is full: lost
        {"スライム", 0, 0, BattleStep::HeroLevelUp, BattleStep::HeroLevelUp},
        {"踊る大根", 100, 0, BattleStep::HeroLevelUp, BattleStep::HeroLevelUp},  // it carries nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enemy) + " " + std::to_string(c.dropChance) + " " + std::to_string(c.herbsHeld));
        Rig rig(c.enemy);
        const int herb = FindItemByName("薬草");
        for (int i = 0; i < c.herbsHeld; ++i) AddItem(herb);
        gs.battle.odds.dropChance = c.dropChance;
        gs.battleStep = BattleStep::Rewards;
        Rig::Frame(true);
        EXPECT_EQ(gs.battleStep, c.first);
        if (c.first != BattleStep::DropFound) continue;
        ASSERT_EQ(gs.battle.enemy.dropItem, herb);  // the slime's herb
        Rig::Frame(true);
        EXPECT_EQ(gs.battleStep, c.second);
        int held = 0;
        for (const InventorySlot& s : gs.Inventory)
            if (s.item == herb) held += s.count;
        EXPECT_EQ(held, c.herbsHeld == 9 ? 9 : c.herbsHeld + 1);
    }
}

TEST(BattleCommands, TheCompanionsWindowByTheHerosCommand) {
    auto cancel = [] {
        gs.buttonPressed[kCancelButton] = 1;
        DispatchFrame();
        ClearInput();
    };
    struct Case {
        const char* what;
        bool heroAsleep;
        int secondRowStep;  // the companion takes her window's second row: "防  御" or "逃げる"
        int afterCancel;
    };
    const Case cases[] = {
        // Her window without "逃げる"; cancel gives the hero his command again.
        {"the hero has a command", false, BattleStep::Actions, BattleStep::HeroPrepare},
        // The whole window, escape included; cancel does nothing.
        {"the hero sleeps", true, BattleStep::Escape, BattleStep::CompanionCommand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool takeRow : {true, false}) {
            Rig rig("スライム", 2);
            gs.party[2].hp = gs.party[2].maxHp = 30;
            gs.party[0].status[kAsleep] = c.heroAsleep ? 1 : 0;
            gs.battle.odds.surpriseChance = 0;
            gs.battle.enemy.agility = 0;
            Rig::Frame(true);
            if (!c.heroAsleep) Rig::Command(0, kFight);
            ASSERT_TRUE(Rig::Until(
                [] {
                    return gs.battleStep == BattleStep::CompanionCommand &&
                           gs.battle.menuStep == BattleMenuStep::Commands;
                },
                false, 10));
            EXPECT_EQ(gs.battle.canGoBack, c.heroAsleep ? 0 : 1);
            if (takeRow) {
                Rig::Frame(false, 1);
                Rig::Frame(true);
                EXPECT_EQ(gs.battleStep, c.secondRowStep);
                EXPECT_EQ(gs.battle.attackStep[1], c.heroAsleep ? AttackStep::Idle : AttackStep::Defend);
            } else {
                cancel();
                EXPECT_EQ(gs.battleStep, c.afterCancel);
            }
        }
    }
}

TEST(BattleRewards, LevelUpsOneAnnouncementEach) {
    struct Case {
        const char* what;
        int heroExp, companionHp;
        bool companionReady;  // she has the experience for one level more
        int heroRises, companionRises;
    };
    const Case cases[] = {
        {"alone, nothing to gain", 0, -1, false, 0, 0},
        {"alone, four levels at once", 150, -1, false, 4, 0},
        {"both rise", 30, 30, true, 2, 1},
        {"a fallen companion never rises", 30, 0, true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig("スライム", c.companionHp >= 0 ? 2 : -1);
        CharacterRecord& hero = gs.party[0];
        CharacterRecord& her = gs.party[2];
        hero.level = 1;
        hero.exp = c.heroExp;
        her.hp = c.companionHp;
        her.maxHp = 30;
        her.exp = c.companionReady ? RequiredExperience(2) : 0;
        const int heroLevel = hero.level, herLevel = her.level;
        gs.battleStep = BattleStep::HeroLevelUp;
        int rises[2] = {0, 0}, gains[2] = {0, 0}, last = 0;
        ASSERT_TRUE(Rig::Until(
            [&] {
                const BattleState& b = gs.battle;
                if (b.levelUpStep != last) {
                    if (b.levelUpStep == LevelUpStep::Raised) ++rises[b.levelUpMember];
                    if (b.levelUpStep == LevelUpStep::Gains) ++gains[b.levelUpMember];
                    last = b.levelUpStep;
                }
                return gs.battleStep == BattleStep::End;
            },
            true, 200));
        EXPECT_EQ(rises[0], c.heroRises);
        EXPECT_EQ(gains[0], c.heroRises);  // every rise shows its own gains
        EXPECT_EQ(rises[1], c.companionRises);
        EXPECT_EQ(hero.level, heroLevel + c.heroRises);
        EXPECT_EQ(her.level, herLevel + c.companionRises);
    }
}
