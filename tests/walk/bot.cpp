/*
 * Plays the game one frame at a time as a scripted player working through goals. Each frame Tick
 * records scenes, battles, losses, flights, rewards and falls into the tallies, then hands control
 * to the handler for whichever screen the store shows (title, scene, ending, save, load, battle or
 * field), which builds keys_ with Press and Hold. Begin must be called before a goal's frames to
 * reset the per-goal state, and the caller reports the keys actually sent through Sent so Press
 * can tell a held button from a new press.
 */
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

// A name from the heroine table gives its row, searched from 1 so the hero's row 0 never matches;
// otherwise a number is accepted, so "2" gives 2 when kPartySize is above 2, while "0", anything
// too large, and non-numbers (atoi gives 0) give -1.
int HeroineRow(const std::string& name) {
    for (int r = 1; r < kPartySize; ++r)
        if (name == kHeroines[r]) return r;
    int n = std::atoi(name.c_str());
    return n >= 1 && n < kPartySize ? n : -1;
}

// ---- goals ----------------------------------------------------------------

void Bot::Begin(const Goal& goal) {
    goal_ = goal;
    state_ = GoalState::kRunning;
    why_.clear();
    phase_ = 0;
    frames_ = 0;
    restTried_ = -100000;  // frames_ counts from this goal's start
    answer_ = 0;
    talk_ = reviveTalk_ = restTalk_ = gearTalk_ = TalkFlags{};
    lastTalk_ = nullptr;
    plan_ = Plan{};
    planAt_ = 0;
    planMap_ = -1;
    replans_ = 0;
    walkFailFrames_ = 0;
    menu_ = MenuJob{};
    service_ = ServiceJob{};
    doing_ = goal.text;
    wasDefeated_ = false;
    saveSucceeded = false;
    lootMap_ = gs.mapNumber;
    goldTarget_ = 0;
    retryGrind_ = false;
    retries_ = 0;
    retreating_ = false;
    warpJob_ = -1;
    fresh_ = false;
    restTown_ = -1;
    // For grind, arg 0 is the level and arg 2 the town; arg 3 picks "in" (arg 4 a map name) or
    // "at" (args 4 and 5 a cell), and the unused form stays -1.
    if (goal.verb == "grind") {
        grindLevel_ = Arg(goal, 0);
        grindTown_ = FindMapByName(ArgS(goal, 2).c_str());
        lastGrindTown_ = grindTown_;
        grindPlace_ = ArgS(goal, 3) == "in" ? FindMapByName(ArgS(goal, 4).c_str()) : -1;
        lastGrindPlace_ = grindPlace_;
        grindAtCol_ = ArgS(goal, 3) == "at" ? Arg(goal, 4) : -1;
        grindAtRow_ = ArgS(goal, 3) == "at" ? Arg(goal, 5) : -1;
        grindLeg_ = 0;
        grindPhase_ = 0;
        grindSpots_.clear();
    }
}

// Done and Fail change only a running goal, so whichever comes first stands and a later call is
// ignored.
void Bot::Done() {
    if (state_ == GoalState::kRunning) state_ = GoalState::kDone;
}

void Bot::Fail(const std::string& why) {
    if (state_ == GoalState::kRunning) {
        state_ = GoalState::kFailed;
        why_ = why;
    }
}

std::string Bot::Doing() const { return doing_; }

// The pad sent this frame, which Press checks on the next frame.
void Bot::Sent(const Keys& keys) { lastPad_ = keys.pad; }

// A button held on the previous frame is skipped for this one, so repeated calls press it at most
// every other frame.
void Bot::Press(int bit) {
    if (lastPad_ & bit) return;  // let it go first, so the next press is new
    keys_.pad |= bit;
}

// One held step toward the wanted index per call; nothing when already there.
void Bot::MoveCursorTo(int current, int wanted) {
    if (current < wanted) Hold(kDown);
    else if (current > wanted) Hold(kUp);
}

// For "talk 3 yes no", answer_ 0 reads "yes", answer_ 1 reads "no" and answer_ 2 is past the end,
// so yes; any word except "no" counts as yes.
bool Bot::NextAnswerYes() {
    // talk SLOT ANSWER...: the answers after the slot, in order; yes when
    // the route gives no more.
    size_t at = 1 + answer_;
    if ((goal_.verb == "talk" || goal_.verb == "fight") && at < goal_.args.size()) return goal_.args[at] != "no";
    return true;
}

Keys Bot::Tick() {
    // Cleared each frame, so only what this frame's handler presses or holds is sent.
    keys_ = Keys{};
    ++frames_;
    // Scenes seen, for the gallery check.
    static bool inScene = false;
    // The static flag is shared by every Bot and outlives goals; a scene is counted once when it
    // starts, and gallery replays are not counted.
    if (gs.cgEventState > 0 && !inScene && gs.sceneFromGallery == 0) {
        inScene = true;
        scenesSeen.push_back(gs.sceneNumber);
        ++tally.scenes;
    }
    if (gs.cgEventState == 0) inScene = false;

    if (gs.battleStep != 0 && gs.battle.enemy.name) lastEnemy_ = gs.battle.enemy.name;
    if (gs.battleStep != 0 && !battleSeen_) {
        battleSeen_ = true;
        fleeing_ = false;
        // Enemy indices from 50 up count as story battles, except 71 and 72.
        storyBattle_ = gs.battleEnemyIndex >= 50 && gs.battleEnemyIndex != 71 && gs.battleEnemyIndex != 72;
    }
    // The battle has already ended here, so the outcome comes from the step seen on the previous
    // frame; a loss is counted both as a death and as a battle, and only an End reached while
    // fleeing counts as fled instead.
    if (gs.battleStep == 0 && battleSeen_) {
        battleSeen_ = false;
        if (lastBattleStep_ == BattleStep::Lost || lastBattleStep_ == BattleStep::LostWait) {
            if (std::getenv("WALK_LOSSES"))
                std::fprintf(stderr, "walk: lost to %s (hero level %d, %s)\n", lastEnemy_.c_str(), gs.party[0].level,
                             goal_.text.c_str());
            ++tally.deaths;
            wasDefeated_ = true;
        }
        if (lastBattleStep_ == BattleStep::End && fleeing_) {
            ++tally.fled;
        } else {
            ++tally.battles;
            if (goal_.verb == "grind" || retryGrind_ || earning_) ++tally.grind;
        }
    }
    // Taken once, on the first Rewards frame, counting only members still above 0 HP.
    if (gs.battleStep == BattleStep::Rewards && lastBattleStep_ != BattleStep::Rewards) {
        lastReward_.shown = gs.battle.experienceShown;
        lastReward_.enemy = gs.battle.enemy.experience;
        lastReward_.members = 0;
        for (int r : Members()) lastReward_.members += gs.party[r].hp > 0;
        lastReward_.cycle = gs.clearCount;
        lastReward_.seen = true;
    }
    // Updated after the checks above, which compare against the previous frame.
    lastBattleStep_ = gs.battleStep;
    // Members who fall, in battle or in the field.
    for (int r = 0; r < kPartySize; ++r) {
        // Only the hero and the current companion are watched; others are stored as 0, so a member
        // who joins is not counted as falling until their HP later drops from above 0.
        bool along = r == 0 || (Companion() && r == gs.companionRow);
        if (along && lastHp_[r] > 0 && gs.party[r].hp <= 0) ++tally.falls;
        lastHp_[r] = along ? gs.party[r].hp : 0;
    }

    // The tallies above keep running after the goal has finished or failed.
    if (state_ != GoalState::kRunning) return keys_;
    if (goal_.verb == "expect") {
        // A check of the store: it needs no screen of its own.
        if (Expect()) Done();
        return keys_;
    }
    if (gs.endingState > 0 && (goal_.verb == "talk" || goal_.verb == "fight") && talk_.pressed) {
        Done();  // the talk led to the ending; the next goal answers it
        return keys_;
    }
    if (gs.titleState > 0 && goal_.verb == "ending" && phase_ == 1) {
        Done();  // answered no: back at the title
        return keys_;
    }
    // The first matching screen wins, so battle and field come only when no other screen is up.
    if (gs.titleState > 0)
        Title();
    else if (gs.cgEventState > 0)
        Scene();
    else if (gs.endingState > 0)
        Ending();
    else if (gs.saveState > 0)
        SaveScreen();
    else if (gs.loadState > 0)
        LoadScreen();
    else if (gs.battleStep != 0)
        Battle();
    else
        Field();
    return keys_;
}

// ---- title, scenes, ending, save and load ----------------------------------

void Bot::Title() {
    doing_ = "title";
    if (gs.titleState == TitleStep::Load || gs.loadState > 0) {
        LoadScreen();
        return;
    }
    if (gs.titleState == TitleStep::NameEntry) {
        NameEntry();
        return;
    }
    // Only the menu step takes input; other title steps are left to run.
    if (gs.titleState != TitleStep::Menu) return;
    int want = -1;
    if (goal_.verb == "newgame") want = 0;
    if (goal_.verb == "continue") want = 1;
    if (goal_.verb == "expect" && ArgS(goal_, 0) == "title") {
        Done();
        return;
    }
    if (want < 0) {
        Fail("the title screen came up");
        return;
    }
    // Both choices are reached by moving the cursor to the index and then pressing Z once it is
    // there.
    if (gs.cursorIndex != want)
        MoveCursorTo(gs.cursorIndex, want);
    else
        Press(kZ);
}

void Bot::NameEntry() {
    doing_ = "name entry";
    // The name, one character at a time (UTF-8).
    std::vector<std::string> chars;
    const std::string& name = ArgS(goal_, 0);
    for (size_t i = 0; i < name.size();) {
        // The lead byte gives the UTF-8 length: 0xxxxxxx is 1 byte, 110xxxxx 2, 1110xxxx 3,
        // anything else 4, so "é" (0xC3 0xA9) is taken as 2 bytes.
        size_t n = (name[i] & 0x80) == 0 ? 1 : (name[i] & 0xE0) == 0xC0 ? 2 : (name[i] & 0xF0) == 0xE0 ? 3 : 4;
        chars.push_back(name.substr(i, n));
        i += n;
    }
    int typed = gs.nameLength;
    for (int k = 0; k < typed && k < static_cast<int>(chars.size()); ++k) {
        if (chars[k] != gs.nameSlots[k]) {
            Press(kX);  // a wrong character: take it back
            return;
        }
    }
    bool onConfirm = gs.cursorY == 400;
    // With every character typed, an extra one is erased, otherwise the cursor goes down to the
    // confirm row and presses there.
    if (typed >= static_cast<int>(chars.size())) {
        if (typed > static_cast<int>(chars.size())) {
            Press(kX);
        } else if (onConfirm) {
            Press(kZ);
        } else {
            Hold(kDown);
        }
        return;
    }
    // Where the next character is.
    int tg = -1, tr = -1, tc = -1;
    // The first match in group, row and column order wins; the break leaves only the column loop,
    // and the tg checks stop the outer two.
    for (int g = 0; g < kNameGroups && tg < 0; ++g)
        for (int r = 0; r < kNameRows && tg < 0; ++r)
            for (int c = 0; c < kNameColumns; ++c)
                if (chars[typed] == NameGridEntry(g, r, c)) {
                    tg = g;
                    tr = r;
                    tc = c;
                    break;
                }
    if (tg < 0) {
        Fail("the name entry has no " + chars[typed]);
        return;
    }
    if (onConfirm) {
        Hold(kUp);
        return;
    }
    // Groups sit side by side, so a group's rows share one nameGridRow range; with 5 rows and 10
    // columns, grid row 7 and column 3 are group 1, row 2, across 13.
    int across = (gs.nameGridRow / kNameRows) * kNameColumns + gs.nameGridColumn;
    int row = gs.nameGridRow % kNameRows;
    int targetAcross = tg * kNameColumns + tc;
    bool columnHasRow = NameGridEntry(across / kNameColumns, tr, across % kNameColumns)[0] != '\0';
    // Vertical moves come first only when the current column has an entry on the target row, so
    // the cursor never crosses empty entries; otherwise it moves across first.
    if (row != tr && columnHasRow)
        Hold(row < tr ? kDown : kUp);
    else if (across != targetAcross)
        Hold(across < targetAcross ? kRight : kLeft);
    else if (row != tr)
        Hold(row < tr ? kDown : kUp);
    else
        Press(kZ);
}

void Bot::Scene() {
    doing_ = "scene " + std::to_string(gs.sceneNumber);
    if (gs.cgEventState != SceneStep::Play) return;
    // With the text hidden, X is pressed instead of paging on.
    if (gs.textHidden == 1) {
        Press(kX);
        return;
    }
    Press(kZ);  // page by page, as a reader would
}

void Bot::Ending() {
    doing_ = "ending";
    if (gs.endingState == EndingStep::Picture) {
        Press(kZ);
        return;
    }
    if (gs.endingState != EndingStep::Question) return;
    if (goal_.verb != "ending") {
        Fail("the ending came up");
        return;
    }
    // The first choice answers yes, the second no.
    int want = ArgS(goal_, 0) == "yes" ? 0 : 1;
    if (gs.ChoiceState != ChoiceStep::Running) return;
    if (gs.cursorIndex != want)
        MoveCursorTo(gs.cursorIndex, want);
    else
        Press(kZ);
    // Set on every frame of the running question, so Tick can finish the goal once the title
    // returns.
    phase_ = 1;
}

void Bot::SaveScreen() {
    doing_ = "save screen";
    // The route's slot is 1-based; any goal other than save gets -1, which backs out of the list.
    int slot = goal_.verb == "save" ? Arg(goal_, 0) - 1 : -1;
    switch (gs.saveState) {
        case SaveStep::List:
            // After a save has succeeded, the list is left instead of saving again.
            if (slot < 0 || menu_.done) {
                Press(kX);
            } else if (gs.cursorIndex != slot) {
                MoveCursorTo(gs.cursorIndex, slot);
            } else {
                Press(kZ);
            }
            break;
        case SaveStep::Question:
            if (gs.ChoiceState != ChoiceStep::Running) break;
            // Index 0 is always the choice taken at the question.
            if (gs.cursorIndex != 0)
                MoveCursorTo(gs.cursorIndex, 0);
            else
                Press(kZ);
            break;
        case SaveStep::Failed:
            Fail("the save failed");
            break;
        case SaveStep::Saved:
            menu_.done = true;
            saveSucceeded = true;
            Press(kZ);
            break;
        default: break;
    }
}

void Bot::LoadScreen() {
    doing_ = "load screen";
    // Continue and load both name a 1-based slot; other goals back out of the list.
    int slot = (goal_.verb == "continue" || goal_.verb == "load") ? Arg(goal_, 0) - 1 : -1;
    switch (gs.loadState) {
        case LoadStep::List:
            if (slot < 0) {
                Press(kX);
            } else if (gs.slotSummaries[slot].present != 0) {
                Fail("slot " + std::to_string(slot + 1) + " is empty");
            } else if (gs.cursorIndex != slot) {
                MoveCursorTo(gs.cursorIndex, slot);
            } else {
                Press(kZ);
            }
            break;
        case LoadStep::Question:
            if (gs.ChoiceState != ChoiceStep::Running) break;
            if (gs.cursorIndex != 0)
                MoveCursorTo(gs.cursorIndex, 0);
            else
                Press(kZ);
            menu_.done = true;
            break;
        default: break;
    }
}

// ---- the field ----------------------------------------------------------------

void Bot::Field() {
    // Transitions are left to run with no input.
    if (gs.transitionState > 0) {
        doing_ = "transition " + std::to_string(gs.transitionState);
        return;
    }
    if (gs.FieldMessageState > 0 || gs.SearchState > 0) {
        doing_ = "field message";
        Press(kZ);
        return;
    }
    if (gs.conversationState > 0) {
        // A conversation opening after the talk press marks that talk as having happened.
        if (lastTalk_ && lastTalk_->pressed) lastTalk_->talked = true;
        Conversation();
        return;
    }
    if (gs.menuState > 0) {
        Menu();
        return;
    }
    // Only with no transition, message, conversation or menu open does the goal's own field work
    // run.
    FieldGoal();
}

}  // namespace walk
