#pragma once
// The autopilot: each frame it reads the store and chooses the keys to hold,
// as a player would, to reach the goal it was given. It never writes the
// store; everything it does goes through the keys.
#include <set>
#include <string>
#include <vector>

#include "core/character.h"
#include "walk/atlas.h"
#include "walk/route.h"

namespace walk {

struct Keys {
    int pad = 0;  // PAD_INPUT_* bits
    bool escape = false;
};

enum class GoalState { kRunning, kDone, kFailed };

// What the run counts, per chapter.
struct Tally {
    int battles = 0;  // fought to the end (won or lost)
    int grind = 0;    // of those, fought to grind (a grind goal, or levels before a lost fight again)
    int fled = 0;
    int deaths = 0;   // battles lost (the party wakes at the hideout)
    int falls = 0;    // members fallen, in battle or in the field
    int retreats = 0; // times the party turned back to an inn
    int scenes = 0;
};

class Bot {
public:
    explicit Bot(const Atlas& atlas) : atlas_(atlas) {}

    void Begin(const Goal& goal);
    // Where a lost fight sends the party to grind (the route's last grind).
    void SetGrindTown(int town) { lastGrindTown_ = town; }
    Keys Tick();
    // The keys the game was given this frame (a press needs a release first).
    void Sent(const Keys& keys);
    GoalState State() const { return state_; }
    const std::string& Why() const { return why_; }
    // A one-line account of what the bot is doing (for failure reports).
    std::string Doing() const;

    Tally tally;
    std::vector<int> scenesSeen;  // story scenes started, in order
    bool saveSucceeded = false;

private:
    // The screens the keys are chosen for.
    void Title();
    void NameEntry();
    void Scene();
    void Ending();
    void SaveScreen();
    void LoadScreen();
    void Battle();
    struct BattleChoice {
        enum Command { kFight, kFlee, kDefend, kSpell, kItem } command = kFight;
        int spell = -1, item = -1, target = 0;
    };
    BattleChoice ChooseCommand(int member);
    void CareCommand(int member, int row, int low, bool sealed, BattleChoice* choice);
    void StrikeCommand(int row, int ours, bool sealed, BattleChoice* choice);
    void EnterCommand(const BattleChoice& choice, int member);
    void Conversation();
    void Choose(int want);
    void ShopConversation(int step);
    void Menu();
    void LeaveMenu(int step);
    void Field();

    // Goals acting in the free field.
    void FieldGoal();
    bool GoalPrelude();
    void MoveGoal();
    void TalkGoal();
    void TreasureGoal();
    void ServiceGoal();
    void EquipGoal();
    void HideoutGoal();
    void MenuGoal();
    void WarpGoal();
    bool Walk(const Target& target, const char* what);
    bool WalkToCell(int map, int col, int row);
    struct TalkFlags {
        bool pressed = false;  // decide was pressed facing the person
        bool talked = false;   // and a conversation followed
    };
    // Walks next to the person and speaks; the flags say how far it got.
    void TalkTo(int slot, TalkFlags* flags);
    bool Face(int dir);
    bool NeedsCare();
    bool Grind();
    bool GrindOnFloor();
    bool Weak();
    bool Escape();
    int NearestTown(bool inn);
    int WarpToward(const Target& target);
    bool CanWarp(bool here = true);
    bool WarpTo(int at);
    bool Revive(bool companionToo = true);
    bool Rest(int town);
    bool Stock();
    void Loot(int onlySlot);
    void Gear();
    int Reserve() const;

    // Key helpers: buttons fire once per press, so a press is always
    // followed by a frame with the button up.
    void Press(int bit);
    void Hold(int bits) { keys_.pad |= bits; }
    void MoveCursorTo(int current, int wanted);

    void Done();
    void Fail(const std::string& why);
    bool Expect();

    // The choices a conversation asks for, taken in order.
    bool NextAnswerYes();

    const Atlas& atlas_;
    Goal goal_;
    GoalState state_ = GoalState::kDone;
    std::string why_;
    Keys keys_;
    int lastPad_ = 0;

    // Per-goal progress.
    int phase_ = 0;
    int frames_ = 0;
    size_t answer_ = 0;
    TalkFlags talk_;          // the goal's own talk
    TalkFlags reviveTalk_, restTalk_, gearTalk_, stockTalk_;
    std::set<int> stockSkip_;
    TalkFlags* lastTalk_ = nullptr;
    Plan plan_;
    size_t planAt_ = 0;
    Cell planFrom_;
    int planMap_ = -1;
    int replans_ = 0;
    int walkFailFrames_ = 0;
    std::string doing_;

    // What the menu is asked to do.
    struct MenuJob {
        enum Kind { kNone, kEquip, kUseItem, kCast, kSave, kLoad, kWarp } kind = kNone;
        int member = 0;  // party row
        int item = -1;   // item or spell row
        int slot = 0;    // save slot, 0-9
        int target = 0;  // party row
        int warp = -1;   // warp list row
        bool done = false;
    } menu_;

    // What a service is asked to do.
    struct ServiceJob {
        enum Kind { kNone, kInn, kBuy, kSell, kChurch, kTake, kLeave, kKeeper } kind = kNone;
        int item = -1;
        int count = 0;
        int heroine = 0;
        bool done = false;
    } service_;

    int reviveTown_ = -1;
    bool noMoney_ = false;
    int goldTarget_ = 0;    // fighting for the priest's fee until this much gold
    bool earning_ = false;  // inside that fight (its rests revive nobody)
    bool warnedNoMoney_ = false;
    int restPhase_ = 0;

    // Grinding, and trying a lost fight again.
    int grindPhase_ = 0;
    int restTried_ = -100000;
    int lastGrindTown_ = -1;
    bool retryGrind_ = false;
    int retries_ = 0;
    bool retreating_ = false;
    int retreatTown_ = -1;
    int warpJob_ = -1;
    bool fresh_ = false;   // rested before a fight
    int restTown_ = -1;
    int grindLevel_ = 0;
    int grindTown_ = -1;
    int grindPlace_ = -1;  // a floor to fight on instead of the town's wild
    int lastGrindPlace_ = -1;
    int grindAtCol_ = -1, grindAtRow_ = -1;  // a stretch of the wild chosen by the route
    int grindLeg_ = 0;
    std::vector<Cell> grindSpots_;

    // Battle.
    bool battleSeen_ = false;
    bool fleeing_ = false;
    int lastBattleStep_ = 0;
    bool storyBattle_ = false;
    int lastScene_ = 0;
    bool wasDefeated_ = false;
    std::string lastEnemy_;
    int lastHp_[kPartySize] = {};
    struct Reward {
        bool seen = false;
        int shown = 0, enemy = 0, members = 0, cycle = 0;
    } lastReward_;
    std::set<int> skipTreasure_;
    int lootMap_ = -1;

    // Shopping for equipment.
    int gearItem_ = -1, gearRow_ = 0, gearShop_ = -1, countBefore_ = 0;
    std::set<int> gearSkip_;
};

// Names of party rows (1-8) as the route writes them.
int HeroineRow(const std::string& name);

}  // namespace walk
