// The autopilot acting on the route's goals in the free field.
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

// Runs one step of the current goal while the field is up, choosing a handler by the goal's verb.
// expect bypasses GoalPrelude so it is checked at once; every other verb first lets the prelude
// take the step, and a verb with no handler fails the goal.
void Bot::FieldGoal() {
    const Goal& g = goal_;
    const std::string& v = g.verb;
    // doing_ is the status line; the handlers below may overwrite it in the same step with
    // something more precise.
    doing_ = g.text;
    if (v == "expect") {
        if (Expect()) Done();
        return;
    }
    // A true result means the prelude spent this step grinding, retreating, reviving, resting or
    // walking back, so the verb's own handler waits.
    if (GoalPrelude()) return;
    if (v == "goto" || v == "walk" || v == "step") return MoveGoal();
    if (v == "talk" || v == "fight") return TalkGoal();
    if (v == "loot" || v == "open" || v == "dig") return TreasureGoal();
    if (v == "inn" || v == "church" || v == "buy" || v == "sell") return ServiceGoal();
    if (v == "gear") return Gear();
    if (v == "equip") return EquipGoal();
    if (v == "take" || v == "leave" || v == "keeper") return HideoutGoal();
    if (v == "grind") {
        if (Grind()) Done();
        return;
    }
    if (v == "save" || v == "load" || v == "use" || v == "cast") return MenuGoal();
    if (v == "warp") return WarpGoal();
    if (v == "heal") {
        // This branch only checks NeedsCare and acts on nothing itself.
        if (!NeedsCare()) Done();
        return;
    }
    if (v == "newgame" || v == "continue") {
        // The field is up: the title has done its part.
        if (v == "continue" && !menu_.done) {
            Fail("the game started without a load");
            return;
        }
        Done();
        return;
    }
    if (v == "ending") {
        // phase_ 1 is read as the ending having been seen; any other phase on the field fails the
        // goal.
        if (phase_ == 1)
            Done();
        else
            Fail("no ending came");
        return;
    }
    Fail("the goal '" + v + "' cannot act here");
}

// What comes before any goal acts: grinding for a lost fight, a retreat to
// an inn, the fallen revived, a rest before a fight, the way back to the
// goal's map. True while busy with it.
bool Bot::GoalPrelude() {
    const Goal& g = goal_;
    const std::string& v = g.verb;
    // retryGrind_ is set by TalkGoal after a lost fight. Every step goes to Grind until its target
    // is met; only then are the talk flags and plan reset, so the fight is replayed from the
    // start.
    if (retryGrind_) {
        // Lost a fight: stronger first, then back to it.
        if (Grind()) {
            retryGrind_ = false;
            talk_ = TalkFlags{};
            plan_ = Plan{};
        }
        return true;
    }
    // A retreat blocks every goal until Rest at retreatTown_ reports done; the plan is dropped
    // because it was laid for the way to the inn.
    if (retreating_) {
        doing_ = std::string("retreating to ") + MapTable[retreatTown_].name;
        if (Rest(retreatTown_)) {
            retreating_ = false;
            plan_ = Plan{};
        }
        return true;
    }
    // Only a goto through the wild retreats when Weak. Escape is tried first; otherwise the
    // nearest town is chosen and restPhase_ starts at 0 so Rest begins from its first stage. When
    // NearestTown gives -1 the goto carries on as it is.
    if (v == "goto" && InWild() && Weak()) {
        if (Escape()) return true;
        retreatTown_ = NearestTown(true);
        if (retreatTown_ >= 0) {
            retreating_ = true;
            restPhase_ = 0;
            ++tally.retreats;
            return true;
        }
    }
    // Goals that act on the map they began on: the fallen are revived first,
    // and a way round through other maps leads back.
    static const char* const kLocal[] = {"walk",   "talk", "fight", "loot", "open", "dig",   "inn",
                                         "church", "buy",  "sell",  "gear", "take", "leave", "keeper"};
    bool local = false;
    // local turns true on any match with kLocal and cannot turn false again.
    for (const char* l : kLocal) local = local || v == l;
    // Nothing here runs once talk_.pressed is set, so a goal that has begun its talk is not pulled
    // away mid-way.
    if ((local || v == "goto") && !talk_.pressed) {
        // Revive is skipped for church, and for talk or fight when partyMode is below 2 and the
        // hero still has HP; otherwise a true Revive takes the step.
        if (v != "church" && !((v == "talk" || v == "fight") && gs.partyMode < 2 && gs.party[0].hp > 0) && Revive())
            return true;
        // fresh_ is cleared by TalkGoal after a loss, so a retried fight goes through this rest
        // again.
        if (v == "fight" && !fresh_) {
            // Into a fight only rested: the nearest inn first.
            bool tired = false;
            for (int r : Members()) {
                const CharacterRecord& c = gs.party[r];
                // Tired means any member under 80% HP or 60% MP: 30 of 40 HP is 75%, so the party
                // rests first.
                if (Pct(c.hp, c.maxHp) < 80 || Pct(c.mp, std::max(1, c.maxMp)) < 60) tired = true;
            }
            if (tired) {
                // restTown_ is picked once and kept across steps, -1 meaning not yet picked; when
                // no town is found the fight goes ahead tired.
                if (restTown_ < 0) {
                    restTown_ = NearestTown(true);
                    restPhase_ = 0;
                }
                if (restTown_ >= 0) {
                    doing_ = std::string("resting at ") + MapTable[restTown_].name + " before the fight";
                    // Rest reports false while it is still on its way or resting, and that step
                    // belongs to the prelude.
                    if (!Rest(restTown_)) return true;
                }
            }
            // Reached when rested, not tired, or with no town to rest at: the fight is allowed and
            // the plan made for resting is dropped.
            fresh_ = true;
            plan_ = Plan{};
        }
        // A local goal whose route crossed onto another map walks back to lootMap_ first; a
        // negative lootMap_ turns this off.
        if (local && gs.mapNumber != lootMap_ && lootMap_ >= 0) {
            Target back;
            back.map = lootMap_;
            Walk(back, MapTable[lootMap_].name);
            return true;
        }
    }
    return false;
}

// goto, walk, step.
void Bot::MoveGoal() {
    const Goal& g = goal_;
    const std::string& v = g.verb;
    if (v == "goto") {
        // goto takes a map name and optionally a column and row; with both it must reach that
        // cell, otherwise just the map.
        int map = FindMapByName(ArgS(g, 0).c_str());
        if (map < 0) {
            Fail("no place named " + ArgS(g, 0));
            return;
        }
        // Waits while Revive acts or NeedsCare reports something.
        if (Revive() || NeedsCare()) return;
        if (g.args.size() >= 3) {
            if (WalkToCell(map, Arg(g, 1), Arg(g, 2))) Done();
        } else {
            Target t;
            t.map = map;
            if (Walk(t, MapTable[map].name)) Done();
        }
        return;
    }
    if (v == "walk") {
        // walk takes a column and row on the current map.
        if (WalkToCell(gs.mapNumber, Arg(g, 0), Arg(g, 1))) Done();
        return;
    }
    if (v == "step") {
        // The index found here follows DirBit's order, so the name picks the key directly.
        static const char* const kDirs[] = {"left", "right", "up", "down"};
        int dir = -1;
        for (int d = 0; d < 4; ++d)
            if (ArgS(g, 0) == kDirs[d]) dir = d;
        // count defaults to 1 when absent.
        int count = g.args.size() > 1 ? Arg(g, 1) : 1;
        if (dir < 0) {
            Fail("step: no such direction");
            return;
        }
        // While gs.stepCounter is not zero the key stays held and no step is counted, so a move is
        // not cut short.
        if (gs.stepCounter != 0) {
            Hold(DirBit(dir));
            return;
        }
        // phase_ counts steps begun; a count of 3 finishes on the first check after the third step
        // began and the step counter returned to zero.
        if (phase_ >= count) {
            Done();
            return;
        }
        Cell here = Atlas::HeroCell();
        // Still on the cell recorded when the last step was counted means that step has not moved
        // the hero, so the key is held again without counting it twice.
        if (phase_ > 0 && here == planFrom_) {
            Hold(DirBit(dir));
            return;
        }
        planFrom_ = here;
        ++phase_;
        Hold(DirBit(dir));
        return;
    }
}

// talk, fight: after a lost fight, stronger and again.
void Bot::TalkGoal() {
    const Goal& g = goal_;
    const std::string& v = g.verb;
    if (v == "talk" || v == "fight") {
        // talk_.talked marks the talk as over. After a defeat, up to three retries each set the
        // grind target two levels above the hero (at most 50) and hand every later step to
        // GoalPrelude through retryGrind_.
        if (talk_.talked) {
            if (wasDefeated_ && retries_ < 3) {
                ++retries_;
                wasDefeated_ = false;
                fresh_ = false;
                // -1 makes the pre-fight rest in GoalPrelude pick a town afresh.
                restTown_ = -1;
                // The grind town is kept across retries; only the first loss picks the nearest
                // town.
                if (lastGrindTown_ < 0) lastGrindTown_ = NearestTown(true);
                grindLevel_ = std::min(50, gs.party[0].level + 2);
                // Conversation advances answer_ after each yes/no; resetting it replays the same
                // answers in the retried talk.
                answer_ = 0;
                grindTown_ = lastGrindTown_;
                grindPlace_ = lastGrindPlace_;
                grindPhase_ = 0;
                // Grind rebuilds its spots for the place chosen here.
                grindSpots_.clear();
                retryGrind_ = true;
                std::fprintf(stderr, "walk: lost the fight of line %d; to level %d by %s before trying again\n", g.line,
                             grindLevel_, MapTable[grindTown_].name);
                return;
            }
            // Reached after a win, and also once three retries are used and the fight is lost
            // again.
            Done();
            return;
        }
        if (Revive() || NeedsCare()) return;
        // The first argument is the people slot to talk to.
        TalkTo(Arg(g, 0), &talk_);
        return;
    }
}

// loot, open, dig.
void Bot::TreasureGoal() {
    const Goal& g = goal_;
    const std::string& v = g.verb;
    if (v == "loot") {
        // loot takes every treasure on the map it can reach, nearest first.
        Loot(-1);
        return;
    }
    if (v == "open") {
        int table = MapTable[gs.mapNumber].treasureTable;
        int slot = Arg(g, 0);
        // No treasure table, or the slot's available is 0: nothing left to take.
        if (table < 0 || gs.treasureStates[table][slot].available == 0) {
            Done();
            return;
        }
        Loot(slot);
        // Loot ends the goal as done when the slot was filtered out, e.g. no room in the bag or
        // purse; still available then means it was not taken.
        if (state_ == GoalState::kDone && gs.treasureStates[table][slot].available == 1) Fail("cannot take it");
        return;
    }
    if (v == "dig") {
        int col = Arg(g, 0), row = Arg(g, 1);
        // phase_ 1 is only set after the Z press showed in the pad, so the next step ends the
        // goal.
        if (phase_ == 1) {
            Done();
            return;
        }
        if (WalkToCell(gs.mapNumber, col, row)) {
            Press(kZ);
            // The press may not register on this step; phase_ advances only when kZ appears in
            // keys_.pad.
            if (keys_.pad & kZ) phase_ = 1;
        }
        return;
    }
}

// inn, church, buy, sell.
void Bot::ServiceGoal() {
    const Goal& g = goal_;
    const std::string& v = g.verb;
    if (v == "inn" || v == "church") {
        // service is the code matched against people slots below, while service_.kind is what the
        // conversation handlers read.
        int service = v == "inn" ? ServiceInn : ServiceChurch;
        // phase_ 0 sets the job up once; later steps keep service_ as the conversation updates it.
        if (phase_ == 0) {
            service_ = ServiceJob{};
            service_.kind = v == "inn" ? ServiceJob::kInn : ServiceJob::kChurch;
            phase_ = 1;
        }
        if (talk_.talked) {
            // Only the inn is checked for service_.done; a church visit ends done whatever the
            // conversation did.
            if (v == "inn" && !service_.done) Fail("the inn was refused");
            Done();
            return;
        }
        int who = -1;
        // People slots are scanned until visible is 255, only visible 1 counts, and the last match
        // wins.
        for (int i = 0; i < kPeopleSlots && gs.people[i].visible != 255; ++i)
            if (gs.people[i].visible == 1 && gs.people[i].service == service) who = i;
        if (who < 0) {
            Fail("nobody offers that here");
            return;
        }
        TalkTo(who, &talk_);
        return;
    }
    if (v == "buy" || v == "sell") {
        int item = ItemRow(ArgS(g, 0));
        int count = g.args.size() > 1 ? Arg(g, 1) : 1;
        if (item < 0) {
            Fail("no such item");
            return;
        }
        if (phase_ == 0) {
            service_ = ServiceJob{};
            service_.kind = v == "buy" ? ServiceJob::kBuy : ServiceJob::kSell;
            service_.item = item;
            // For buy the count is a total to own: with 2 in the bag, buying 5 buys 3, and holding
            // 5 or more ends the goal here. For sell it is the number to sell.
            service_.count = v == "buy" ? count - CountOf(item) : count;
            phase_ = 1;
            if (service_.count <= 0) {
                Done();
                return;
            }
        }
        if (talk_.talked) {
            Done();
            return;
        }
        int who = -1;
        // sell goes to the first visible shopkeeper; buy needs one whose shop list holds the item,
        // the last such slot winning.
        for (int i = 0; i < kPeopleSlots && gs.people[i].visible != 255; ++i) {
            const PersonSlot& p = gs.people[i];
            if (p.visible != 1 || p.service != ServiceShop) continue;
            if (v == "sell") {
                who = i;
                break;
            }
            for (int k = 0; k < ShopItemCount(p.shopNumber); ++k)
                if (ShopItem(p.shopNumber, k) == item) who = i;
        }
        if (who < 0) {
            Fail("no shop here sells that");
            return;
        }
        TalkTo(who, &talk_);
        return;
    }
}

// equip: from the bag, through the equipment page.
void Bot::EquipGoal() {
    const Goal& g = goal_;
    const std::string& v = g.verb;
    if (v == "equip") {
        int item = ItemRow(ArgS(g, 0));
        // The second argument names the wearer: hero is row 0, another name a heroine row, and no
        // argument the hero.
        int row = g.args.size() > 1 ? (ArgS(g, 1) == "hero" ? 0 : HeroineRow(ArgS(g, 1))) : 0;
        // Kinds 1 to 5 are the wearable ones, each worn in equipment slot kind - 1.
        if (item < 0 || row < 0 || ItemTable[item].kind < 1 || ItemTable[item].kind > 5) {
            Fail("cannot equip that");
            return;
        }
        // Already worn: done without opening the page.
        if (gs.party[row].equipment[ItemTable[item].kind - 1] == item) {
            Done();
            return;
        }
        // phase_ 1 means the menu job finished on an earlier step, yet the check above still finds
        // the item not worn.
        if (phase_ == 1) {
            Fail("the equipment page did not take it");
            return;
        }
        // Menu sets done when the job ends; the next step checks the result through the branches
        // above.
        if (menu_.kind == MenuJob::kEquip && menu_.done) {
            phase_ = 1;
            return;
        }
        // The job names the wearer and the item; X opens the command menu, where Menu carries it
        // out.
        menu_ = MenuJob{MenuJob::kEquip, row, item, 0, 0};
        Press(kX);
        return;
    }
}

// take, leave, keeper: at the hideout.
void Bot::HideoutGoal() {
    const Goal& g = goal_;
    const std::string& v = g.verb;
    if (v == "take" || v == "leave" || v == "keeper") {
        if (phase_ == 0) {
            service_ = ServiceJob{};
            service_.kind = v == "take" ? ServiceJob::kTake : v == "leave" ? ServiceJob::kLeave : ServiceJob::kKeeper;
            if (v == "take") {
                service_.heroine = HeroineRow(ArgS(g, 0));
                if (service_.heroine < 0) {
                    Fail("no such heroine");
                    return;
                }
                // She is already the companion: nothing to do.
                if (gs.companionRow == service_.heroine && Companion()) {
                    Done();
                    return;
                }
            }
            phase_ = 1;
        }
        if (talk_.talked) {
            // take is judged by who the companion is afterwards; leave and keeper end done
            // whatever happened.
            if (v == "take" && gs.companionRow != service_.heroine) Fail("she did not come along");
            Done();
            return;
        }
        int keeper = -1;
        // The map is found by its name, and the goal works nowhere else.
        if (!OnMap("アジト")) {
            Fail("not at the hideout");
            return;
        }
        // The keeper is looked for in slots 2 and 11 only; the later visible one wins.
        for (int i : {2, 11})
            if (gs.people[i].visible == 1) keeper = i;
        if (keeper < 0) {
            Fail("no keeper at the hideout");
            return;
        }
        TalkTo(keeper, &talk_);
        return;
    }
}

// save, load, use, cast: through the command menu.
void Bot::MenuGoal() {
    const Goal& g = goal_;
    const std::string& v = g.verb;
    if (v == "save" || v == "load") {
        // Done once the job has finished and the menu is closed; save also needs saveSucceeded.
        if (menu_.done && gs.menuState == 0) {
            if (v == "save" && !saveSucceeded) Fail("not saved");
            Done();
            return;
        }
        if (menu_.kind == MenuJob::kNone)
            menu_ = MenuJob{v == "save" ? MenuJob::kSave : MenuJob::kLoad, 0, -1, Arg(g, 0) - 1, 0};
        // X only while the menu is closed; once it is open Menu drives it.
        if (gs.menuState == 0) Press(kX);
        return;
    }
    if (v == "use" || v == "cast") {
        int row = g.args.size() > 1 ? HeroineRow(ArgS(g, 1)) : 0;
        // A target name that is not found falls back to the hero.
        if (row < 0) row = 0;
        if (menu_.kind != MenuJob::kNone && menu_.done) {
            Done();
            return;
        }
        if (v == "use") {
            int item = ItemRow(ArgS(g, 0));
            if (item < 0 || CountOf(item) == 0) {
                Fail("nothing to use");
                return;
            }
            menu_ = MenuJob{MenuJob::kUseItem, 0, item, 0, row};
        } else {
            int spell = FindSpellByName(ArgS(g, 0).c_str());
            int caster = -1;
            // The caster is the last member who knows the spell; an unknown spell leaves caster at
            // -1.
            for (int r : Members())
                if (spell >= 0 && Knows(r, spell)) caster = r;
            if (caster < 0) {
                Fail("nobody knows that spell");
                return;
            }
            menu_ = MenuJob{MenuJob::kCast, caster, spell, 0, row};
        }
        Press(kX);
        return;
    }
}

// warp: out into the open, then the spell or the wing.
void Bot::WarpGoal() {
    const Goal& g = goal_;
    const std::string& v = g.verb;
    if (v == "warp") {
        int town = FindMapByName(ArgS(g, 0).c_str());
        int at = -1;
        // Only the first ten warp entries are searched; at is the list position the warp page
        // cursor is moved to.
        for (int i = 0; i < 10; ++i)
            if (town >= 0 && gs.warpMaps[i] == town) at = i;
        if (at < 0) {
            Fail("that town is not on the warp list");
            return;
        }
        if (phase_ == 0) {
            // CanWarp(false) failing ends the goal; CanWarp(true) failing means escaping or
            // walking toward map 0 first.
            if (!CanWarp(false)) {
                Fail("no spell or wing to warp with");
                return;
            }
            if (!CanWarp(true)) {
                // Out into the open first.
                if (Escape()) return;
                Target world;
                world.map = 0;
                Walk(world, "the way out");
                return;
            }
            phase_ = 1;
        }
        if (phase_ == 1) {
            // WarpTo reports true while the warp is still under way; phase 2 then waits for the
            // field to come back on map 0.
            if (WarpTo(at)) return;
            phase_ = 2;
        }
        // Arrival is judged by standing on map 0.
        if (gs.mapNumber == 0) Done();
        return;
    }
}

// One grinding step; true once the target is met: gold when earning_, otherwise the hero's level
// capped at 50. Every other path returns false, failures included.
bool Bot::Grind() {
    const CharacterRecord& hero = gs.party[0];
    if (earning_ ? gs.Gold >= goldTarget_ : hero.level >= std::min(grindLevel_, 50)) return true;
    if (grindTown_ < 0) {
        Fail("grind: no such town");
        return false;
    }
    const MapDef& town = MapTable[grindTown_];
    bool tired = false;
    // With that item in the bag, poison alone does not make a member tired.
    bool antidote = CountOf(FindItemByName("毒消し草")) > 0;
    for (int r : Members()) {
        const CharacterRecord& c = gs.party[r];
        // She waits to be revived after the grind, unless it is for a lost
        // fight: then she must grow with him.
        if (r != 0 && c.hp <= 0 && !retryGrind_) continue;
        // Tired means the hero under 50% HP, a companion under 40%, or either down.
        if (c.hp <= 0 || Pct(c.hp, c.maxHp) < (r == 0 ? 50 : 40)) tired = true;
        if (c.poisoned == 1 && !antidote) tired = true;
    }
    // After a rest that could not be had (no gold), fight on for a while.
    if (grindPhase_ == 0 && tired && frames_ - restTried_ > 3000) {
        grindPhase_ = 1;
        restPhase_ = 0;
    }
    if (grindPhase_ == 1) {
        if (Rest(grindTown_)) {
            grindPhase_ = 0;
            restTried_ = frames_;
        }
        return false;
    }
    if (NeedsCare()) return false;
    // A set grindPlace_ grinds on that dungeon floor instead of in the wild.
    if (grindPlace_ >= 0) return GrindOnFloor();
    // Pace the wild just outside the town.
    int wc, wr;
    {
        int sx = town.worldX, sy = town.worldY;
        // The town's world position divides by 8 into a cell, as treasure positions do below, and
        // is shifted; the double modulo wraps it onto the 128-cell world even when negative: x 40
        // gives 5 - 10 = -5, which wraps to 123.
        wc = ((sx / 8 + 10 - 20) % 128 + 128) % 128;
        wr = ((sy / 8 + 7 - 15) % 128 + 128) % 128;
        // grindAtCol_ and grindAtRow_ replace the computed point when set.
        if (grindAtCol_ >= 0) wc = grindAtCol_, wr = grindAtRow_;
    }
    if (grindSpots_.empty()) {
        // Cells two to five steps from the gate, on the same land.
        for (int d = 3; d <= 6 && grindSpots_.size() < 2; ++d) {
            for (int dir = 0; dir < 4 && grindSpots_.size() < 2; ++dir) {
                int c = wc + DirDx(dir) * d, r = wr + DirDy(dir) * d;
                int t = atlas_.Tile(0, c, r), o = atlas_.Overlay(0, c, r);
                if (t < 0 || t % 16 >= 8 || (o >= 0 && o % 16 >= 8) || (o >= 128 && o <= 150)) continue;
                if (atlas_.Region(0, c, r) < 1) continue;
                // Stored wrapped into 0..127 so WalkToCell gets a cell on the world map.
                grindSpots_.push_back(Cell{0, ((c % 128) + 128) % 128, ((r % 128) + 128) % 128});
            }
        }
        if (grindSpots_.size() < 2) {
            Fail(std::string("grind: no open ground by ") + town.name);
            return false;
        }
    }
    // grindLeg_ alternates between the two spots: each arrival bumps it and drops the plan, so the
    // party paces back and forth.
    const Cell& spot = grindSpots_[grindLeg_ % grindSpots_.size()];
    doing_ = "grinding by " + std::string(town.name);
    if (WalkToCell(0, spot.col, spot.row)) {
        ++grindLeg_;
        plan_ = Plan{};
    }
    return false;
}

// Paces a story dungeon's floor: its own monsters pay more than the wild
// outside the town, which is still where the party rests.
bool Bot::GrindOnFloor() {
    // Spots are cleared while walking in, so they are measured from the cell the party arrives on.
    if (gs.mapNumber != grindPlace_) {
        grindSpots_.clear();
        Target t;
        t.map = grindPlace_;
        Walk(t, MapTable[grindPlace_].name);
        return false;
    }
    if (grindSpots_.empty()) {
        // Two cells two to six steps from where the party came in (not the
        // landing itself: it may be the stairs).
        Cell here = Atlas::HeroCell();
        // Cells at walking distance d from the arrival, rows above and below; dr 0 is tried only
        // once so no cell is tested twice, and a cell is kept only if PlanTo finds a route to it.
        for (int d = 2; d <= 6 && grindSpots_.size() < 2; ++d) {
            for (int dc = -d; dc <= d && grindSpots_.size() < 2; ++dc) {
                for (int sign : {-1, 1}) {
                    int dr = sign * (d - std::abs(dc));
                    if (grindSpots_.size() >= 2 || (dr == 0 && sign > 0)) continue;
                    Target t;
                    t.map = grindPlace_;
                    t.cells.push_back(Cell{grindPlace_, here.col + dc, here.row + dr});
                    if (atlas_.PlanTo(t).found) grindSpots_.push_back(t.cells[0]);
                }
            }
        }
        if (grindSpots_.size() < 2) {
            Fail(std::string("grind: no open floor in ") + MapTable[grindPlace_].name);
            return false;
        }
    }
    const Cell& spot = grindSpots_[grindLeg_ % grindSpots_.size()];
    doing_ = "grinding in " + std::string(MapTable[grindPlace_].name);
    if (WalkToCell(grindPlace_, spot.col, spot.row)) {
        ++grindLeg_;
        plan_ = Plan{};
    }
    return false;
}

// Takes what the map's treasure holds; onlySlot >= 0 takes that slot only.
void Bot::Loot(int onlySlot) {
    if (gs.mapNumber != lootMap_) {
        // A way round led through another map: back to the one being searched.
        Target back;
        back.map = lootMap_;
        Walk(back, MapTable[lootMap_].name);
        return;
    }
    int table = MapTable[gs.mapNumber].treasureTable;
    // No table, or one outside the treasure state array: nothing to loot.
    if (table < 0 || table >= kTreasureTableCount) {
        Done();
        return;
    }
    // The nearest slot still there that the bag can take.
    Cell here = Atlas::HeroCell();
    int best = -1, bestDist = 1 << 30;
    for (int i = 0; i < kTreasureSlots; ++i) {
        const TreasureSlot& t = gs.treasureStates[table][i];
        if (t.kind == TreasureEnd) break;
        if (onlySlot >= 0 && i != onlySlot) continue;
        // Skipped slots are keyed table * 100 + slot, so table 3 slot 7 is 307.
        if (t.available != 1 || skipTreasure_.count(table * 100 + i)) continue;
        if (table == 0 && onlySlot < 0) continue;  // the world's hidden spots are dug for by name
        // Gold is passed over if it would raise Gold past kGoldLimit, an item if the bag already
        // holds kStackLimit of it.
        if (t.gold != 0 ? gs.Gold + t.gold > kGoldLimit : CountOf(ItemRow(t.item)) >= kStackLimit) continue;
        // Positions divide by 8 into cells; the distance counts columns plus rows.
        int d = std::abs(t.x / 8 - here.col) + std::abs(t.y / 8 - here.row);
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    if (best < 0) {
        Done();
        return;
    }
    const TreasureSlot& t = gs.treasureStates[table][best];
    int tc = t.x / 8, tr = t.y / 8;
    doing_ = "treasure " + std::to_string(best) + " at " + std::to_string(tc) + "," + std::to_string(tr);
    // A hidden treasure is stood on and searched with Z; any other kind is faced from a
    // neighbouring cell.
    if (t.kind == TreasureHidden) {
        Target target;
        target.map = gs.mapNumber;
        target.cells.push_back(Cell{gs.mapNumber, tc, tr});
        if (!Walk(target, doing_.c_str())) {
            if (state_ == GoalState::kFailed && onlySlot < 0) {
                // Out of reach for now: leave it and take the rest.
                state_ = GoalState::kRunning;
                skipTreasure_.insert(table * 100 + best);
                plan_ = Plan{};
            }
            return;
        }
        Press(kZ);
        return;
    }
    Target target;
    target.map = gs.mapNumber;
    std::vector<std::pair<Cell, int>> spots;
    // The four cells next to the treasure, each paired with the direction that faces it from
    // there.
    for (int dir = 0; dir < 4; ++dir) spots.push_back({Cell{gs.mapNumber, tc - DirDx(dir), tr - DirDy(dir)}, dir});
    for (const auto& s : spots) target.cells.push_back(s.first);
    // As with hidden treasure: during loot-all an unreachable slot is skipped and the goal goes
    // on, while for open the failure stands.
    if (!Walk(target, doing_.c_str())) {
        if (state_ == GoalState::kFailed && onlySlot < 0) {
            state_ = GoalState::kRunning;
            skipTreasure_.insert(table * 100 + best);
            plan_ = Plan{};
        }
        return;
    }
    here = Atlas::HeroCell();
    for (const auto& s : spots) {
        if (s.first.col != here.col || s.first.row != here.row) continue;
        // Face reports true once the hero faces it, then Z takes it; standing on none of the spots
        // does nothing this step.
        if (Face(s.second)) Press(kZ);
        return;
    }
}

}  // namespace walk
