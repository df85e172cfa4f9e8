// Which sound each event of the field, the menus and the battle makes, heard
// through the sound bank's record of the effects it started (the state dump's
// SoundBank.recentEffects, oldest first).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sounds.h"
#include "support/scenario.h"

namespace {

const char kHero[] = "hp 0 50 50\n";

// "祠３" of the test's own: no people, no treasure; the hero at cell (10, 7).
std::string Shrine(const std::string& more) { return "map 12\nscroll 0 0\n" + std::string(kHero) + more; }

std::vector<int> Heard(const Json& state) {
    std::vector<int> out;
    const Json& recent = state["SoundBank"]["recentEffects"];
    for (int i = 0; i < recent.size(); ++i)
        if (*recent[i] >= 0) out.push_back(static_cast<int>(*recent[i]));
    return out;
}

std::string Show(const std::vector<int>& effects) {
    std::string s;
    for (int e : effects) s += std::to_string(e) + " ";
    return s;
}

}  // namespace

// Each event on a map of the test's own: the effect it makes is the last one
// heard, and the effects a swap would put in its place are not heard at all.
TEST(SoundEvents, FieldEventsMakeTheirOwnSound) {
    struct Case {
        const char* what;
        void (*map)(TestMap&);
        std::string start, input;
        int frames;
        int sound;
        std::vector<int> notHeard;
    } cases[] = {
        {"a locked door opens", [](TestMap& m) { m.Over(11, 7, 158); }, Shrine("face 1\nitem 盗賊の鍵\n"),
         "0 z\n1\n", 3, kSoundSuccess, {kSoundStairs, kSoundFall}},
        {"a wall bumps (after half a second of pushing)", [](TestMap& m) { m.Tile(11, 7, 8); }, Shrine("face 1\n"),
         "0 right\n40\n", 42, kSoundBump, {}},
        {"a chest's gold is taken", [](TestMap& m) { m.Over(11, 7, 184); }, "map 31\nscroll 0 0\nface 1\n" + std::string(kHero),
         "0 z\n1\n10 z\n11\n20 z\n21\n", 25, kSoundSuccess, {kSoundStairs}},
        {"poison bites a step", [](TestMap&) {}, Shrine("face 1\npoison 0\n"), "0 right\n8\n", 14, kSoundPoison,
         {kSoundDamageFloor}},
        {"a strong floor hurts", [](TestMap& m) { m.Over(11, 7, 17); }, Shrine("face 1\n"), "0 right\n8\n", 14,
         kSoundDamageFloor, {kSoundPoison}},
        {"the edge of the map leads out", [](TestMap&) {}, Shrine("face 2\nscroll 0 -56\n"), "0 up\n8\n", 16,
         kSoundStairs, {kSoundSuccess, kSoundFall}},
        {"the menu opens with a click and its cursor moves", [](TestMap&) {}, Shrine(""),
         "0 x\n1\n4 down\n5\n", 8, kSoundCursor, {}},
    };
    for (const Case& c : cases) {
        Scenario s;
        TestMap shrine(20, 20, 37);
        c.map(shrine);
        s.WriteMap("0060.dat", shrine);
        s.WriteMap("0130.dat", shrine);
        s.WriteMap("0000.dat", TestMap(128, 128, 1, 3));
        Json j = s.Run(c.start, c.input, c.frames);
        std::vector<int> heard = Heard(j);
        ASSERT_FALSE(heard.empty()) << c.what;
        EXPECT_EQ(heard.back(), c.sound) << c.what << ": heard " << Show(heard);
        for (int other : c.notHeard)
            for (int e : heard) EXPECT_NE(e, other) << c.what << ": heard " << Show(heard);
        EXPECT_EQ(*j["SoundBank"]["effectsPlayed"], static_cast<long long>(heard.size())) << c.what;
    }
}

// A save sounds the success chime; a battle's blows and flight have their
// own sounds. Played on the game's maps.
TEST(SoundEvents, MenusAndBattlesMakeTheirOwnSound) {
    struct Case {
        const char* what;
        std::string start, input;
        int frames;
        std::vector<int> inOrder;  // heard in this order (others may come between)
    } cases[] = {
        {"the save is written", "map 0\nscroll 152 128\n",
         "2 x\n3\n4 down\n8\n10 z\n11\n14 z\n15\n17 z\n18\n", 26, {kSoundCursor, kSoundClick, kSoundSuccess}},
        {"a blow lands on a slime", "map フィールド\nscroll 152 128\nhp 0 500 500\nlevel 0 30\nbattle スライム\n",
         "60 z\n61\n90 z\n91\n120 z\n121\n150 z\n151\n", 180, {kSoundAttack, kSoundEnemyHit}},
        {"the party flees", "map フィールド\nscroll 152 128\nhp 0 500 500\nbattle スライム\n",
         "60 z\n61\n90 down\n91\n120 z\n121\n", 130, {kSoundCursor, kSoundEscape}},
    };
    for (const Case& c : cases) {
        Scenario s;
        Json j = s.Run(c.start, c.input, c.frames, nullptr, "--data-dir " TAMBERLO_DATA_DIR);
        std::vector<int> heard = Heard(j);
        size_t at = 0;
        for (int e : heard)
            if (at < c.inOrder.size() && e == c.inOrder[at]) ++at;
        EXPECT_EQ(at, c.inOrder.size()) << c.what << ": heard " << Show(heard);
    }
}
