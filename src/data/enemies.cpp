/*
 * Builds every table here at compile time from kEnemyRows. FromRow turns each row into an
 * EnemyDef, resolving its drop and spell names to item and spell rows, and BuildEnemyTable pads
 * the rest of the capacity with empty rows. Resolve then maps each name of the two encounter grids
 * to its enemy row through EnemyRowOf. AllNamesResolve walks the same names once more, so a
 * misspelt one fails the static_assert instead of becoming -1. Only FindEnemyByName runs at play
 * time.
 */
#include "data/enemies.h"

#include "data/items.h"
#include "data/spells.h"

namespace {

// clang-format off
// Enemy rows by name, per region of the world map.
constexpr const char* kFieldGroups[kEncounterRows][kEncounterWidth] = {
    /* 0 */ {"キラーフィッシュ", "レッドキラーフィシュ", "マーメイド", "大王イカ", "クラーケン"},
    /* 1 */ {"スズメ蜂", "蝙蝠", "スライム", "レッドスライム", "グリーンスライム"},
    /* 2 */ {"凶暴な鶏", "キャタピラー", "スネーク", "魔法使い", "ゴースト"},
    /* 3 */ {"骸骨", "一角獣", "人食い草", "サキュバス", "狂った大根"},
    /* 4 */ {"サキュバス", "狂った大根", "リリス", "鎧の騎士", "魔導師"},
    /* 5 */ {"マミー", "ペガサス", "メタルスライム", "サンドマン", "グリフォン"},
    /* 6 */ {"レッドスネーク", "バジリスク", "マンモス", "誘惑小悪魔", "ハーピー"},
    /* 7 */ {"オーク", "大魔道", "悪魔の騎士", "ゴーレム", "ドラゴン"},
    /* 8 */ {"リリス", "鎧の騎士", "魔導師", "レッドキャタピラー", "腐った死体"},
    /* 9 */ {"スライム", "スライム", "スライム", "スライム", "スライム"},
};

// Per encounter group of the caves and towers.
constexpr const char* kDungeonGroups[kEncounterRows][kEncounterWidth] = {
    /* 0 */ {"スライム", "レッドスライム", "グリーンスライム", "踊る大根", "コブリン"},
    /* 1 */ {"凶暴な鶏", "キャタピラー", "スネーク", "魔法使い", "ゴースト"},
    /* 2 */ {"リリス", "鎧の騎士", "魔導師", "マミー", "ペガサス"},
    /* 3 */ {"マンモス", "誘惑小悪魔", "メタルスライム", "サンドマン", "グリフォン"},
    /* 4 */ {"オーク", "大魔道", "マンモス", "誘惑小悪魔", "ハーピー"},
    /* 5 */ {"ワイバーン", "サラマンダー", "ケルベロス", "ストーンゴーレム", "ブラックドラゴン"},
    /* 6 */ {"ドラゴンゾンビ", "ブラックマンモス", "バハムートシルバー", "死神の騎士", "ダークオーク"},
    /* 7 */ {"勇者", "カオスバハムート", "ビッグメタルスライム", "ダイヤモンドゴーレム", "カオスドラゴン"},
    /* 8 */ {"スライム", "スライム", "スライム", "スライム", "スライム"},
    /* 9 */ {"スライム", "スライム", "スライム", "スライム", "スライム"},
};
// clang-format on

constexpr EnemyDef FromRow(const EnemyRow& r) {
    EnemyDef d{};
    d.name = r.name;
    d.pictureScale = r.scale;
    d.hp = r.hp;
    d.maxHp = r.maxHp;
    d.mp = r.mp;
    d.maxMp = r.maxMp;
    d.attack = r.attack;
    d.defence = r.defence;
    d.agility = r.agility;
    d.experience = r.experience;
    d.gold = r.gold;
    // An empty drop name means no drop (-1); a null spell slot likewise gives -1.
    d.dropItem = r.drop[0] ? FindItemByName(r.drop) : -1;
    for (int i = 0; i < kEnemySpells; ++i) d.spells[i] = r.spells[i] ? FindSpellByName(r.spells[i]) : -1;
    d.spellCount = r.spellCount;
    for (int i = 0; i < 5; ++i) d.resist[i] = r.resist[i];
    d.poisonousAttack = r.poisonousAttack;
    d.actionsPerRound = r.actionsPerRound;
    return d;
}

constexpr std::array<EnemyDef, kEnemyCapacity> BuildEnemyTable() {
    std::array<EnemyDef, kEnemyCapacity> t{};
    for (int i = 0; i < kEnemyCapacity; ++i) {
        if (i < kEnemyCount) {
            t[i] = FromRow(kEnemyRows[i]);
        } else {
            // Padding rows carry an empty name, which ends every EnemyRowOf search, and -1 for
            // spells and drop, so they read as none rather than as item or spell row 0.
            t[i] = EnemyDef{};
            t[i].name = "";
            for (int32_t& s : t[i].spells) s = -1;
            t[i].dropItem = -1;
        }
    }
    return t;
}

constexpr int EnemyRowOf(const std::array<EnemyDef, kEnemyCapacity>& t, const char* name) {
    // Stops at the first empty name, so padding rows never match; when two rows share a name, the
    // lower row wins.
    for (int i = 0; i < kEnemyCapacity && t[i].name[0] != '\0'; ++i)
        if (SameText(t[i].name, name)) return i;
    return -1;
}

constexpr std::array<std::array<int32_t, kEncounterWidth>, kEncounterRows> Resolve(
    const std::array<EnemyDef, kEnemyCapacity>& t, const char* const (&names)[kEncounterRows][kEncounterWidth]) {
    std::array<std::array<int32_t, kEncounterWidth>, kEncounterRows> out{};
    for (int r = 0; r < kEncounterRows; ++r)
        for (int i = 0; i < kEncounterWidth; ++i) out[r][i] = EnemyRowOf(t, names[r][i]);
    return out;
}

// Every name written above must resolve, or a row would silently lose its
// drop, a spell or an encounter.
constexpr bool AllNamesResolve() {
    for (const EnemyRow& r : kEnemyRows) {
        if (r.drop[0] && FindItemByName(r.drop) < 0) return false;
        for (const char* s : r.spells)
            if (s && FindSpellByName(s) < 0) return false;
    }
    // Builds its own copy of the table, since the constexpr EnemyTable is only defined further
    // down.
    auto t = BuildEnemyTable();
    for (const auto* groups : {&kFieldGroups, &kDungeonGroups})
        for (const auto& row : *groups)
            for (const char* n : row)
                if (EnemyRowOf(t, n) < 0) return false;
    return true;
}
static_assert(AllNamesResolve());

}  // namespace

// Evaluated once at compile time; the header's extern declarations name these same objects.
constexpr std::array<EnemyDef, kEnemyCapacity> EnemyTable = BuildEnemyTable();
constexpr std::array<std::array<int32_t, kEncounterWidth>, kEncounterRows> FieldEncounterTable =
    Resolve(EnemyTable, kFieldGroups);
constexpr std::array<std::array<int32_t, kEncounterWidth>, kEncounterRows> DungeonEncounterTable =
    Resolve(EnemyTable, kDungeonGroups);

int FindEnemyByName(const char* name) {
    // A null name is refused before EnemyRowOf reads it.
    if (!name) return -1;
    return EnemyRowOf(EnemyTable, name);
}
