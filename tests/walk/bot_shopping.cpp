// The autopilot shopping: herbs and antidotes, and the best gear it can afford.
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

// Buys antidotes and herbs at this town's shop while the purse allows;
// true once done.
bool Bot::Stock() {
    int reserve = 60 + 20 * gs.party[0].level;
    struct Want {
        const char* item;
        int count;
    };
    for (Want w : {Want{"毒消し草", 4}, Want{"超薬草", 6}, Want{"薬草", 6}}) {
        int item = FindItemByName(w.item);
        if (CountOf(item) >= w.count || gs.Gold - ItemTable[item].price < reserve) continue;
        if (w.count == 6 && std::strcmp(w.item, "薬草") == 0 && CountOf(FindItemByName("超薬草")) >= 3) continue;
        int shop = -1;
        for (int i = 0; i < kPeopleSlots && gs.people[i].visible != 255; ++i) {
            const PersonSlot& p = gs.people[i];
            if (p.visible != 1 || p.service != ServiceShop) continue;
            for (int k = 0; k < ShopItemCount(p.shopNumber); ++k)
                if (ShopItem(p.shopNumber, k) == item) shop = i;
        }
        if (shop < 0 || stockSkip_.count(item)) continue;
        if (stockTalk_.talked) {
            // One visit per item: whatever it bought, move on.
            stockSkip_.insert(item);
            stockTalk_ = TalkFlags{};
            return false;
        }
        if (!stockTalk_.pressed) {
            service_ = ServiceJob{};
            service_.kind = ServiceJob::kBuy;
            service_.item = item;
            service_.count = w.count - CountOf(item);
        }
        doing_ = std::string("buying ") + w.item;
        TalkTo(shop, &stockTalk_);
        return false;
    }
    stockSkip_.clear();
    return true;
}

// What the purse keeps back from gear: a few nights at this town's inn and
// a few herbs, as a player would.
int Bot::Reserve() const {
    int inn = 0;
    bool people = gs.mapNumber >= 0 && MapTable[gs.mapNumber].peopleSet >= 0;
    for (int i = 0; people && i < kPeopleSlots && gs.people[i].visible != 255; ++i)
        if (gs.people[i].visible == 1 && gs.people[i].service == ServiceInn) inn = gs.people[i].servicePrice;
    return 3 * inn + 4 * ItemTable[FindItemByName("薬草")].price;
}

// Buys the best equipment the shops of this town sell and the purse allows,
// one piece at a time, and puts each on.
void Bot::Gear() {
    if (phase_ == 0) {
        // Keep enough for inns and a few visits to the priest.
        int reserve = Reserve();
        int bestGain = 0;
        gearItem_ = -1;
        std::vector<int> rows = Members();
        if (goal_.args.size() > 0) rows = {goal_.args[0] == "hero" ? 0 : HeroineRow(goal_.args[0])};
        // What the bag holds first (free), then what the shops here sell.
        std::vector<std::pair<int, int>> offers;  // item, shop person (-1: the bag)
        for (const InventorySlot& slot : gs.Inventory)
            if (slot.item >= 0 && slot.count > 0) offers.push_back({slot.item, -1});
        if (gs.mapNumber >= 0 && MapTable[gs.mapNumber].peopleSet >= 0)
            for (int i = 0; i < kPeopleSlots && gs.people[i].visible != 255; ++i) {
                const PersonSlot& p = gs.people[i];
                if (p.visible != 1 || p.service != ServiceShop) continue;
                for (int k = 0; k < ShopItemCount(p.shopNumber); ++k) offers.push_back({ShopItem(p.shopNumber, k), i});
            }
        for (const auto& offer : offers) {
            {
                int item = offer.first, i = offer.second;
                if (item < 0 || gearSkip_.count(item)) continue;
                const ItemDef& d = ItemTable[item];
                if (d.kind < 1 || d.kind > 5 || (i >= 0 && d.price > gs.Gold - reserve)) continue;
                for (int row : rows) {
                    if (row < 0 || d.equipBars[row] == kBarred) continue;
                    int worn = gs.party[row].equipment[d.kind - 1];
                    // What it adds to attack and defence: a weapon that strikes
                    // twice doubles the whole attack.
                    auto value = [&](int it) {
                        if (it < 0) return 0;
                        const ItemDef& x = ItemTable[it];
                        if (x.kind != 1) return x.defenceBonus + x.attackBonus + x.agilityBonus / 2;
                        int attack = gs.party[row].baseAttack + x.attackBonus;
                        return attack * std::max<int>(1, x.hits) - gs.party[row].baseAttack + x.agilityBonus / 2;
                    };
                    int gain = value(item) - value(worn);
                    // The hero first: he stands every fight.
                    if (row == 0) gain *= 2;
                    if (gain > bestGain) {
                        bestGain = gain;
                        gearItem_ = item;
                        gearRow_ = row;
                        gearShop_ = i;
                    }
                }
            }
        }
        if (gearItem_ < 0) {
            Done();
            return;
        }
        if (gearShop_ < 0) {
            // Already in the bag: straight to the equipment page.
            phase_ = 2;
            menu_ = MenuJob{};
            return;
        }
        service_ = ServiceJob{};
        service_.kind = ServiceJob::kBuy;
        service_.item = gearItem_;
        service_.count = 1;
        gearTalk_ = TalkFlags{};
        phase_ = 1;
        countBefore_ = CountOf(gearItem_);
    }
    if (phase_ == 1) {
        doing_ = std::string("buying ") + ItemTable[gearItem_].name;
        if (!gearTalk_.talked) {
            TalkTo(gearShop_, &gearTalk_);
            return;
        }
        phase_ = 2;
        menu_ = MenuJob{};
        if (CountOf(gearItem_) <= countBefore_) {
            gearSkip_.insert(gearItem_);
            phase_ = 0;
        }
        return;
    }
    if (phase_ == 2) {
        doing_ = std::string("putting on ") + ItemTable[gearItem_].name;
        int kind = ItemTable[gearItem_].kind;
        if (gs.party[gearRow_].equipment[kind - 1] == gearItem_ || (menu_.kind == MenuJob::kEquip && menu_.done)) {
            if (gs.party[gearRow_].equipment[kind - 1] != gearItem_) gearSkip_.insert(gearItem_);
            menu_ = MenuJob{};
            phase_ = 0;
            return;
        }
        if (!Companion() && gearRow_ != 0) {
            phase_ = 0;
            return;
        }
        menu_ = MenuJob{MenuJob::kEquip, gearRow_, gearItem_, 0, 0};
        Press(kX);
    }
}

}  // namespace walk
