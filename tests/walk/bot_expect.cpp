// The route's checks of the store ("expect ...").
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

// Runs one "expect" step of the route: the first argument names the check, and the rest are its
// values. It returns true when the store matches, and otherwise calls Fail and returns false.
bool Bot::Expect() {
    const Goal& g = goal_;
    std::string what = ArgS(g, 0);
    char buf[200];
    // The failure message quotes the goal text from just past "expect " (the word plus its space
    // is 7 characters), then adds what the store really holds. Returning false lets each branch
    // end with return fail(...).
    auto fail = [&](const std::string& why) {
        Fail("expected " + g.text.substr(g.text.find("expect") + 7) + ": " + why);
        return false;
    };
    if (what == "map") {
        std::string name = ArgS(g, 1);
        if (gs.mapNumber < 0 || name != MapTable[gs.mapNumber].name)
            return fail(std::string("on ") + MapTable[gs.mapNumber].name);
        return true;
    }
    if (what == "flag") {
        // A flag by its name (story_flags.h without kFlag) or its number.
        int n = FindStoryFlagByName(ArgS(g, 1).c_str());
        if (n < 0) n = Arg(g, 1, -1);
        int v = Arg(g, 2);
        if (n < 0 || n >= kEventFlagCount || gs.eventFlags[n] != v) {
            std::snprintf(buf, sizeof buf, "flag %s (%d) is %d", ArgS(g, 1).c_str(), n,
                          n >= 0 && n < kEventFlagCount ? gs.eventFlags[n] : -1);
            return fail(buf);
        }
        return true;
    }
    if (what == "joined") {
        int row = HeroineRow(ArgS(g, 1));
        // The wanted value is optional and defaults to 1, so "expect joined X" asks that she has
        // joined, while "expect joined X 0" asks that she has not.
        int v = g.args.size() > 2 ? Arg(g, 2) : 1;
        if (row < 0 || gs.party[row].joined != v)
            return fail("joined is " + std::to_string(row < 0 ? -1 : gs.party[row].joined));
        return true;
    }
    if (what == "companion") {
        std::string name = ArgS(g, 1);
        // "none" passes only with no companion at all; any other name needs a companion standing
        // in exactly that party row.
        int row = name == "none" ? -1 : HeroineRow(name);
        bool ok = row < 0 ? !Companion() : (Companion() && gs.companionRow == row);
        if (!ok) return fail("companion row " + std::to_string(gs.companionRow));
        return true;
    }
    if (what == "ship" || what == "airship") {
        const VehicleRecord& v = what == "ship" ? gs.ship : gs.airship;
        if (v.available != 1) return fail("not available");
        return true;
    }
    if (what == "item") {
        int item = ItemRow(ArgS(g, 1));
        // This check passes on at least the wanted count, which defaults to 1. An unknown item
        // name fails, unlike noitem below, which only requires the count to be zero.
        int want = g.args.size() > 2 ? Arg(g, 2) : 1;
        if (item < 0 || CountOf(item) < want) return fail("the bag holds " + std::to_string(CountOf(item)));
        return true;
    }
    if (what == "noitem") {
        int item = ItemRow(ArgS(g, 1));
        if (CountOf(item) != 0) return fail("the bag holds " + std::to_string(CountOf(item)));
        return true;
    }
    if (what == "clear") {
        // The clear count must match exactly, whereas the level check below only needs the hero at
        // or above the wanted level.
        if (gs.clearCount != Arg(g, 1)) return fail("clear count " + std::to_string(gs.clearCount));
        return true;
    }
    if (what == "level") {
        int want = Arg(g, 1);
        if (gs.party[0].level < want) return fail("hero level " + std::to_string(gs.party[0].level));
        return true;
    }
    if (what == "married") {
        if (gs.married != 1) return fail("not married");
        return true;
    }
    if (what == "row5") {
        if (gs.row5Stage != Arg(g, 1)) return fail("row5Stage " + std::to_string(gs.row5Stage));
        return true;
    }
    if (what == "scene") {
        int n = Arg(g, 1);
        if (n < 1 || n >= kGalleryCount || gs.gallery[n] != 1) return fail("not in the gallery");
        return true;
    }
    if (what == "reward") {
        // The last victory paid (cycles + 1) times the enemy's experience
        // (halved between two standing members).
        const Reward& r = lastReward_;
        if (!r.seen) return fail("no battle won yet");
        // The halving happens before the multiplying. For example, an enemy worth 31 in cycle 1
        // with two members standing gives m = 2 and want = 2 * 15 = 30. "doubled" also requires
        // the cycle to be exactly 1.
        int m = r.cycle + 1;
        int want = r.members == 2 ? m * (r.enemy / 2) : m * r.enemy;
        if (r.shown != want || (ArgS(g, 1) == "doubled" && m != 2)) {
            std::snprintf(buf, sizeof buf, "paid %d for an enemy worth %d in cycle %d (%d standing)", r.shown, r.enemy,
                          r.cycle, r.members);
            return fail(buf);
        }
        return true;
    }
    if (what == "title") {
        if (gs.titleState == 0) return fail("not at the title");
        return true;
    }
    // A check name not listed above is treated as a failure, never as a pass.
    return fail("unknown check");
}

}  // namespace walk
