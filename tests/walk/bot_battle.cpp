// The autopilot in battle: what to do this turn, and the keys for it.
#include "walk/bot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/game_state.h"
#include "core/party.h"
#include "battle/battle_steps.h"
#include "data/enemies.h"
#include "data/growth.h"
#include "data/items.h"
#include "data/spells.h"
#include "front/ending.h"
#include "front/save_screens.h"
#include "front/scene_player.h"
#include "front/title.h"
#include "platform/platform.h"
#include "ui/conversation.h"
#include "ui/equipment_page.h"
#include "ui/field_menu.h"
#include "ui/services.h"
#include "ui/shops.h"
#include "ui/windows.h"
#include "world/map_loader.h"
#include "world/map_table.h"
#include "world/story_flag_names.h"
#include "walk/bot_helpers.h"

namespace walk {

namespace {

// The most the enemy does to her in a round: a strong blow (now and then a
// critical) or its fiercest lightning, times its actions.
int DangerTo(const EnemyDef& e, const CharacterRecord& c) {
    int actions = std::max(1, e.actionsPerRound);
    int worst = BlowEstimate(e.attack * 6 / 5, c.defence);
    for (int k = 0; k < e.spellCount && k < kEnemySpells; ++k) {
        const char* name = e.spells[k] >= 0 ? SpellTable[e.spells[k]].name : "";
        // The most each lightning can do (its power and the tenth added).
        int power = std::strcmp(name, "ギーラ") == 0         ? 13
                    : std::strcmp(name, "ベギーラ") == 0     ? 38
                    : std::strcmp(name, "ベギーラゴン") == 0 ? 75
                                                             : 0;
        worst = std::max(worst, power);
    }
    return worst * actions;
}

}  // namespace

void Bot::Battle() {
    const BattleState& b = gs.battle;
    doing_ = std::string("battle against ") + (b.enemy.name ? b.enemy.name : "?");
    int step = gs.battleStep;
    if (gs.transitionState > 0) return;
    if (step != BattleStep::HeroCommand && step != BattleStep::CompanionCommand) {
        Press(kZ);
        return;
    }
    int member = step == BattleStep::HeroCommand ? 0 : 1;
    BattleChoice choice = ChooseCommand(member);
    EnterCommand(choice, member);
}

// What to do: raise the fallen, heal the one in danger, flee from what we
// should not fight, else strike (with a spell when it hits harder).
Bot::BattleChoice Bot::ChooseCommand(int member) {
    const BattleState& b = gs.battle;
    int row = member == 0 ? 0 : gs.companionRow;
    const CharacterRecord& me = gs.party[row];
    bool back = b.canGoBack == 1;
    BattleChoice choice;
    const EnemyDef& e = b.enemy;
    int worst = -1;
    int worstMargin = 1 << 30;
    for (int r : Members()) {
        const CharacterRecord& c = gs.party[r];
        if (c.hp <= 0) continue;
        // A member the enemy fells in a round whatever we do is not worth a turn.
        if (r != 0 && c.maxHp <= DangerTo(e, c) * 2) continue;
        // Low: the enemy's next round could fell her, and a heal would help.
        // When the enemy may move first it has two rounds before the heal.
        bool enemyFirst = e.agility * 11 / 10 >= gs.party[row].agility;
        int margin = c.hp - DangerTo(e, c) * (enemyFirst ? 2 : 1);
        if (Pct(c.hp, c.maxHp) >= 75) margin = std::max(margin, 1);
        if (Pct(c.hp, c.maxHp) < 30) margin = std::min(margin, 0);
        if (margin < worstMargin) {
            worstMargin = margin;
            worst = r;
        }
    }
    bool low = worst >= 0 && worstMargin <= 0;
    bool sealed = me.status[2] == 1;  // no spell can be cast
    CareCommand(member, row, low ? worst : -1, sealed, &choice);
    int ours = BlowEstimate(me.attack, e.defence);
    StrikeCommand(row, ours, sealed, &choice);
    bool random = !storyBattle_;
    bool grinding = goal_.verb == "grind";
    if (random && member == 0 && !back) {
        int rounds = (b.enemy.hp + ours - 1) / std::max(1, ours);
        bool metal = e.defence >= 400;
        int heroDanger = DangerTo(e, gs.party[0]);
        bool cannotHeal = choice.command != BattleChoice::kSpell && choice.command != BattleChoice::kItem;
        bool risky = grinding ? (rounds > 4 && heroDanger * 2 >= gs.party[0].hp)
                              : (rounds > 5 || heroDanger * 3 >= gs.party[0].hp);
        if ((low && cannotHeal) || (risky && !(metal && grinding))) {
            choice.command = BattleChoice::kFlee;
            fleeing_ = true;
        }
    }
    return choice;
}

// Raising the fallen in a story fight, or healing the member in danger
// (`low`, or -1).
void Bot::CareCommand(int member, int row, int low, bool sealed, BattleChoice* choice) {
    const BattleState& b = gs.battle;
    const CharacterRecord& me = gs.party[row];
    int fallen = -1;
    for (int r : Members())
        if (gs.party[r].hp <= 0 && r != row) fallen = r;
    int leaf = FindItemByName("世界樹の葉"), raise = FindSpellByName("ザオーリク");
    // Raise her only when she can stand the enemy for a while.
    if (fallen >= 0 && gs.party[fallen].maxHp < DangerTo(b.enemy, gs.party[fallen]) * 3) fallen = -1;
    if (fallen >= 0 && storyBattle_ && low < 0) {
        if (!sealed && Knows(row, raise) && me.mp >= SpellTable[raise].cost) {
            choice->command = BattleChoice::kSpell;
            choice->spell = raise;
            choice->target = fallen;
        } else if (CountOf(leaf) > 0 && !(member == 1 && b.chosenItem[0] == leaf && CountOf(leaf) < 2)) {
            choice->command = BattleChoice::kItem;
            choice->item = leaf;
            choice->target = fallen;
        }
    }
    if (low >= 0 && choice->command == BattleChoice::kFight) {
        const CharacterRecord& w = gs.party[low];
        choice->spell = sealed ? -1 : HealSpell(row, w.maxHp - w.hp > 60);
        if (choice->spell >= 0) {
            choice->command = BattleChoice::kSpell;
            choice->target = low;
        } else if ((choice->item = HerbInBag()) >= 0) {
            // Not the last herb the hero has already taken for his turn.
            int item = choice->item;
            bool taken = member == 1 && b.chosenItem[0] == item && b.chosenEquipped[0] == 0 && CountOf(item) < 2;
            if (!taken) {
                choice->command = BattleChoice::kItem;
                choice->target = low;
            }
        }
    }
}

// In a story fight the buffs first; then a lightning spell when it does
// more than a blow (`ours`).
void Bot::StrikeCommand(int row, int ours, bool sealed, BattleChoice* choice) {
    const BattleState& b = gs.battle;
    const EnemyDef& e = b.enemy;
    const CharacterRecord& me = gs.party[row];
    if (choice->command == BattleChoice::kFight && !sealed && storyBattle_) {
        // In a long fight: the hero's defence, then his attack, doubled.
        struct Buff {
            const char* name;
            bool wanted;
        } buffs[] = {{"スクルット", b.defenceScale[0] < 2.0f && gs.party[0].hp > 0},
                     {"バイキルン", b.attackScale[0] < 2.0f && gs.party[0].hp > 0},
                     {"スクルット", Companion() && b.defenceScale[1] < 2.0f && gs.party[gs.companionRow].hp > 0}};
        for (int k = 0; k < 3; ++k) {
            int sp = FindSpellByName(buffs[k].name);
            if (!buffs[k].wanted || !Knows(row, sp) || me.mp < SpellTable[sp].cost) continue;
            if (e.hp < ours * 3) break;  // nearly done: just strike
            choice->command = BattleChoice::kSpell;
            choice->spell = sp;
            choice->target = k == 2 ? gs.companionRow : 0;
            break;
        }
    }
    if (choice->command == BattleChoice::kFight && !sealed) {
        // A lightning spell when it does more than a blow, keeping MP for a heal.
        int keep = HealSpell(row, false) >= 0 ? 2 * SpellTable[HealSpell(row, false)].cost : 0;
        int best = ours;
        for (const char* name : {"ベギーラゴン", "ベギーラ", "ギーラ"}) {
            int sp = FindSpellByName(name);
            if (sp < 0 || !Knows(row, sp) || me.mp < SpellTable[sp].cost + keep) continue;
            int power = std::strcmp(name, "ギーラ") == 0 ? 10 : std::strcmp(name, "ベギーラ") == 0 ? 31 : 62;
            int dmg = power * e.resist[kResistLightning] / 100;
            if (dmg > best * 4 / 3 && (storyBattle_ || e.hp > ours)) {
                best = dmg;
                choice->command = BattleChoice::kSpell;
                choice->spell = sp;
                choice->target = 0;
            }
        }
    }
}

// The keys for the choice on the battle's menus.
void Bot::EnterCommand(const BattleChoice& choice, int member) {
    const BattleState& b = gs.battle;
    int row = member == 0 ? 0 : gs.companionRow;
    bool back = b.canGoBack == 1;
    int spell = choice.spell, item = choice.item, target = choice.target;
    if (b.menuStep == BattleMenuStep::Sealed) {
        Press(kZ);
        return;
    }
    if (b.menuStep == BattleMenuStep::Commands) {
        static const int kFull[] = {0, 1, 2, 3, 4};  // fight, flee, defend, spell, item
        static const int kBack[] = {0, -1, 1, 2, 3};
        int want = back ? kBack[choice.command] : kFull[choice.command];
        if (want < 0) want = 0;
        if (gs.cursorIndex != want)
            MoveCursorTo(gs.cursorIndex, want);
        else
            Press(kZ);
        return;
    }
    if (b.menuStep == BattleMenuStep::SpellList) {
        int s = b.spellStep[member];
        if (s == ChoiceListStep::List) {
            int at = spell >= 0 ? SpellIndex(row, spell) : -1;
            if (at < 0) {
                Press(kX);
            } else if (gs.cursorIndex != at) {
                MoveCursorTo(gs.cursorIndex, at);
            } else {
                Press(kZ);
            }
        } else if (s == ChoiceListStep::AllyPick) {
            int want = target == 0 ? 0 : 1;
            if (gs.cursorIndex != want)
                MoveCursorTo(gs.cursorIndex, want);
            else
                Press(kZ);
        } else {
            Press(kZ);
        }
        return;
    }
    if (b.menuStep == BattleMenuStep::ItemList) {
        int s = b.itemStep[member];
        if (s == ChoiceListStep::List) {
            int at = -1;
            for (int i = 0; i < kBattleItemSlots; ++i)
                if (item >= 0 && b.BattleItemList[i].item == item && b.BattleItemList[i].count > 0 &&
                    b.BattleItemList[i].count != 999) {
                    at = i;
                    break;
                }
            if (at < 0) {
                Press(kX);
            } else if (gs.cursorIndex != at) {
                MoveCursorTo(gs.cursorIndex, at);
            } else {
                Press(kZ);
            }
        } else if (s == ChoiceListStep::AllyPick) {
            int want = target == 0 ? 0 : 1;
            if (gs.cursorIndex != want)
                MoveCursorTo(gs.cursorIndex, want);
            else
                Press(kZ);
        } else {
            Press(kZ);
        }
        return;
    }
}

}  // namespace walk
