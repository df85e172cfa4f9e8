// Encounters and battles played through real input in the headless runner,
// from a fresh generator, read back from the state dump.
#include <gtest/gtest.h>

#include <string>

#include "core/rng.h"
#include "battle/battle_steps.h"
#include "data/enemies.h"
#include "front/save_screens.h"
#include "support/scenario.h"
#include "ui/field_messages.h"
#include "world/story_flags.h"

namespace {

// One key press every 30 frames from frame 60, when the battle opened by a
// start script (50 frames of lead-in, one of set-up) shows its first line.
// The gap outlasts every screen effect, so no press is swallowed by one.
struct Keys {
    std::string text;
    int frame = 60;
    Keys& Press(const char* key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            text += std::to_string(frame) + " " + key + "\n" + std::to_string(frame + 1) + "\n";
            frame += 30;
        }
        return *this;
    }
};

// The battles run on the game's own maps.
Json Fight(const std::string& start, const Keys& keys) {
    Scenario s;
    return s.Run("map フィールド\nscroll 152 128\n" + start, keys.text, keys.frame + 10, nullptr,
                 "--data-dir " TAMBERLO_DATA_DIR);
}

int Count(const Json& state, int item) {
    const Json& bag = state["Inventory"];
    for (int i = 0; i < bag.size(); ++i)
        if (*bag[i]["item"] == item) return static_cast<int>(*bag[i]["count"]);
    return 0;
}

// The step after which a battle starts when walking on: the same draws as
// the game, from a fresh generator. -1 when none within the steps.
int EncounterStep(int repel, int steps) {
    ResetRandForTests();
    for (int n = 1; n <= steps; ++n) {
        int rate = n <= 3 ? 2 : n <= 6 ? 3 : n <= 9 ? 4 : 5;
        if (repel == 1) rate = n <= 4 ? 0 : 2;
        if (repel == 2) rate = 0;
        if (rate > 0 && Rand() % 100 <= rate && Rand() % 100 <= 50) return n;
    }
    return -1;
}

}  // namespace

TEST(Encounter, WalkingTheWorldMapMeetsTheEnemyOfTheRegion) {
    Scenario s;
    TestMap world(128, 128, 1, 3);
    for (uint8_t& r : world.regions) r = 3;
    s.WriteMap("0000.dat", world);
    struct Case {
        const char* what;
        int repel;
    };
    for (const Case c : {Case{"on foot", 0}, Case{"聖水", 1}, Case{"黄金水", 2}}) {
        SCOPED_TRACE(c.what);
        const int walked = 110;
        int step = EncounterStep(c.repel, walked);
        if (c.repel == 0) {
            ASSERT_GT(step, 0);
        }
        std::string start = "map 0\nscroll 0 0\nhp 0 50 50\nrepel " + std::to_string(c.repel) + "\n";
        // Walk right until a battle stops the hero, then let the lead-in run.
        Json st = s.Run(start, "0 right\n", walked * 8 + 120);
        if (step < 0) {
            // No battle; after 100 steps the repellent runs out and its
            // message stops the walk.
            EXPECT_EQ(*st["battleStep"], 0);
            EXPECT_EQ(*st["repelEffect"], 0);
            EXPECT_EQ(*st["ModeFlags"]["FieldMessageState"],
                      c.repel == 1 ? FieldMessageStep::HolyWaterOut : FieldMessageStep::GoldWaterOut);
            EXPECT_EQ(*st["scrollX"], 8 * 100);
            continue;
        }
        int drawn = FieldEncounterTable[3][Rand() % kEncounterWidth];  // the set-up's draw comes next
        EXPECT_EQ(*st["scrollX"], 8 * step);
        EXPECT_EQ(*st["battleStep"], BattleStep::Appeared);  // "…が現れた！" waits
        EXPECT_EQ(*st["FrameWait"], 96);
        EXPECT_EQ(*st["encounterSteps"], 0);
        EXPECT_EQ(*st["stepEnded"], 0);
        EXPECT_EQ(*st["battleEnemyIndex"], drawn);
        EXPECT_EQ(st["battle"]["enemy"]["name"].text, EnemyTable[drawn].name);
        EXPECT_EQ(*st["SoundBank"]["currentMusic"], 12);
    }
}

TEST(Battle, VictoryPaysExperienceAndGoldTimesTheCycleAndRaisesLevels) {
    struct Case {
        int cycles, experience, gold;
    };
    for (const Case c : {Case{0, 2, 1}, Case{1, 4, 2}, Case{99, 200, 100}}) {
        SCOPED_TRACE(c.cycles);
        // A copper sword fells the slime with one blow; 28 experience is two
        // short of level 3, where "ホホイミ" is learned.
        std::string start = "equip 0 銅の剣\nexp 0 28\ngold 5\nclear " + std::to_string(c.cycles) +
                            "\nbattle スライム\n";
        Json st = Fight(start, Keys().Press("z", 18));
        EXPECT_EQ(*st["battleStep"], 0);
        EXPECT_EQ(*st["FrameWait"], 16);
        EXPECT_EQ(*st["battle"]["experienceShown"], c.experience);
        EXPECT_EQ(*st["battle"]["goldShown"], c.gold);
        EXPECT_EQ(*st["party"][0]["exp"], 28 + c.experience);
        EXPECT_EQ(*st["Gold"], 5 + c.gold);
        int level = c.cycles == 99 ? 5 : 3;  // 228 experience is past the 150 of level 5
        EXPECT_EQ(*st["party"][0]["level"], level);
        EXPECT_EQ(*st["party"][0]["spells"][0], 0);  // ホホイミ
        EXPECT_EQ(Count(st, 0), 1);  // the slime's herb, dropped for this generator
        EXPECT_EQ(*st["SoundBank"]["currentMusic"], *st["SoundBank"]["resumeMusic"]);
    }
}

TEST(Battle, EscapeEndsTheBattleWithoutRewardsButNeverFromABoss) {
    struct Case {
        const char* enemy;
        int tries;
        bool away;
        int attempts;
    };
    // "down z" pairs: every menu that opens gets "逃げる"; every message its z.
    for (const Case c : {Case{"メタルスライム", 1, true, 1}, Case{"女戦士マリサ", 14, false, 3}}) {
        SCOPED_TRACE(c.enemy);
        Keys keys;
        keys.Press("z");
        for (int i = 0; i < c.tries; ++i) keys.Press("down").Press("z");
        keys.Press("z");
        Json st = Fight(std::string("hp 0 500 500\ngold 7\nbattle ") + c.enemy + "\n", keys);
        EXPECT_EQ(*st["battle"]["escapeAttempts"], c.attempts);
        EXPECT_EQ(*st["Gold"], 7);
        EXPECT_EQ(*st["party"][0]["exp"], 0);
        if (c.away) {
            EXPECT_EQ(*st["battleStep"], 0);
            EXPECT_EQ(*st["FrameWait"], 16);
            EXPECT_EQ(*st["SoundBank"]["currentMusic"], *st["SoundBank"]["resumeMusic"]);
        } else {
            EXPECT_NE(*st["battleStep"], 0);
            EXPECT_EQ(*st["battle"]["enemy"]["hp"], 50);  // the hero never struck
            EXPECT_EQ(*st["eventFlags"][kFlagMarisaNight], 0);
        }
    }
}

TEST(Battle, HerbAndHealingSpellActAtTheHerosTurn) {
    // The hero alone, faster than the slime: his item or spell comes first.
    // "up" once is "道　具", twice "呪　文"; no ally pick opens when alone.
    Json herb = Fight("hp 0 7 10\nitem 薬草 2\nbattle スライム\n",
                      Keys().Press("z").Press("up").Press("z").Press("z").Press("z"));
    EXPECT_EQ(*herb["battle"]["itemStep"][0], ItemStep::Result);  // "…はＨＰが3ポイント回復した！"
    EXPECT_EQ(*herb["battle"]["lastHeal"], 3);
    EXPECT_EQ(*herb["party"][0]["hp"], 10);
    EXPECT_EQ(Count(herb, 0), 1);

    Json spell = Fight("level 0 3\nhp 0 5 17\nbattle スライム\n",
                       Keys().Press("z").Press("up", 2).Press("z").Press("z").Press("z"));
    EXPECT_EQ(*spell["battle"]["spellStep"][0], SpellStep::Result);
    EXPECT_EQ(*spell["party"][0]["hp"], 17);  // 5 + 25, held at the maximum
    EXPECT_EQ(*spell["battle"]["lastHeal"], 12);
    EXPECT_EQ(*spell["party"][0]["mp"], *spell["party"][0]["maxMp"] - 3);
}

TEST(Battle, AnEmptyItemOrSpellListIsLeftByDecideOrCancel) {
    // A new hero carries nothing and knows no spell yet. "up" once is
    // "道　具", twice "呪　文".
    struct Case {
        int ups;
        const char* leave;
    };
    for (const Case c : {Case{1, "z"}, Case{1, "x"}, Case{2, "z"}, Case{2, "x"}}) {
        SCOPED_TRACE(std::to_string(c.ups) + c.leave);
        Keys keys;
        keys.Press("z").Press("up", c.ups).Press("z");
        Json open = Fight("battle スライム\n", keys);
        EXPECT_EQ(*open["battle"]["menuStep"], c.ups == 1 ? BattleMenuStep::ItemList : BattleMenuStep::SpellList);
        EXPECT_EQ(*open["battle"][c.ups == 1 ? "itemStep" : "spellStep"][0], ChoiceListStep::List);
        Json left = Fight("battle スライム\n", keys.Press(c.leave));
        EXPECT_EQ(*left["battleStep"], BattleStep::HeroCommand);  // still the hero's command
        EXPECT_EQ(*left["battle"]["menuStep"], BattleMenuStep::Commands);
        EXPECT_EQ(*left["battle"]["itemStep"][0], 0);
        EXPECT_EQ(*left["battle"]["spellStep"][0], 0);
        EXPECT_EQ(*left["cursorIndex"], 5 - c.ups);  // back on the command chosen
    }
}

TEST(Battle, DefeatSendsTheHeroHomeWithHalfTheGold) {
    // Home is told what happened, whoever keeps the counter, also nobody.
    auto flag = [](int f, int v) { return "flag " + std::to_string(f) + " " + std::to_string(v) + "\n"; };
    const struct {
        std::string story;
        int dialogue;  // 41/42: the loss, then the keeper's word; 49: the loss alone
    } kCases[] = {
        {"", 41},
        {"joined 4 1\n", 42},
        {flag(kFlagDinner, kDinnerFreed) + flag(kFlagHeroinesSold, 1), 49},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.story);
        Json st = Fight(c.story + "hp 0 5 10\ngold 101\nbattle 大盗賊カンダタ\n", Keys().Press("z", 5));
        EXPECT_EQ(*st["battleStep"], 0);
        EXPECT_EQ(st["map"]["name"].text, "アジト");
        EXPECT_EQ(*st["Gold"], 50);
        EXPECT_EQ(*st["party"][0]["hp"], 10);
        EXPECT_EQ(*st["loadNoCancel"], 0);  // home again: nothing forces a load
        EXPECT_EQ(*st["moveSpeed"], 1);
        EXPECT_EQ(*st["scriptedDialogue"], c.dialogue);
        EXPECT_NE(*st["ModeFlags"]["conversationState"], 0);
        EXPECT_EQ(*st["eventFlags"][kFlagKandataBeaten], 0);  // no aftermath for a lost battle
    }
}

TEST(Battle, AfterADefeatTheLoadScreenCanBeLeftByCancel) {
    // Lost, sent home, the loss and the keeper's word read; then "ロード" from the command
    // menu with no slot saved. This was a dead end: only a load cleared the
    // flag the defeat set.
    const char start[] = "hp 0 5 10\ngold 101\nbattle 大盗賊カンダタ\n";
    Keys keys;
    keys.Press("z", 7).Press("x").Press("down", 5).Press("z");
    Json inside = Fight(start, keys);
    EXPECT_EQ(*inside["ModeFlags"]["loadState"], LoadStep::List) << "the load screen is open";
    Json after = Fight(start, keys.Press("x"));
    EXPECT_EQ(*after["ModeFlags"]["loadState"], 0);
    EXPECT_EQ(after["map"]["name"].text, "アジト");
    EXPECT_EQ(*after["quitRequested"], 0);
}

TEST(Battle, BeatingMarisaLetsHerJoin) {
    Json st = Fight("level 0 20\nequip 0 光の剣\nbattle 女戦士マリサ 1\n", Keys().Press("z", 18));
    EXPECT_EQ(*st["battleStep"], 0);
    EXPECT_EQ(*st["eventFlags"][kFlagMarisaNight], 1);
    EXPECT_EQ(*st["eventFlags"][kFlagMarisaBlessed], 0);
    EXPECT_EQ(*st["eventFlags"][kFlagHeroinesWon], 1);
    EXPECT_EQ(*st["party"][1]["joined"], 1);
}
