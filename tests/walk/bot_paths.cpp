// The autopilot on its way: walking a plan, warping, stepping up to a person.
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

bool Bot::Face(int dir) {
    if (gs.party[0].facing == dir) return true;
    Hold(DirBit(dir));
    return false;
}

// The warp-list row of the town from which the target can be reached
// soonest, or -1 (no way to warp, or it would not help).
int Bot::WarpToward(const Target& target) {
    if (!CanWarp(false)) return -1;
    int best = -1, bestCost = 1 << 30;
    for (int i = 0; i < 10 && i < gs.warpCount; ++i) {
        int town = gs.warpMaps[i];
        if (town < 0) continue;
        const MapDef& d = MapTable[town];
        Travel t = Atlas::TravelNow();
        t.onShip = t.onAirship = false;
        // A warp parks the vehicles at the town.
        t.shipCol = ((d.shipX / 8 - 20) % 128 + 128) % 128;
        t.shipRow = ((d.shipY / 8 - 15) % 128 + 128) % 128;
        t.airshipCol = ((d.airshipX / 8 - 20) % 128 + 128) % 128;
        t.airshipRow = ((d.airshipY / 8 - 15) % 128 + 128) % 128;
        Cell start{0, ((d.worldX / 8 + 10 - 20) % 128 + 128) % 128, ((d.worldY / 8 + 7 - 15) % 128 + 128) % 128};
        Plan p = atlas_.PlanFrom(start, kFoot, t, target);
        if (p.found && p.cost < bestCost) {
            bestCost = p.cost;
            best = i;
        }
    }
    return best;
}

bool Bot::CanWarp(bool here) {
    int kind = MapTable[gs.mapNumber].kind;
    if (here && (kind == CaveTop || kind == Floor || kind == TowerBase || OnMap("ルドマン城Ｂ１"))) return false;
    int spell = FindSpellByName("ルルーラ");
    for (int r : Members())
        if (gs.party[r].hp > 0 && Knows(r, spell) && gs.party[r].mp >= SpellTable[spell].cost) return true;
    return CountOf(FindItemByName("キラメの翼")) > 0;
}

// Casts the warp (or uses the wing) to row `at` of the warp list; true
// while busy with it.
bool Bot::WarpTo(int at) {
    if (menu_.kind != MenuJob::kNone && menu_.done) {
        menu_ = MenuJob{};
        return false;
    }
    int spell = FindSpellByName("ルルーラ");
    int caster = -1;
    for (int r : Members())
        if (gs.party[r].hp > 0 && Knows(r, spell) && gs.party[r].mp >= SpellTable[spell].cost) caster = r;
    if (caster >= 0)
        menu_ = MenuJob{MenuJob::kCast, caster, spell, 0, 0};
    else if (CountOf(FindItemByName("キラメの翼")) > 0)
        menu_ = MenuJob{MenuJob::kUseItem, 0, FindItemByName("キラメの翼"), 0, 0};
    else
        return false;
    menu_.warp = at;
    Press(kX);
    return true;
}

// Follows a plan to the target; true once there. A map change or a step
// off the plan makes a new one.
bool Bot::Walk(const Target& target, const char* what) {
    if (warpJob_ >= 0) {
        // Out of a place first: the warp works on the world and in towns.
        if (!CanWarp(true)) {
            if (Escape()) return false;
            // Walk out into the open first.
            int job = warpJob_;
            warpJob_ = -1;
            Target world;
            world.map = 0;
            Walk(world, "the way out");
            warpJob_ = job;
            return false;
        }
        doing_ = std::string("warping toward ") + what;
        if (WarpTo(warpJob_)) return false;
        warpJob_ = -1;
        plan_ = Plan{};
    }
    Cell here = Atlas::HeroCell();
    Mode mode = Atlas::HeroMode();
    if (gs.stepCounter != 0) {
        // Keep the step's direction: the step finishes on its own.
        if (planAt_ < plan_.steps.size() && plan_.steps[planAt_].move == Move::kStep)
            Hold(DirBit(plan_.steps[planAt_].dir));
        return false;
    }
    auto atTarget = [&]() {
        if (here.map != target.map || mode == kAir || mode == kShip) return false;
        if (target.cells.empty()) return true;
        for (const Cell& c : target.cells)
            if (c.col == here.col && c.row == here.row) return true;
        return false;
    };
    if (atTarget()) {
        replans_ = 0;
        return true;
    }
    if (here.map == 0 && mode == kFoot) {
        // Standing on a parked vehicle: the game boards it before the next step.
        Travel t = Atlas::TravelNow();
        if (t.ship && here.col == t.shipCol && here.row == t.shipRow) return false;
        if (t.airship && gs.landingLock == 0 && here.col == t.airshipCol && here.row == t.airshipRow) return false;
    }
    if (here.map != 0 &&
        (here.col < 0 || here.row < 0 || here.col >= atlas_.Width(here.map) || here.row >= atlas_.Height(here.map)))
        return false;  // stepped off the edge: the way out starts this frame
    // Still on the plan? Advance past the steps already taken.
    bool onPlan = false;
    if (plan_.found && planMap_ == here.map) {
        if (here == planFrom_ && planAt_ == 0) onPlan = true;
        for (size_t i = planAt_; i < plan_.steps.size() && i < planAt_ + 2; ++i) {
            const PlanStep& st = plan_.steps[i];
            if (st.cell == here && (st.mode == mode || (st.mode == kLanded && mode == kFoot))) {
                planAt_ = i + 1;
                onPlan = true;
                break;
            }
        }
        if (!onPlan && planAt_ > 0) {
            const PlanStep& last = plan_.steps[planAt_ - 1];
            onPlan = last.cell == here;
        }
        if (!onPlan && planAt_ == 0 && here == planFrom_) onPlan = true;
    }
    if (!onPlan || planAt_ >= plan_.steps.size()) {
        if (++replans_ > 2000) {
            Fail(std::string("walking in circles to ") + what);
            return false;
        }
        plan_ = atlas_.PlanTo(target);
        planAt_ = 0;
        planFrom_ = here;
        planMap_ = here.map;
        static const bool show = std::getenv("WALK_PLAN") != nullptr;
        if (show) {
            std::printf("plan from %s %d,%d mode %d to %s: %s cost %d:", MapTable[here.map].name, here.col, here.row,
                        mode, what, plan_.found ? "found" : "none", plan_.cost);
            for (size_t i = 0; i < plan_.steps.size() && i < 40; ++i) {
                const PlanStep& st = plan_.steps[i];
                std::printf(" %s%s%d,%d/%d", st.cell.map != here.map ? MapTable[st.cell.map].name : "",
                            st.move == Move::kOpen   ? "open:"
                            : st.move == Move::kLand ? "land:"
                                                     : "",
                            st.cell.col, st.cell.row, st.mode);
            }
            std::printf("\n");
        }
        if (!plan_.found) {
            // No way on foot, by ship or by air: a warp to a town from which
            // there is one.
            int warp = WarpToward(target);
            if (warp >= 0) {
                std::fprintf(stderr, "walk: no way to %s from %s: warping to %s\n", what, MapTable[here.map].name,
                             MapTable[gs.warpMaps[warp]].name);
                warpJob_ = warp;
                return false;
            }
            Fail(std::string("no way to ") + what + " from " + MapTable[here.map].name + " (" +
                 std::to_string(here.col) + "," + std::to_string(here.row) + ")");
            return false;
        }
    }
    const PlanStep& next = plan_.steps[planAt_];
    doing_ = std::string("walking to ") + what;
    switch (next.move) {
        case Move::kLand: Press(kZ); return false;
        case Move::kOpen: {
            int o = atlas_.Overlay(here.map, next.cell.col, next.cell.row);
            if (o == 13 || o == 158 || o == 189) {
                if (Face(next.dir)) Press(kZ);
                return false;
            }
            Hold(DirBit(next.dir));
            return false;
        }
        default: Hold(DirBit(next.dir)); return false;
    }
}

bool Bot::WalkToCell(int map, int col, int row) {
    Target t;
    t.map = map;
    t.cells.push_back(Cell{map, col, row});
    return Walk(t, (std::string(MapTable[map].name) + " " + std::to_string(col) + "," + std::to_string(row)).c_str());
}

// Walks next to a person and talks; true once the talk has begun.
void Bot::TalkTo(int slot, TalkFlags* flags) {
    const PersonSlot& p = gs.people[slot];
    if (p.visible != 1) {
        Fail("person " + std::to_string(slot) + " is not there");
        return;
    }
    int pc = p.x / 8, pr = p.y / 8;
    Target t;
    t.map = gs.mapNumber;
    std::vector<std::pair<Cell, int>> spots = atlas_.TalkSpots(pc, pr);
    for (const auto& s : spots) t.cells.push_back(s.first);
    if (!Walk(t, ("person " + std::to_string(slot)).c_str())) return;
    Cell here = Atlas::HeroCell();
    for (const auto& s : spots) {
        if (s.first.col != here.col || s.first.row != here.row) continue;
        if (!Face(s.second)) return;
        Press(kZ);
        if (keys_.pad & kZ) {
            flags->pressed = true;
            lastTalk_ = flags;
            if (flags == &talk_) wasDefeated_ = false;  // only this talk's fight counts
        }
        return;
    }
    return;
}

// Out of a cave or tower at once with the spell; true while busy.
bool Bot::Escape() {
    int kind = MapTable[gs.mapNumber].kind;
    if (kind != CaveTop && kind != Floor && kind != TowerBase) return false;
    int spell = FindSpellByName("リレミット");
    for (int r : Members())
        if (gs.party[r].hp > 0 && Knows(r, spell) && gs.party[r].mp >= SpellTable[spell].cost) {
            menu_ = MenuJob{MenuJob::kCast, r, spell, 0, 0};
            Press(kX);
            return true;
        }
    return false;
}

// The town with an inn (or with a priest) the party reaches soonest.
int Bot::NearestTown(bool inn) {
    static const char* const kInnTowns[] = {"クエール村", "オルドの街",   "ハラハラの街",
                                            "サビ村",     "ルドマンの街", "トミナの街",
                                            "サハラの街", "アペの村",     "サントハイムの街"};
    int best = -1, bestCost = 1 << 30;
    const char* const* list = inn ? kInnTowns : kChurchTowns;
    int n = inn ? 9 : 8;
    for (int i = 0; i < n; ++i) {
        Target t;
        t.map = FindMapByName(list[i]);
        Plan p = atlas_.PlanTo(t);
        if (p.found && p.cost < bestCost) {
            bestCost = p.cost;
            best = t.map;
        }
    }
    return best;
}

}  // namespace walk
