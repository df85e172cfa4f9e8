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

namespace walk {

namespace {

constexpr int kZ = PAD_INPUT_1;  // decide
constexpr int kX = PAD_INPUT_2;  // cancel, the command menu
constexpr int kUp = PAD_INPUT_UP, kDown = PAD_INPUT_DOWN, kLeft = PAD_INPUT_LEFT, kRight = PAD_INPUT_RIGHT;

int DirBit(int dir) {
    static const int kBits[] = {PAD_INPUT_LEFT, PAD_INPUT_RIGHT, PAD_INPUT_UP, PAD_INPUT_DOWN};
    return dir >= 0 && dir < 4 ? kBits[dir] : 0;
}

const char* const kHeroines[] = {"", "マリサ", "ミネア", "マーニャ", "ルイーダ", "ビアンカ", "ルル", "アリーナ", "ピサコ"};

int Arg(const Goal& g, size_t i, int fallback = 0) {
    return i < g.args.size() ? std::atoi(g.args[i].c_str()) : fallback;
}

std::string ArgS(const Goal& g, size_t i) { return i < g.args.size() ? g.args[i] : ""; }

int ItemRow(const std::string& name) {
    int row = FindItemByName(name.c_str());
    return row;
}

int CountOf(int item) {
    for (const InventorySlot& s : gs.Inventory)
        if (s.item == item) return s.count;
    return 0;
}

int BagSlotOf(int item) {
    for (int i = 0; i < kInventorySize; ++i)
        if (gs.Inventory[i].item == item) return i;
    return -1;
}

bool Knows(int row, int spell) {
    const CharacterRecord& c = gs.party[row];
    for (int s : c.spells)
        if (s == spell) return true;
    return false;
}

int SpellIndex(int row, int spell) {
    const CharacterRecord& c = gs.party[row];
    for (int i = 0; i < kMaxKnownSpells; ++i)
        if (c.spells[i] == spell) return i;
    return -1;
}

bool Companion() { return HasCompanion(); }

int Pct(int a, int b) { return b > 0 ? a * 100 / b : 100; }

// The rows of the members in the party: the hero, then the companion.
std::vector<int> Members() {
    std::vector<int> m{0};
    if (Companion()) m.push_back(gs.companionRow);
    return m;
}

bool InWild() {
    if (gs.mapNumber < 0 || gs.mapNumber >= MapRowCount()) return false;
    return MapTable[gs.mapNumber].kind != Place;
}

// The best healing spell the member knows and can pay for: row, or -1.
int HealSpell(int row, bool big) {
    static const char* const kHeals[] = {"ベホホマ", "ベホホイミ", "ホホイミ"};
    for (const char* name : kHeals) {
        int s = FindSpellByName(name);
        if (!big && std::strcmp(name, "ベホホマ") == 0) continue;
        if (s >= 0 && Knows(row, s) && gs.party[row].mp >= SpellTable[s].cost) return s;
    }
    return -1;
}

int HerbInBag() {
    for (const char* name : {"超薬草", "薬草"}) {
        int item = FindItemByName(name);
        if (CountOf(item) > 0) return item;
    }
    return -1;
}

int BlowEstimate(int attack, int defence) {
    int v = (attack + attack / 20) / 2 - defence / 4;
    return v > 1 ? v : 1;
}

}  // namespace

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
    if (goal.verb == "grind") {
        grindLevel_ = Arg(goal, 0);
        grindTown_ = FindMapByName(ArgS(goal, 2).c_str());
        lastGrindTown_ = grindTown_;
        grindLeg_ = 0;
        grindPhase_ = 0;
        grindSpots_.clear();
    }
}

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

void Bot::Sent(const Keys& keys) { lastPad_ = keys.pad; }

void Bot::Press(int bit) {
    if (lastPad_ & bit) return;  // let it go first, so the next press is new
    keys_.pad |= bit;
}

void Bot::MoveCursorTo(int current, int wanted) {
    if (current < wanted) Hold(kDown);
    else if (current > wanted) Hold(kUp);
}

bool Bot::NextAnswerYes() {
    // talk SLOT ANSWER...: the answers after the slot, in order; yes when
    // the route gives no more.
    size_t at = 1 + answer_;
    if ((goal_.verb == "talk" || goal_.verb == "fight") && at < goal_.args.size()) return goal_.args[at] != "no";
    return true;
}

Keys Bot::Tick() {
    keys_ = Keys{};
    ++frames_;
    // Scenes seen, for the gallery check.
    static bool inScene = false;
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
        storyBattle_ = gs.battleEnemyIndex >= 50 && gs.battleEnemyIndex != 71 && gs.battleEnemyIndex != 72;
    }
    if (gs.battleStep == 0 && battleSeen_) {
        battleSeen_ = false;
        if (lastBattleStep_ == BattleStep::Lost || lastBattleStep_ == BattleStep::LostWait) {
            if (std::getenv("WALK_LOSSES"))
                std::fprintf(stderr, "walk: lost to %s (hero level %d, %s)\n", lastEnemy_.c_str(), gs.party[0].level,
                             goal_.text.c_str());
            ++tally.deaths;
            ++tally.battles;
            wasDefeated_ = true;
        } else if (lastBattleStep_ == BattleStep::End && fleeing_) {
            ++tally.fled;
        } else {
            ++tally.battles;
        }
    }
    if (gs.battleStep == BattleStep::Rewards && lastBattleStep_ != BattleStep::Rewards) {
        lastReward_.shown = gs.battle.experienceShown;
        lastReward_.enemy = gs.battle.enemy.experience;
        lastReward_.members = 0;
        for (int r : Members()) lastReward_.members += gs.party[r].hp > 0;
        lastReward_.cycle = gs.clearCount;
        lastReward_.seen = true;
    }
    lastBattleStep_ = gs.battleStep;
    // Members who fall, in battle or in the field.
    for (int r = 0; r < kPartySize; ++r) {
        bool along = r == 0 || (Companion() && r == gs.companionRow);
        if (along && lastHp_[r] > 0 && gs.party[r].hp <= 0) ++tally.falls;
        lastHp_[r] = along ? gs.party[r].hp : 0;
    }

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
    int across = (gs.nameGridRow / kNameRows) * kNameColumns + gs.nameGridColumn;
    int row = gs.nameGridRow % kNameRows;
    int targetAcross = tg * kNameColumns + tc;
    bool columnHasRow = NameGridEntry(across / kNameColumns, tr, across % kNameColumns)[0] != '\0';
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
    int want = ArgS(goal_, 0) == "yes" ? 0 : 1;
    if (gs.ChoiceState != ChoiceStep::Running) return;
    if (gs.cursorIndex != want)
        MoveCursorTo(gs.cursorIndex, want);
    else
        Press(kZ);
    phase_ = 1;
}

void Bot::SaveScreen() {
    doing_ = "save screen";
    int slot = goal_.verb == "save" ? Arg(goal_, 0) - 1 : -1;
    switch (gs.saveState) {
        case SaveStep::List:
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

// ---- battle -----------------------------------------------------------------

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
    int row = member == 0 ? 0 : gs.companionRow;
    const CharacterRecord& me = gs.party[row];
    bool back = b.canGoBack == 1;
    // What to do: raise the fallen, heal the one in danger, flee from what
    // we should not fight, else strike (with a spell when it hits harder).
    enum { kFight, kFlee, kDefend, kSpell, kItem } command = kFight;
    int spell = -1, item = -1, target = 0;
    const EnemyDef& e = b.enemy;
    int actions = std::max(1, e.actionsPerRound);
    auto dangerTo = [&](const CharacterRecord& c) {
        int worst = BlowEstimate(e.attack * 6 / 5, c.defence);  // a strong blow, now and then a critical
        for (int k = 0; k < e.spellCount && k < kEnemySpells; ++k) {
            const char* name = e.spells[k] >= 0 ? SpellTable[e.spells[k]].name : "";
            // The most each lightning can do (its power and the tenth added).
            int power = std::strcmp(name, "ギーラ") == 0 ? 13 : std::strcmp(name, "ベギーラ") == 0 ? 38
                      : std::strcmp(name, "ベギーラゴン") == 0 ? 75 : 0;
            worst = std::max(worst, power);
        }
        return worst * actions;
    };
    int worst = -1;
    int worstMargin = 1 << 30;
    for (int r : Members()) {
        const CharacterRecord& c = gs.party[r];
        if (c.hp <= 0) continue;
        // A member the enemy fells in a round whatever we do is not worth a turn.
        if (r != 0 && c.maxHp <= dangerTo(c) * 2) continue;
        // Low: the enemy's next round could fell her, and a heal would help.
        // When the enemy may move first it has two rounds before the heal.
        bool enemyFirst = e.agility * 11 / 10 >= gs.party[row].agility;
        int margin = c.hp - dangerTo(c) * (enemyFirst ? 2 : 1);
        if (Pct(c.hp, c.maxHp) >= 75) margin = std::max(margin, 1);
        if (Pct(c.hp, c.maxHp) < 30) margin = std::min(margin, 0);
        if (margin < worstMargin) {
            worstMargin = margin;
            worst = r;
        }
    }
    bool low = worst >= 0 && worstMargin <= 0;
    bool sealed = me.status[2] == 1;  // no spell can be cast
    int fallen = -1;
    for (int r : Members())
        if (gs.party[r].hp <= 0 && r != row) fallen = r;
    int leaf = FindItemByName("世界樹の葉"), raise = FindSpellByName("ザオーリク");
    // Raise her only when she can stand the enemy for a while.
    if (fallen >= 0 && gs.party[fallen].maxHp < dangerTo(gs.party[fallen]) * 3) fallen = -1;
    if (fallen >= 0 && storyBattle_ && !low) {
        if (!sealed && Knows(row, raise) && me.mp >= SpellTable[raise].cost) {
            command = kSpell;
            spell = raise;
            target = fallen;
        } else if (CountOf(leaf) > 0 && !(member == 1 && b.chosenItem[0] == leaf && CountOf(leaf) < 2)) {
            command = kItem;
            item = leaf;
            target = fallen;
        }
    }
    if (low && command == kFight) {
        const CharacterRecord& w = gs.party[worst];
        spell = sealed ? -1 : HealSpell(row, w.maxHp - w.hp > 60);
        if (spell >= 0) {
            command = kSpell;
            target = worst;
        } else if ((item = HerbInBag()) >= 0) {
            // Not the last herb the hero has already taken for his turn.
            bool taken = member == 1 && b.chosenItem[0] == item && b.chosenEquipped[0] == 0 && CountOf(item) < 2;
            if (!taken) {
                command = kItem;
                target = worst;
            }
        }
    }
    int ours = BlowEstimate(me.attack, e.defence);
    if (command == kFight && !sealed && storyBattle_) {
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
            command = kSpell;
            spell = sp;
            target = k == 2 ? gs.companionRow : 0;
            break;
        }
    }
    if (command == kFight && !sealed) {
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
                command = kSpell;
                spell = sp;
                target = 0;
            }
        }
    }
    bool random = !storyBattle_;
    bool grinding = goal_.verb == "grind";
    if (random && member == 0 && !back) {
        int rounds = (b.enemy.hp + ours - 1) / std::max(1, ours);
        bool metal = e.defence >= 400;
        int heroDanger = dangerTo(gs.party[0]);
        bool cannotHeal = command != kSpell && command != kItem;
        bool risky = grinding ? (rounds > 4 && heroDanger * 2 >= gs.party[0].hp)
                              : (rounds > 5 || heroDanger * 3 >= gs.party[0].hp);
        if ((low && cannotHeal) || (risky && !(metal && grinding))) {
            command = kFlee;
            fleeing_ = true;
        }
    }
    if (b.menuStep == BattleMenuStep::Sealed) {
        Press(kZ);
        return;
    }
    if (b.menuStep == BattleMenuStep::Commands) {
        static const int kFull[] = {0, 1, 2, 3, 4};      // fight, flee, defend, spell, item
        static const int kBack[] = {0, -1, 1, 2, 3};
        int want = back ? kBack[command] : kFull[command];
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

// ---- the field ----------------------------------------------------------------

void Bot::Field() {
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
        if (lastTalk_ && lastTalk_->pressed) lastTalk_->talked = true;
        Conversation();
        return;
    }
    if (gs.menuState > 0) {
        Menu();
        return;
    }
    FieldGoal();
}

void Bot::Conversation() {
    doing_ = "conversation " + std::to_string(gs.conversationState);
    int s = gs.conversationState;
    auto choose = [&](int want) {
        if (gs.ChoiceState != ChoiceStep::Running) return;
        if (gs.cursorIndex != want)
            MoveCursorTo(gs.cursorIndex, want);
        else
            Press(kZ);
    };
    switch (s) {
        case ConversationStep::QuestionChoice:
        case ConversationStep::WeddingChoice: {
            if (gs.ChoiceState != ChoiceStep::Running) {
                if (gs.ChoiceState == 0) Press(kZ);
                return;
            }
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
                if (gs.ChoiceState == ChoiceStep::Running && gs.cursorIndex == 0) service_.done = true;
                choose(0);
            } else {
                choose(1);
            }
            return;
        case ConversationStep::ShopWelcome:  // buy or sell
            if (service_.kind == ServiceJob::kBuy && !service_.done) {
                if (gs.cursorIndex != 0) Hold(kUp); else Press(kZ);
            } else if (service_.kind == ServiceJob::kSell && !service_.done) {
                if (gs.cursorIndex != 1) Hold(kDown); else Press(kZ);
            } else {
                Press(kX);
            }
            return;
        case ConversationStep::BuyList:
        case ConversationStep::BuyAgain: {
            int want = -1;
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
        case ConversationStep::BuyQuestion:
            choose(0);
            return;
        case ConversationStep::Bought:
            if (service_.kind == ServiceJob::kBuy && --service_.count <= 0) service_.done = true;
            Press(kZ);
            return;
        case ConversationStep::BuyNoGold:
        case ConversationStep::BagFull:
            service_.done = true;
            Press(kZ);
            return;
        case ConversationStep::SellList:
        case ConversationStep::SellAgain: {
            int want = -1;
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
        case ConversationStep::SellQuestion:
            choose(0);
            return;
        case ConversationStep::Sold:
            if (service_.kind == ServiceJob::kSell && --service_.count <= 0) service_.done = true;
            Press(kZ);
            return;
        case ConversationStep::PurseFull:
        case ConversationStep::NotForSale:
            service_.done = true;
            Press(kZ);
            return;
        case ConversationStep::ChurchPick: {  // church: whom to revive
            int want = gs.party[0].hp <= 0 ? 0 : (Companion() && gs.party[gs.companionRow].hp <= 0) ? 1 : -1;
            if (service_.kind != ServiceJob::kChurch || want < 0 || noMoney_) {
                Press(kX);
                return;
            }
            if (gs.PickState != PickStep::Running) return;
            if (gs.cursorIndex != want) MoveCursorTo(gs.cursorIndex, want); else Press(kZ);
            return;
        }
        case ConversationStep::ChurchQuestion:
            choose(0);
            return;
        case ConversationStep::Reviving:
            return;
        case ConversationStep::Revived:
            service_.done = true;
            Press(kZ);
            return;
        case ConversationStep::ChurchNoGold:
            noMoney_ = true;
            Press(kZ);
            return;
        case ConversationStep::HideoutChoice: {  // the hideout
            int want = -1;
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
                if (want != 0) service_.done = true;
            }
            return;
        }
        case ConversationStep::HideoutPick: {  // whom to take along
            if (gs.PickState != PickStep::Running) return;
            int at = 0, want = -1;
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
        case ConversationStep::Reviving + ConversationStep::Closing:
            return;
        default:
            Press(kZ);
            return;
    }
}

void Bot::Menu() {
    doing_ = "menu " + std::to_string(gs.menuState);
    MenuJob& job = menu_;
    int s = gs.menuState;
    bool wanted = job.kind != MenuJob::kNone && !job.done;
    if (s == MenuStep::Closing || s == MenuStep::Requested) return;
    if (!wanted) {
        // Leave the menu, page by page.
        if (s == MenuStep::DeadCaster) {
            Press(kX);
        } else if (gs.warpState >= WarpStep::Chosen) {
            Press(kZ);  // a warp under way: let it go on
        } else if (s == MenuStep::ItemPage && gs.fieldItemState != PageStep::List && gs.fieldItemState != PageStep::AllyPick &&
                   gs.fieldItemState != PageStep::WarpPick) {
            Press(kZ);
        } else if (s == MenuStep::SpellPage && gs.fieldSpellState != PageStep::List && gs.fieldSpellState != PageStep::AllyPick &&
                   gs.fieldSpellState != PageStep::WarpPick) {
            Press(kZ);
        } else if (s == MenuStep::EquipPage && gs.equipState == EquipStep::BagFull) {
            Press(kZ);
        } else {
            Press(kX);
        }
        return;
    }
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
        int want = row == 0 ? 0 : 1;
        if (gs.cursorIndex != want) MoveCursorTo(gs.cursorIndex, want); else Press(kZ);
    };
    switch (s) {
        case MenuStep::Commands:
            if (gs.cursorIndex != command) MoveCursorTo(gs.cursorIndex, command); else Press(kZ);
            return;
        case MenuStep::ItemPage: {
            int st = gs.fieldItemState;
            if (st == PageStep::List) {
                int at = BagSlotOf(job.item);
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
                    if (gs.cursorIndex != job.warp) MoveCursorTo(gs.cursorIndex, job.warp); else Press(kZ);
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
        case MenuStep::CasterPick:
            pickMember(job.member);
            return;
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
                    if (gs.cursorIndex != job.warp) MoveCursorTo(gs.cursorIndex, job.warp); else Press(kZ);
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
        case MenuStep::OwnerPick:
            pickMember(job.member);
            return;
        case MenuStep::EquipPage: {
            int kind = ItemTable[job.item].kind;
            int st = gs.equipState;
            if (gs.party[job.member].equipment[kind - 1] == job.item) {
                job.done = true;
                Press(kX);
                return;
            }
            if (st == EquipStep::Start) return;
            if (st == EquipStep::Slots) {
                if (gs.cursorIndex != kind - 1) MoveCursorTo(gs.cursorIndex, kind - 1); else Press(kZ);
            } else if (st == EquipStep::TakeOffOrOn) {
                if (gs.ChoiceState != ChoiceStep::Running) return;
                if (gs.cursorIndex != 0) MoveCursorTo(gs.cursorIndex, 0); else Press(kZ);
            } else if (st == EquipStep::Candidates) {
                int at = -1;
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
        default:
            Press(kX);
            return;
    }
}

// ---- walking ----------------------------------------------------------------

bool Bot::Face(int dir) {
    if (gs.party[0].facing == dir) return true;
    Hold(DirBit(dir));
    return false;
}

// Follows a plan to the target; true once there. A map change or a step
// off the plan makes a new one.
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
        if (planAt_ < plan_.steps.size() && plan_.steps[planAt_].move == Move::kStep) Hold(DirBit(plan_.steps[planAt_].dir));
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
    if (here.map != 0 && (here.col < 0 || here.row < 0 || here.col >= atlas_.Width(here.map) ||
                          here.row >= atlas_.Height(here.map)))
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
                            st.move == Move::kOpen ? "open:" : st.move == Move::kLand ? "land:" : "", st.cell.col,
                            st.cell.row, st.mode);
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
        case Move::kLand:
            Press(kZ);
            return false;
        case Move::kOpen: {
            int o = atlas_.Overlay(here.map, next.cell.col, next.cell.row);
            if (o == 13 || o == 158 || o == 189) {
                if (Face(next.dir)) Press(kZ);
                return false;
            }
            Hold(DirBit(next.dir));
            return false;
        }
        default:
            Hold(DirBit(next.dir));
            return false;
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
        if (t.available != 1 || skipTreasure_.count(table * 100 + i)) continue;
        if (table == 0 && onlySlot < 0) continue;  // the world's hidden spots are dug for by name
        if (t.gold != 0 ? gs.Gold + t.gold > kGoldLimit : CountOf(ItemRow(t.item)) >= kStackLimit) continue;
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
    for (int dir = 0; dir < 4; ++dir) spots.push_back({Cell{gs.mapNumber, tc - DirDx(dir), tr - DirDy(dir)}, dir});
    for (const auto& s : spots) target.cells.push_back(s.first);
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
        if (Face(s.second)) Press(kZ);
        return;
    }
}

namespace {

int PersonWithService(int service) {
    if (gs.mapNumber < 0 || MapTable[gs.mapNumber].peopleSet < 0) return -1;
    for (int i = 0; i < kPeopleSlots && gs.people[i].visible != 255; ++i)
        if (gs.people[i].visible == 1 && gs.people[i].service == service) return i;
    return -1;
}

// Towns whose priest revives the fallen.
const char* const kChurchTowns[] = {"クエール村", "オルドの街", "ハラハラの街", "ルドマンの街",
                                    "トミナの街", "サハラの街", "アペの村", "サントハイムの街"};

}  // namespace

// Too worn to go on into the wild: the hero low with no way left to heal.
bool Bot::Weak() {
    const CharacterRecord& hero = gs.party[0];
    if (hero.hp <= 0) return false;  // the priest's business
    if (Pct(hero.hp, hero.maxHp) >= 35) return false;
    for (int r : Members())
        if (gs.party[r].hp > 0 && HealSpell(r, false) >= 0) return false;
    return HerbInBag() < 0;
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
    static const char* const kInnTowns[] = {"クエール村", "オルドの街", "ハラハラの街", "サビ村", "ルドマンの街",
                                            "トミナの街", "サハラの街", "アペの村", "サントハイムの街"};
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
        if (state_ == GoalState::kRunning) doing_ = "earning the priest's fee by " + std::string(MapTable[grindTown_].name);
        return true;
    }
    if (reviveTown_ < 0) {
        int best = NearestTown(false);
        if (best < 0) {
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

bool Bot::Grind() {
    const CharacterRecord& hero = gs.party[0];
    if (earning_ ? gs.Gold >= goldTarget_ : hero.level >= std::min(grindLevel_, 50)) return true;
    if (grindTown_ < 0) {
        Fail("grind: no such town");
        return false;
    }
    const MapDef& town = MapTable[grindTown_];
    bool tired = false;
    bool antidote = CountOf(FindItemByName("毒消し草")) > 0;
    for (int r : Members()) {
        const CharacterRecord& c = gs.party[r];
        // She waits to be revived after the grind, unless it is for a lost
        // fight: then she must grow with him.
        if (r != 0 && c.hp <= 0 && !retryGrind_) continue;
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
    // Pace the wild just outside the town.
    int wc, wr;
    {
        int sx = town.worldX, sy = town.worldY;
        wc = ((sx / 8 + 10 - 20) % 128 + 128) % 128;
        wr = ((sy / 8 + 7 - 15) % 128 + 128) % 128;
    }
    if (grindSpots_.empty()) {
        // Cells two to five steps from the gate, on the same land.
        for (int d = 3; d <= 6 && grindSpots_.size() < 2; ++d) {
            for (int dir = 0; dir < 4 && grindSpots_.size() < 2; ++dir) {
                int c = wc + DirDx(dir) * d, r = wr + DirDy(dir) * d;
                int t = atlas_.Tile(0, c, r), o = atlas_.Overlay(0, c, r);
                if (t < 0 || t % 16 >= 8 || (o >= 0 && o % 16 >= 8) || (o >= 128 && o <= 150)) continue;
                if (atlas_.Region(0, c, r) < 1) continue;
                grindSpots_.push_back(Cell{0, ((c % 128) + 128) % 128, ((r % 128) + 128) % 128});
            }
        }
        if (grindSpots_.size() < 2) {
            Fail(std::string("grind: no open ground by ") + town.name);
            return false;
        }
    }
    const Cell& spot = grindSpots_[grindLeg_ % grindSpots_.size()];
    doing_ = "grinding by " + std::string(town.name);
    if (WalkToCell(0, spot.col, spot.row)) {
        ++grindLeg_;
        plan_ = Plan{};
    }
    return false;
}

// Buys the best equipment the shops of this town sell and the purse allows,
// one piece at a time, and puts each on.
void Bot::Gear() {
    if (phase_ == 0) {
        // Keep enough for inns and a few visits to the priest.
        int reserve = 100 + 20 * gs.party[0].level;
        for (int r = 1; r < kPartySize; ++r)
            if (gs.party[r].joined > 0) reserve = std::max(reserve, 100 + 20 * gs.party[0].level + 60 * gs.party[r].level);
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
                    auto value = [&](int it) {
                        if (it < 0) return 0;
                        const ItemDef& x = ItemTable[it];
                        if (x.kind != 1) return x.defenceBonus * 2 + x.agilityBonus + x.attackBonus;
                        // A weapon by the damage of a round against a middling
                        // defence: a point of attack takes off half a point a
                        // blow, a point of defence a quarter a blow taken.
                        int attack = gs.party[row].baseAttack + x.attackBonus;
                        int blow = std::max(1, attack * 105 / 200 - 10);
                        return blow * std::max<int>(1, x.hits) * 4 + x.agilityBonus;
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

bool Bot::Expect() {
    const Goal& g = goal_;
    std::string what = ArgS(g, 0);
    char buf[200];
    auto fail = [&](const std::string& why) {
        Fail("expected " + g.text.substr(g.text.find("expect") + 7) + ": " + why);
        return false;
    };
    if (what == "map") {
        std::string name = ArgS(g, 1);
        if (gs.mapNumber < 0 || name != MapTable[gs.mapNumber].name) return fail(std::string("on ") + MapTable[gs.mapNumber].name);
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
        int v = g.args.size() > 2 ? Arg(g, 2) : 1;
        if (row < 0 || gs.party[row].joined != v) return fail("joined is " + std::to_string(row < 0 ? -1 : gs.party[row].joined));
        return true;
    }
    if (what == "companion") {
        std::string name = ArgS(g, 1);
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
    return fail("unknown check");
}

void Bot::FieldGoal() {
    const Goal& g = goal_;
    const std::string& v = g.verb;
    doing_ = g.text;
    if (v == "expect") {
        if (Expect()) Done();
        return;
    }
    if (retryGrind_) {
        // Lost a fight: stronger first, then back to it.
        if (Grind()) {
            retryGrind_ = false;
            talk_ = TalkFlags{};
            plan_ = Plan{};
        }
        return;
    }
    if (retreating_) {
        doing_ = std::string("retreating to ") + MapTable[retreatTown_].name;
        if (Rest(retreatTown_)) {
            retreating_ = false;
            plan_ = Plan{};
        }
        return;
    }
    if (v == "goto" && InWild() && Weak()) {
        if (Escape()) return;
        retreatTown_ = NearestTown(true);
        if (retreatTown_ >= 0) {
            retreating_ = true;
            restPhase_ = 0;
            ++tally.retreats;
            return;
        }
    }
    // Goals that act on the map they began on: the fallen are revived first,
    // and a way round through other maps leads back.
    static const char* const kLocal[] = {"walk", "talk", "fight", "loot", "open", "dig", "inn", "church", "buy",
                                         "sell", "gear", "take", "leave", "keeper"};
    bool local = false;
    for (const char* l : kLocal) local = local || v == l;
    if ((local || v == "goto") && !talk_.pressed) {
        if (v != "church" && !((v == "talk" || v == "fight") && gs.partyMode < 2 && gs.party[0].hp > 0) && Revive())
            return;
        if (v == "fight" && !fresh_) {
            // Into a fight only rested: the nearest inn first.
            bool tired = false;
            for (int r : Members()) {
                const CharacterRecord& c = gs.party[r];
                if (Pct(c.hp, c.maxHp) < 80 || Pct(c.mp, std::max(1, c.maxMp)) < 60) tired = true;
            }
            if (tired) {
                if (restTown_ < 0) {
                    restTown_ = NearestTown(true);
                    restPhase_ = 0;
                }
                if (restTown_ >= 0) {
                    doing_ = std::string("resting at ") + MapTable[restTown_].name + " before the fight";
                    if (!Rest(restTown_)) return;
                }
            }
            fresh_ = true;
            plan_ = Plan{};
        }
        if (local && gs.mapNumber != lootMap_ && lootMap_ >= 0) {
            Target back;
            back.map = lootMap_;
            Walk(back, MapTable[lootMap_].name);
            return;
        }
    }
    if (v == "goto") {
        int map = FindMapByName(ArgS(g, 0).c_str());
        if (map < 0) {
            Fail("no place named " + ArgS(g, 0));
            return;
        }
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
        if (WalkToCell(gs.mapNumber, Arg(g, 0), Arg(g, 1))) Done();
        return;
    }
    if (v == "step") {
        static const char* const kDirs[] = {"left", "right", "up", "down"};
        int dir = -1;
        for (int d = 0; d < 4; ++d)
            if (ArgS(g, 0) == kDirs[d]) dir = d;
        int count = g.args.size() > 1 ? Arg(g, 1) : 1;
        if (dir < 0) {
            Fail("step: no such direction");
            return;
        }
        if (gs.stepCounter != 0) {
            Hold(DirBit(dir));
            return;
        }
        if (phase_ >= count) {
            Done();
            return;
        }
        Cell here = Atlas::HeroCell();
        if (phase_ > 0 && here == planFrom_) {
            Hold(DirBit(dir));
            return;
        }
        planFrom_ = here;
        ++phase_;
        Hold(DirBit(dir));
        return;
    }
    if (v == "talk" || v == "fight") {
        if (talk_.talked) {
            if (wasDefeated_ && retries_ < 3) {
                ++retries_;
                wasDefeated_ = false;
                fresh_ = false;
                restTown_ = -1;
                if (lastGrindTown_ < 0) lastGrindTown_ = NearestTown(true);
                grindLevel_ = std::min(50, gs.party[0].level + 2);
                answer_ = 0;
                grindTown_ = lastGrindTown_;
                grindPhase_ = 0;
                grindSpots_.clear();
                retryGrind_ = true;
                std::fprintf(stderr, "walk: lost the fight of line %d; to level %d by %s before trying again\n", g.line,
                             grindLevel_, MapTable[grindTown_].name);
                return;
            }
            Done();
            return;
        }
        if (Revive() || NeedsCare()) return;
        TalkTo(Arg(g, 0), &talk_);
        return;
    }
    if (v == "loot") {
        Loot(-1);
        return;
    }
    if (v == "open") {
        int table = MapTable[gs.mapNumber].treasureTable;
        int slot = Arg(g, 0);
        if (table < 0 || gs.treasureStates[table][slot].available == 0) {
            Done();
            return;
        }
        Loot(slot);
        if (state_ == GoalState::kDone && gs.treasureStates[table][slot].available == 1) Fail("cannot take it");
        return;
    }
    if (v == "dig") {
        int col = Arg(g, 0), row = Arg(g, 1);
        if (phase_ == 1) {
            Done();
            return;
        }
        if (WalkToCell(gs.mapNumber, col, row)) {
            Press(kZ);
            if (keys_.pad & kZ) phase_ = 1;
        }
        return;
    }
    if (v == "inn" || v == "church") {
        int service = v == "inn" ? ServiceInn : ServiceChurch;
        if (phase_ == 0) {
            service_ = ServiceJob{};
            service_.kind = v == "inn" ? ServiceJob::kInn : ServiceJob::kChurch;
            phase_ = 1;
        }
        if (talk_.talked) {
            if (v == "inn" && !service_.done) Fail("the inn was refused");
            Done();
            return;
        }
        int who = -1;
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
    if (v == "gear") {
        Gear();
        return;
    }
    if (v == "equip") {
        int item = ItemRow(ArgS(g, 0));
        int row = g.args.size() > 1 ? (ArgS(g, 1) == "hero" ? 0 : HeroineRow(ArgS(g, 1))) : 0;
        if (item < 0 || row < 0 || ItemTable[item].kind < 1 || ItemTable[item].kind > 5) {
            Fail("cannot equip that");
            return;
        }
        if (gs.party[row].equipment[ItemTable[item].kind - 1] == item) {
            Done();
            return;
        }
        if (phase_ == 1) {
            Fail("the equipment page did not take it");
            return;
        }
        if (menu_.kind == MenuJob::kEquip && menu_.done) {
            phase_ = 1;
            return;
        }
        menu_ = MenuJob{MenuJob::kEquip, row, item, 0, 0};
        Press(kX);
        return;
    }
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
                if (gs.companionRow == service_.heroine && Companion()) {
                    Done();
                    return;
                }
            }
            phase_ = 1;
        }
        if (talk_.talked) {
            if (v == "take" && gs.companionRow != service_.heroine) Fail("she did not come along");
            Done();
            return;
        }
        int keeper = -1;
        if (!OnMap("アジト")) {
            Fail("not at the hideout");
            return;
        }
        for (int i : {2, 11})
            if (gs.people[i].visible == 1) keeper = i;
        if (keeper < 0) {
            Fail("no keeper at the hideout");
            return;
        }
        TalkTo(keeper, &talk_);
        return;
    }
    if (v == "grind") {
        if (Grind()) Done();
        return;
    }
    if (v == "save" || v == "load") {
        if (menu_.done && gs.menuState == 0) {
            if (v == "save" && !saveSucceeded) Fail("not saved");
            Done();
            return;
        }
        if (menu_.kind == MenuJob::kNone) menu_ = MenuJob{v == "save" ? MenuJob::kSave : MenuJob::kLoad, 0, -1, Arg(g, 0) - 1, 0};
        if (gs.menuState == 0) Press(kX);
        return;
    }
    if (v == "use" || v == "cast") {
        int row = g.args.size() > 1 ? HeroineRow(ArgS(g, 1)) : 0;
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
    if (v == "warp") {
        int town = FindMapByName(ArgS(g, 0).c_str());
        int at = -1;
        for (int i = 0; i < 10; ++i)
            if (town >= 0 && gs.warpMaps[i] == town) at = i;
        if (at < 0) {
            Fail("that town is not on the warp list");
            return;
        }
        if (phase_ == 0) {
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
            if (WarpTo(at)) return;
            phase_ = 2;
        }
        if (gs.mapNumber == 0) Done();
        return;
    }
    if (v == "heal") {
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
        if (phase_ == 1) Done();
        else Fail("no ending came");
        return;
    }
    Fail("the goal '" + v + "' cannot act here");
}

}  // namespace walk
