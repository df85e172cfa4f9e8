// The autopilot looking after the party: heals, the priest, the inn.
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

// Heals between fights: true while it is busy with it.
bool Bot::NeedsCare() {
    for (int r : Members()) {
        CharacterRecord& c = gs.party[r];
        if (c.hp <= 0) continue;
        bool poisoned = c.poisoned == 1;
        int antidote = FindItemByName("毒消し草");
        int cure = FindSpellByName("キアッリ");
        if (poisoned) {
            for (int caster : Members())
                if (gs.party[caster].hp > 0 && Knows(caster, cure) && gs.party[caster].mp >= SpellTable[cure].cost) {
                    menu_ = MenuJob{MenuJob::kCast, caster, cure, 0, r};
                    Press(kX);
                    return true;
                }
            if (CountOf(antidote) > 0) {
                menu_ = MenuJob{MenuJob::kUseItem, 0, antidote, 0, r};
                Press(kX);
                return true;
            }
        }
        if (Pct(c.hp, c.maxHp) >= 60) continue;
        for (int caster : Members()) {
            if (gs.party[caster].hp <= 0) continue;
            int spell = HealSpell(caster, c.maxHp - c.hp > 60);
            if (spell >= 0) {
                menu_ = MenuJob{MenuJob::kCast, caster, spell, 0, r};
                Press(kX);
                return true;
            }
        }
        if (Pct(c.hp, c.maxHp) < 40 && InWild()) {
            int herb = HerbInBag();
            if (herb >= 0) {
                menu_ = MenuJob{MenuJob::kUseItem, 0, herb, 0, r};
                Press(kX);
                return true;
            }
        }
    }
    return false;
}

// Too worn to go on into the wild: the hero low with no way left to heal.
bool Bot::Weak() {
    const CharacterRecord& hero = gs.party[0];
    if (hero.hp <= 0) return false;  // the priest's business
    if (Pct(hero.hp, hero.maxHp) >= 35) return false;
    for (int r : Members())
        if (gs.party[r].hp > 0 && HealSpell(r, false) >= 0) return false;
    return HerbInBag() < 0;
}

// Brings a fallen member back: the leaf, the spell, or a priest. True while
// busy with it.
bool Bot::Revive(bool companionToo) {
    int dead = -1;
    for (int r : Members())
        if (gs.party[r].hp <= 0 && (r == 0 || companionToo)) {
            dead = r;
            break;
        }
    if (dead < 0) {
        if (reviveTown_ >= 0) plan_ = Plan{};
        reviveTown_ = -1;
        return false;
    }
    int spell = FindSpellByName("ザオーリク");
    for (int r : Members())
        if (gs.party[r].hp > 0 && Knows(r, spell) && gs.party[r].mp >= SpellTable[spell].cost) {
            menu_ = MenuJob{MenuJob::kCast, r, spell, 0, dead};
            Press(kX);
            return true;
        }
    int leaf = FindItemByName("世界樹の葉");
    if (CountOf(leaf) > 0) {
        menu_ = MenuJob{MenuJob::kUseItem, 0, leaf, 0, dead};
        Press(kX);
        return true;
    }
    if (noMoney_ && gs.Gold >= ChurchPrice(dead)) noMoney_ = false;  // earned since
    if (noMoney_) {
        // Grinding already, or the hero down: go on as we are.
        if (dead == 0 || earning_ || goal_.verb == "grind" || retryGrind_) {
            if (!warnedNoMoney_)
                std::fprintf(stderr, "walk: no gold to revive %s (%s)\n", gs.party[dead].name, goal_.text.c_str());
            warnedNoMoney_ = true;
            return false;
        }
        // The story may need her: earn the priest's fee by the town first.
        if (goldTarget_ == 0) {
            goldTarget_ = ChurchPrice(dead) + 20 * gs.party[0].level;
            grindTown_ = reviveTown_ >= 0 ? reviveTown_ : NearestTown(false);
            grindLevel_ = 99;
            grindPlace_ = grindAtCol_ = grindAtRow_ = -1;  // the fee by the town itself
            grindPhase_ = 0;
            grindLeg_ = 0;
            grindSpots_.clear();
            std::fprintf(stderr, "walk: no gold to revive %s; fighting by %s for %d gold (%s)\n", gs.party[dead].name,
                         grindTown_ >= 0 ? MapTable[grindTown_].name : "?", goldTarget_, goal_.text.c_str());
        }
        earning_ = true;
        bool done = Grind();
        earning_ = false;
        if (done) {
            goldTarget_ = 0;
            noMoney_ = false;
            plan_ = Plan{};
        }
        if (state_ == GoalState::kRunning)
            doing_ = "earning the priest's fee by " + std::string(MapTable[grindTown_].name);
        return true;
    }
    if (reviveTown_ < 0) {
        int best = NearestTown(false);
        if (best < 0) {
            // A companion can wait for the next inn; the hero cannot.
            if (dead != 0) return false;
            Fail("no priest within reach to revive the fallen");
            return true;
        }
        reviveTown_ = best;
        plan_ = Plan{};
    }
    doing_ = std::string("taking the fallen to the priest of ") + MapTable[reviveTown_].name;
    if (gs.mapNumber != reviveTown_) {
        Target t;
        t.map = reviveTown_;
        Walk(t, MapTable[reviveTown_].name);
        return true;
    }
    int priest = PersonWithService(ServiceChurch);
    if (priest < 0) {
        Fail(std::string("no priest in ") + MapTable[reviveTown_].name);
        return true;
    }
    service_ = ServiceJob{};
    service_.kind = ServiceJob::kChurch;
    if (reviveTalk_.talked) reviveTalk_ = TalkFlags{};  // talked, still someone down: again
    TalkTo(priest, &reviveTalk_);
    return true;
}

// Rests at the town's inn, reviving the fallen first; true once done.
bool Bot::Rest(int town) {
    // A fallen companion may wait: the hero takes all the experience meanwhile.
    if (Revive(goal_.verb != "grind")) return false;
    if (gs.mapNumber != town) {
        Target t;
        t.map = town;
        Walk(t, MapTable[town].name);
        return false;
    }
    int keeper = PersonWithService(ServiceInn);
    if (keeper < 0) {
        Fail(std::string("no inn in ") + MapTable[town].name);
        return false;
    }
    if (gs.Gold < gs.people[keeper].servicePrice) return true;  // herbs and luck must do
    if (restPhase_ >= 2) {
        // Then stock up on what keeps a party walking: antidotes and herbs.
        if (!Stock()) return false;
        restPhase_ = 0;
        return true;
    }
    if (restPhase_ == 0) {
        service_ = ServiceJob{};
        service_.kind = ServiceJob::kInn;
        restTalk_ = TalkFlags{};
        restPhase_ = 1;
    }
    if (!restTalk_.talked) {
        TalkTo(keeper, &restTalk_);
        return false;
    }
    if (!service_.done) {
        restPhase_ = 0;
        return false;
    }
    restPhase_ = 2;
    stockTalk_ = TalkFlags{};
    return false;
}

}  // namespace walk
