// The autopilot in conversations (shops, inns, the church, the hideout) and
// in the command menu.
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

// Answers one step of the conversation on screen, chosen by gs.conversationState; shop steps go to
// ShopConversation and any step not listed is pressed through with Z. The service_ job set by a
// goal decides each answer, and service_.done is how the goal learns the service happened.
void Bot::Conversation() {
    doing_ = "conversation " + std::to_string(gs.conversationState);
    int s = gs.conversationState;
    auto choose = [&](int want) { Choose(want); };
    switch (s) {
        case ConversationStep::QuestionChoice:
        case ConversationStep::WeddingChoice: {
            // Before the choice runs, Z is pressed only while ChoiceState is 0; other states wait.
            if (gs.ChoiceState != ChoiceStep::Running) {
                if (gs.ChoiceState == 0) Press(kZ);
                return;
            }
            // NextAnswerYes gives the answer, and answer_ advances only after Z confirms it.
            bool yes = NextAnswerYes();
            if (gs.cursorIndex != (yes ? 0 : 1)) {
                MoveCursorTo(gs.cursorIndex, yes ? 0 : 1);
            } else {
                Press(kZ);
                ++answer_;
            }
            return;
        }
        case ConversationStep::InnOffer:  // the inn
            if (service_.kind == ServiceJob::kInn && !service_.done) {
                // Marked done on the step the cursor already sits on the first choice, the same
                // step Choose presses Z.
                if (gs.ChoiceState == ChoiceStep::Running && gs.cursorIndex == 0) service_.done = true;
                choose(0);
            } else {
                choose(1);
            }
            return;
        case ConversationStep::ShopWelcome:
        case ConversationStep::BuyList:
        case ConversationStep::BuyAgain:
        case ConversationStep::BuyQuestion:
        case ConversationStep::Bought:
        case ConversationStep::BuyNoGold:
        case ConversationStep::BagFull:
        case ConversationStep::SellList:
        case ConversationStep::SellAgain:
        case ConversationStep::SellQuestion:
        case ConversationStep::Sold:
        case ConversationStep::PurseFull:
        case ConversationStep::NotForSale: ShopConversation(s); return;
        case ConversationStep::ChurchPick: {  // church: whom to revive
            // want is 0 when the hero is down, 1 when the companion is, else -1; X leaves when
            // this is no church job, nobody is down, or the gold already ran out.
            int want = gs.party[0].hp <= 0 ? 0 : (Companion() && gs.party[gs.companionRow].hp <= 0) ? 1 : -1;
            if (service_.kind != ServiceJob::kChurch || want < 0 || noMoney_) {
                Press(kX);
                return;
            }
            if (gs.PickState != PickStep::Running) return;
            if (gs.cursorIndex != want)
                MoveCursorTo(gs.cursorIndex, want);
            else
                Press(kZ);
            return;
        }
        case ConversationStep::ChurchQuestion: choose(0); return;
        case ConversationStep::Reviving: return;
        case ConversationStep::Revived:
            service_.done = true;
            Press(kZ);
            return;
        case ConversationStep::ChurchNoGold:
            // noMoney_ makes later church picks leave with X at once.
            noMoney_ = true;
            Press(kZ);
            return;
        case ConversationStep::HideoutChoice: {  // the hideout
            int want = -1;
            // Choice 0 takes, 1 leaves, 2 is the keeper; once the job is done X leaves instead.
            if (!service_.done) {
                if (service_.kind == ServiceJob::kTake) want = 0;
                if (service_.kind == ServiceJob::kLeave) want = 1;
                if (service_.kind == ServiceJob::kKeeper) want = 2;
            }
            if (gs.ChoiceState != ChoiceStep::Running) return;
            if (want < 0) {
                Press(kX);
            } else if (gs.cursorIndex != want) {
                MoveCursorTo(gs.cursorIndex, want);
            } else {
                Press(kZ);
                // take is not done until the heroine is picked below.
                if (want != 0) service_.done = true;
            }
            return;
        }
        case ConversationStep::HideoutPick: {  // whom to take along
            if (gs.PickState != PickStep::Running) return;
            int at = 0, want = -1;
            // The pick list holds joined members from row 1 in row order, and want is the
            // heroine's place in it: with rows 2 and 5 joined, row 5 is at 1.
            for (int r = 1; r < kPartySize; ++r) {
                if (gs.party[r].joined != 1) continue;
                if (r == service_.heroine) want = at;
                ++at;
            }
            if (want < 0) {
                Fail(std::string("cannot take ") + kHeroines[service_.heroine]);
                return;
            }
            if (gs.cursorIndex != want) {
                MoveCursorTo(gs.cursorIndex, want);
            } else {
                Press(kZ);
                service_.done = true;
            }
            return;
        }
        case ConversationStep::Reviving + ConversationStep::Closing: return;
        default: Press(kZ); return;
    }
}

// A choice of the conversation's list: the cursor to `want`, then decide.
void Bot::Choose(int want) {
    // One cursor move or the Z press per step, and nothing until the choice runs.
    if (gs.ChoiceState != ChoiceStep::Running) return;
    if (gs.cursorIndex != want)
        MoveCursorTo(gs.cursorIndex, want);
    else
        Press(kZ);
}

// At the shop's counter: buying or selling what the service asks.
void Bot::ShopConversation(int s) {
    auto choose = [&](int want) { Choose(want); };
    switch (s) {
        case ConversationStep::ShopWelcome:  // buy or sell
            // On the welcome list 0 is buy and 1 is sell; a finished or unrelated job leaves with
            // X.
            if (service_.kind == ServiceJob::kBuy && !service_.done) {
                if (gs.cursorIndex != 0)
                    Hold(kUp);
                else
                    Press(kZ);
            } else if (service_.kind == ServiceJob::kSell && !service_.done) {
                if (gs.cursorIndex != 1)
                    Hold(kDown);
                else
                    Press(kZ);
            } else {
                Press(kX);
            }
            return;
        case ConversationStep::BuyList:
        case ConversationStep::BuyAgain: {
            int want = -1;
            // The last list index holding the item wins; none found leaves with X.
            if (service_.kind == ServiceJob::kBuy && !service_.done)
                for (int i = 0; i < gs.shopCount; ++i)
                    if (ShopItem(gs.currentShop, i) == service_.item) want = i;
            if (want < 0) {
                Press(kX);
            } else if (gs.cursorIndex != want) {
                MoveCursorTo(gs.cursorIndex, want);
            } else {
                Press(kZ);
            }
            return;
        }
        case ConversationStep::BuyQuestion: choose(0); return;
        case ConversationStep::Bought:
            // Each purchase counts down, and the last one marks done so the next list visit
            // leaves.
            if (service_.kind == ServiceJob::kBuy && --service_.count <= 0) service_.done = true;
            Press(kZ);
            return;
        case ConversationStep::BuyNoGold:
        case ConversationStep::BagFull:
            // No gold or no room ends the job early, and the goal still ends done.
            service_.done = true;
            Press(kZ);
            return;
        case ConversationStep::SellList:
        case ConversationStep::SellAgain: {
            int want = -1;
            // The sell list follows the bag, so the cursor goes to the item's bag slot.
            if (service_.kind == ServiceJob::kSell && !service_.done) want = BagSlotOf(service_.item);
            if (want < 0) {
                Press(kX);
            } else if (gs.cursorIndex != want) {
                MoveCursorTo(gs.cursorIndex, want);
            } else {
                Press(kZ);
            }
            return;
        }
        case ConversationStep::SellQuestion: choose(0); return;
        case ConversationStep::Sold:
            if (service_.kind == ServiceJob::kSell && --service_.count <= 0) service_.done = true;
            Press(kZ);
            return;
        case ConversationStep::PurseFull:
        case ConversationStep::NotForSale:
            service_.done = true;
            Press(kZ);
            return;
        default: return;
    }
}

// Leaves the menu, page by page.
void Bot::LeaveMenu(int s) {
    // Backs out of the menu: pages past their list and picks go on with Z, as does the equipment
    // page's bag-full step, and everything else backs out with X.
    if (s == MenuStep::DeadCaster) {
        Press(kX);
    } else if (gs.warpState >= WarpStep::Chosen) {
        Press(kZ);  // a warp under way: let it go on
    } else if (s == MenuStep::ItemPage && gs.fieldItemState != PageStep::List &&
               gs.fieldItemState != PageStep::AllyPick && gs.fieldItemState != PageStep::WarpPick) {
        Press(kZ);
    } else if (s == MenuStep::SpellPage && gs.fieldSpellState != PageStep::List &&
               gs.fieldSpellState != PageStep::AllyPick && gs.fieldSpellState != PageStep::WarpPick) {
        Press(kZ);
    } else if (s == MenuStep::EquipPage && gs.equipState == EquipStep::BagFull) {
        Press(kZ);
    } else {
        Press(kX);
    }
}

// Drives the command menu for menu_ one key per step; with no pending job it backs out through
// LeaveMenu.
void Bot::Menu() {
    doing_ = "menu " + std::to_string(gs.menuState);
    MenuJob& job = menu_;
    int s = gs.menuState;
    bool wanted = job.kind != MenuJob::kNone && !job.done;
    // Nothing is pressed while the menu is opening or closing.
    if (s == MenuStep::Closing || s == MenuStep::Requested) return;
    if (!wanted) {
        LeaveMenu(s);
        return;
    }
    // Command positions: 0 items, 1 spells (also warping), 2 equipment, 4 save, 5 load.
    int command = 0;
    switch (job.kind) {
        case MenuJob::kUseItem: command = 0; break;
        case MenuJob::kCast:
        case MenuJob::kWarp: command = 1; break;
        case MenuJob::kEquip: command = 2; break;
        case MenuJob::kSave: command = 4; break;
        case MenuJob::kLoad: command = 5; break;
        default: break;
    }
    auto pickMember = [&](int row) {
        if (gs.PickState != PickStep::Running) return;
        // Member picks show the hero at 0 and the companion at 1, so any non-zero row maps to 1.
        int want = row == 0 ? 0 : 1;
        if (gs.cursorIndex != want)
            MoveCursorTo(gs.cursorIndex, want);
        else
            Press(kZ);
    };
    switch (s) {
        case MenuStep::Commands:
            if (gs.cursorIndex != command)
                MoveCursorTo(gs.cursorIndex, command);
            else
                Press(kZ);
            return;
        case MenuStep::ItemPage: {
            int st = gs.fieldItemState;
            if (st == PageStep::List) {
                int at = BagSlotOf(job.item);
                // The item is gone from the bag: the job ends and X leaves.
                if (at < 0) {
                    job.done = true;
                    Press(kX);
                } else if (gs.cursorIndex != at) {
                    MoveCursorTo(gs.cursorIndex, at);
                } else {
                    Press(kZ);
                }
            } else if (st == PageStep::AllyPick) {
                pickMember(job.target);
            } else if (st == PageStep::WarpPick) {
                if (gs.warpState == WarpStep::Towns) {
                    // job.warp is the warp list position WarpGoal found.
                    if (gs.cursorIndex != job.warp)
                        MoveCursorTo(gs.cursorIndex, job.warp);
                    else
                        Press(kZ);
                } else {
                    if (gs.warpState >= WarpStep::Flashing) job.done = true;  // the warp is under way
                    Press(kZ);
                }
            } else if (st == PageStep::Using) {
                Press(kZ);
            } else {
                // Any other page state is taken as the end of the use.
                job.done = true;
                Press(kZ);
            }
            return;
        }
        case MenuStep::CasterPick: pickMember(job.member); return;
        case MenuStep::DeadCaster:
            job.done = true;
            Press(kX);
            return;
        case MenuStep::SpellPage: {
            int st = gs.fieldSpellState;
            if (st == PageStep::List) {
                int at = SpellIndex(job.member, job.item);
                if (at < 0) {
                    job.done = true;
                    Press(kX);
                } else if (gs.cursorIndex != at) {
                    MoveCursorTo(gs.cursorIndex, at);
                } else {
                    Press(kZ);
                }
            } else if (st == PageStep::AllyPick) {
                pickMember(job.target);
            } else if (st == PageStep::WarpPick) {
                if (gs.warpState == WarpStep::Towns) {
                    if (gs.cursorIndex != job.warp)
                        MoveCursorTo(gs.cursorIndex, job.warp);
                    else
                        Press(kZ);
                } else {
                    if (gs.warpState >= WarpStep::Flashing) job.done = true;  // the warp is under way
                    Press(kZ);
                }
            } else if (st == PageStep::Using) {
                Press(kZ);
            } else {
                job.done = true;
                Press(kZ);
            }
            return;
        }
        case MenuStep::OwnerPick: pickMember(job.member); return;
        case MenuStep::EquipPage: {
            int kind = ItemTable[job.item].kind;
            int st = gs.equipState;
            // Checked first on every step, so the job ends as soon as the item is worn.
            if (gs.party[job.member].equipment[kind - 1] == job.item) {
                job.done = true;
                Press(kX);
                return;
            }
            if (st == EquipStep::Start) return;
            if (st == EquipStep::Slots) {
                if (gs.cursorIndex != kind - 1)
                    MoveCursorTo(gs.cursorIndex, kind - 1);
                else
                    Press(kZ);
            } else if (st == EquipStep::TakeOffOrOn) {
                if (gs.ChoiceState != ChoiceStep::Running) return;
                if (gs.cursorIndex != 0)
                    MoveCursorTo(gs.cursorIndex, 0);
                else
                    Press(kZ);
            } else if (st == EquipStep::Candidates) {
                int at = -1;
                // The candidate list is searched for the first entry holding the item.
                for (int i = 0; i < kInventorySize; ++i)
                    if (gs.EquipCandidates[i].item == job.item) {
                        at = i;
                        break;
                    }
                if (at < 0) {
                    job.done = true;
                    Press(kX);
                } else if (gs.cursorIndex != at) {
                    MoveCursorTo(gs.cursorIndex, at);
                } else {
                    Press(kZ);
                }
            } else {
                job.done = true;
                Press(kZ);
            }
            return;
        }
        default: Press(kX); return;
    }
}

}  // namespace walk
