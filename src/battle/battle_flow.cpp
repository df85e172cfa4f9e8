// The battle's step machine: set-up, the round start with its turn order
// and surprise, the command input of the hero and the companion, escape,
// the action phase and the end of the battle. The actions themselves live
// in the other files of this folder.
#include <cstring>
#include <utility>

#include "core/audio.h"
#include "core/input.h"
#include "core/party.h"
#include "core/rng.h"
#include "battle/battle_screen.h"
#include "battle/battle.h"
#include "battle/formulas.h"
#include "data/enemies.h"
#include "data/items.h"
#include "platform/platform.h"
#include "ui/windows.h"
#include "world/map_loader.h"
#include "world/movement.h"
#include "story/story_rules.h"
#include "world/transition.h"

namespace {

// Short names for the three turn steps that WorkOutTurnOrder sorts and stores.
constexpr BattleStep kHeroTurn = BattleStep::HeroTurn, kCompanionTurn = BattleStep::CompanionTurn,
                     kEnemyTurn = BattleStep::EnemyTurn;
// Battle frames use kBattleFrameWait, set in SetUp. EndBattle puts FrameWait back to
// kFieldFrameWait. The fallen enemy's fade counts its time in steps of this wait.
constexpr int kBattleFrameWait = 96;
constexpr int kFieldFrameWait = 16;
// A region or dungeon group outside the tables (a world map without its
// region layer) draws from the row of slimes.
constexpr int kFallbackRow = 9;

// Commands in the order their rows are shown. CommandMenu indexes these arrays by cursor row, so
// they must follow the text lists that CommandWindow draws.
enum Command { kFight, kEscape, kDefend, kSpell, kItem };
constexpr Command kFullMenu[] = {kFight, kEscape, kDefend, kSpell, kItem};
constexpr Command kBackMenu[] = {kFight, kDefend, kSpell, kItem};

// Tells RunMenu what one frame of CommandMenu asks for: stay, go on, escape, or go back to the
// hero's menu.
enum MenuOutcome { kStay, kDone, kEscapeChosen, kBack };

BattleState& B() { return gs.battle; }

// Compares with the enemy's row, and a negative index never matches.
bool Is(int index, NamedEnemy enemy) { return index >= 0 && index == enemy.row; }

// Every battle starts from the same default odds, then a few named enemies override some of them.
// The bosses in kBosses get enemyFlee, escapeBase and surpriseChance of 0. Against them,
// RoundStart never rolls a surprise and Escape can never succeed.
void SetOdds(int index) {
    BattleOdds& o = B().odds;
    o = BattleOdds{10, 50, 50, 50, 80, 50, 50, 10, 10, 5, 70, 30};
    if (Is(index, "魔法使い") || Is(index, "魔導師") || Is(index, "大魔道")) {
        o.enemyPrefersAttack = 10;
    } else if (Is(index, "メタルスライム") || Is(index, "ビッグメタルスライム")) {
        o.escapeBase = 80;
    } else if (Is(index, "裏切りのルイーダ")) {
        // surpriseChance 100 together with unawareChance 0 means any surprise this enemy gets is
        // an ambush of the party.
        o.enemyFlee = 0;
        o.escapeBase = 0;
        o.unawareChance = 0;
        o.surpriseChance = 100;
    } else {
        static constexpr NamedEnemy kBosses[] = {
            "女戦士マリサ",   "カンダタ子分", "占い師ミネア",   "踊り子マーニャ",     "大富豪ルドマン",
            "大盗賊カンダタ", "人妻ビアンカ", "アイスゴーレム", "女賢者ルル",         "アリーナ姫",
            "バハムート",     "偽の王",       "デスピサコ",     "スーパーデスピサコ", "悪魔将軍"};
        for (NamedEnemy boss : kBosses) {
            if (!Is(index, boss)) continue;
            o.enemyFlee = 0;
            o.escapeBase = 0;
            o.surpriseChance = 0;
            break;
        }
    }
}

// Draws a random enemy row. On a field map it uses the region under the hero, and on a
// cave-to-tower map it uses the map's dungeon group. Any region, map kind or group outside the
// tables uses kFallbackRow.
int DrawEnemyIndex() {
    const MapDef& def = CurrentMapDef();
    if (def.kind == Field) {
        int region = CellAt(kLayerRegions, kHeroX, kHeroY);
        if (region < 0 || region >= kEncounterRows) region = kFallbackRow;
        return FieldEncounterTable[region][Rand() % kEncounterWidth];
    }
    int group = def.dungeonGroup;
    if (def.kind < CaveTop || def.kind > TowerBase || group < 0 || group >= kEncounterRows)
        return FieldEncounterTable[kFallbackRow][Rand() % kEncounterWidth];
    return DungeonEncounterTable[group][Rand() % kEncounterWidth];
}

// Runs once at the SetUp step. A preset battleEnemyIndex other than -1 is kept; otherwise a random
// enemy is drawn. It then loads and sizes the enemy picture, resets all battle state and moves to
// Appeared.
void SetUp() {
    gs.FrameWait = kBattleFrameWait;
    int index = gs.battleEnemyIndex;
    if (index == -1) index = DrawEnemyIndex();
    // A row outside the table would be read past its end.
    if (index < 0 || index >= kEnemyCount) index = FieldEncounterTable[kFallbackRow][0];
    gs.battleEnemyIndex = index;

    BattleState& b = B();
    // The old picture is freed before b is reset, because the reset overwrites its handle.
    DeleteGraph(b.enemyPicture);
    b = BattleState{};
    b.enemyPicture = LoadGraphToResource(1000 + index, "TEKI");
    b.enemy = EnemyTable[index];
    int w = 0, h = 0;
    // A failed size query counts as a 0x0 picture.
    if (GetGraphSize(b.enemyPicture, &w, &h) != 0) w = h = 0;
    b.enemy.pictureWidth = w;
    b.enemy.pictureHeight = h;
    PicturePlace place = PlacePicture(w, h, b.enemy.pictureScale);
    // Stretched once here; every frame then draws it at this size.
    ResizeGraph(b.enemyPicture, place.width, place.height);
    b.enemy.screenX = place.x;
    b.enemy.screenY = place.y;

    ClearBattleStatuses(0);
    if (TwoMembers()) ClearBattleStatuses(1);
    for (int m = 0; m < 2; ++m) {
        b.attackScale[m] = b.defenceScale[m] = b.agilityScale[m] = 1.0f;
        b.hitRate[m] = 90;
        b.spellTarget[m] = 0;
    }
    b.enemyAttackScale = b.enemyDefenceScale = b.enemyAgilityScale = 1.0f;
    b.enemyHitRate = 90;
    b.enemyStep = EnemyStep::Idle;
    b.surprise = Surprise::Undecided;
    SetOdds(index);
    b.escapeAttempts = 0;
    b.chosenItem[0] = -1;
    b.chosenItem[1] = -2;
    b.chosenSpell[0] = b.chosenSpell[1] = -1;
    b.enemySpell = -1;
    b.learnedSpell = -1;
    for (InventorySlot& e : b.BattleItemList) e = {-1, -1};
    gs.battleStep = BattleStep::Appeared;
}

// Adds a random bonus below a tenth of the scaled agility: a scaled 45 gives 45 plus 0-3. Below 10
// there is no bonus, so Rand() is never taken modulo 0.
int Speed(int agility, float scale) {
    int s = Scaled(agility, scale);
    return s + (s / 10 > 0 ? Rand() % (s / 10) : 0);
}

// Fills turnOrder for the round, fastest first. The enemy's place becomes one entry per enemy
// action, and the unused slots up to kTurnSlots are set to Idle.
void WorkOutTurnOrder() {
    BattleState& b = B();
    const int members = MemberCount();
    int enemyActions = b.enemy.actionsPerRound;
    // Room for at most three enemy actions beside two members.
    if (enemyActions > kTurnSlots - members) enemyActions = kTurnSlots - members;
    // A negative actionsPerRound becomes 0, which gives the enemy no entry this round.
    if (enemyActions < 0) enemyActions = 0;

    BattleStep actors[3] = {kHeroTurn, kCompanionTurn, kEnemyTurn};
    int speeds[3] = {0, 0, 0};
    speeds[0] = Speed(Member(0).agility, b.agilityScale[0]);
    if (members == 2) speeds[1] = Speed(Member(1).agility, b.agilityScale[1]);
    speeds[2] = Speed(b.enemy.agility, b.enemyAgilityScale);
    int count = 3;
    if (members == 1) {
        // Alone, a tie goes to the hero.
        count = 2;
        actors[1] = kEnemyTurn;
        if (speeds[0] < speeds[2]) {
            actors[0] = kEnemyTurn;
            actors[1] = kHeroTurn;
        }
    } else {
        // Swap sort of the three entries, highest speed first. A swap happens only on a strictly
        // greater speed.
        for (int i = 0; i < 2; ++i)
            for (int j = i + 1; j < 3; ++j)
                if (speeds[j] > speeds[i]) {
                    std::swap(speeds[i], speeds[j]);
                    std::swap(actors[i], actors[j]);
                }
    }
    b.turnCount = 0;
    // Example: alone against a faster enemy with actionsPerRound 2, the order becomes enemy,
    // enemy, hero and turnCount is 3.
    for (int i = 0; i < count; ++i) {
        if (actors[i] == kEnemyTurn) {
            for (int k = 0; k < enemyActions; ++k) b.turnOrder[b.turnCount++] = kEnemyTurn;
        } else {
            b.turnOrder[b.turnCount++] = actors[i];
        }
    }
    for (int i = b.turnCount; i < kTurnSlots; ++i) b.turnOrder[i] = BattleStep::Idle;
}

bool Asleep(int member) { return Member(member).status[kAsleep] == 1; }

void RoundStart() {
    BattleState& b = B();
    // Re-marks each member as fallen or standing at the round start. This clears any Revived mark,
    // which is the only mark MayAct refuses.
    for (int m = 0; m < MemberCount(); ++m) b.downFlag[m] = Member(m).hp <= 0 ? DownMark::Fell : DownMark::Standing;
    b.turnIndex = 0;
    BuildBattleItemList();
    b.enemyActionsLeft = b.enemy.actionsPerRound;
    for (int m = 0; m < MemberCount(); ++m) {
        int weapon = Member(m).equipment[kSlotWeapon];
        // A member's blows this round are the equipped weapon's hits. No weapon, or an id outside
        // the item table, gives 0.
        b.attacksLeft[m] = weapon >= 0 && weapon < kItemCount ? ItemTable[weapon].hits : 0;
    }
    WorkOutTurnOrder();
    b.enemyStep = EnemyStep::Decide;
    gs.battleStep = BattleStep::HeroPrepare;
    // The surprise is rolled only while it is still Undecided. PassTurn sets FirstRoundOver, and a
    // failed escape sets PartyAmbushed, so later rounds skip the roll. unawareChance then decides
    // between the enemy not noticing and the party being ambushed.
    if (b.surprise == Surprise::Undecided && b.odds.surpriseChance > 0 && percentChance(b.odds.surpriseChance)) {
        if (b.odds.unawareChance > 0 && percentChance(b.odds.unawareChance)) {
            b.surprise = Surprise::EnemyUnaware;
            gs.battleStep = BattleStep::EnemyUnaware;
        } else {
            b.surprise = Surprise::PartyAmbushed;
            gs.battleStep = BattleStep::Ambushed;
        }
    }
    // With every member asleep there is no command to take, so the round goes straight to the
    // actions. This also replaces any surprise step set just above.
    bool allAsleep = Asleep(0) && (!TwoMembers() || Asleep(1));
    if (allAsleep) gs.battleStep = BattleStep::Actions;
}

void CursorToTop() { ResetCursor(455, 44); }

// Runs one frame of a member's command input as a step machine in b.menuStep. Open resets the
// member's action steps, and Commands reads the cursor row. The spell, item and sealed steps
// return to Commands when they are left.
MenuOutcome CommandMenu(int member) {
    BattleState& b = B();
    switch (b.menuStep) {
        case BattleMenuStep::Open:
            CursorToTop();
            b.attackStep[member] = AttackStep::Idle;
            b.defending[member] = 0;
            b.spellStep[member] = ChoiceListStep::Idle;
            b.itemStep[member] = ChoiceListStep::Idle;
            b.menuStep = BattleMenuStep::Commands;
            return kStay;
        case BattleMenuStep::Commands: {
            const bool back = b.canGoBack == 1;
            const int rows = back ? 4 : 5;
            int row = MoveListCursor(rows, 44, 0);
            // An out-of-range row is read as row 0, so the lookup in kFullMenu or kBackMenu stays
            // in bounds.
            if (row < 0 || row >= rows) row = 0;
            if (Confirm()) {
                // The menu without escape is used when canGoBack is 1, which PrepareCompanion sets
                // when the hero has given a command. Cancel there returns to the hero.
                switch (back ? kBackMenu[row] : kFullMenu[row]) {
                    case kFight: b.attackStep[member] = AttackStep::Swing; return kDone;
                    case kEscape: return kEscapeChosen;
                    case kDefend:
                        b.attackStep[member] = AttackStep::Defend;
                        b.defending[member] = 1;
                        return kDone;
                    case kSpell:
                        // A sealed member gets the notice step instead of the spell list and stays
                        // on the menu.
                        if (Member(member).status[kSealed] == 1) {
                            b.menuStep = BattleMenuStep::Sealed;
                        } else {
                            // Slot 0 keeps the command row, so RestoreCursor(0) can put it back
                            // when the list closes.
                            SaveCursor(0);
                            b.spellStep[member] = ChoiceListStep::Open;
                            b.menuStep = BattleMenuStep::SpellList;
                        }
                        return kStay;
                    case kItem:
                        SaveCursor(0);
                        b.itemStep[member] = ChoiceListStep::Open;
                        b.menuStep = BattleMenuStep::ItemList;
                        return kStay;
                }
            } else if (back && Cancel()) {
                return kBack;
            }
            return kStay;
        }
        case BattleMenuStep::SpellList:
            ChooseSpell(member);
            if (b.spellStep[member] == ChoiceListStep::Chosen) return kDone;
            if (b.spellStep[member] == ChoiceListStep::Idle) {
                RestoreCursor(0);
                b.menuStep = BattleMenuStep::Commands;
            }
            return kStay;
        case BattleMenuStep::Sealed:
            if (Confirm() || Cancel()) b.menuStep = BattleMenuStep::Commands;
            return kStay;
        case BattleMenuStep::ItemList: {
            int before = b.itemStep[member];
            ChooseItem(member);
            if (b.itemStep[member] == ChoiceListStep::Chosen) return kDone;
            // Closes the list when ChooseItem set Idle, or on a cancel while the step was List
            // both before and after this frame. The before test stops a cancel taken in a deeper
            // step, such as the ally pick, from also closing the whole list.
            if (b.itemStep[member] == ChoiceListStep::Idle ||
                (before == ChoiceListStep::List && b.itemStep[member] == ChoiceListStep::List && Cancel())) {
                b.itemStep[member] = ChoiceListStep::Idle;
                RestoreCursor(0);
                b.menuStep = BattleMenuStep::Commands;
            }
            return kStay;
        }
        default: return kStay;
    }
}

void PrepareHero() {
    BattleState& b = B();
    // Fresh item choices, so the two members never match by accident.
    b.chosenItem[0] = -1;
    b.chosenItem[1] = -2;
    // A fallen or sleeping hero gets CommandMark::None and goes straight to the companion.
    // canGoBack 0 keeps the escape row in the hero's menu.
    if (Member(0).hp != 0 && !Asleep(0)) {
        b.hasCommand[0] = CommandMark::Given;
        b.canGoBack = 0;
        b.menuStep = BattleMenuStep::Open;
        gs.battleStep = BattleStep::HeroCommand;
    } else {
        b.hasCommand[0] = CommandMark::None;
        gs.battleStep = BattleStep::CompanionPrepare;
    }
}

void PrepareCompanion() {
    BattleState& b = B();
    if (!TwoMembers()) {
        gs.battleStep = BattleStep::Actions;
    } else if (Member(1).hp != 0 && !Asleep(1)) {
        b.hasCommand[1] = CommandMark::Given;
        // Going back is offered only when the hero took a command this round; otherwise there is
        // no hero menu to return to.
        b.canGoBack = b.hasCommand[0] == CommandMark::Given ? 1 : 0;
        b.menuStep = BattleMenuStep::Open;
        gs.battleStep = BattleStep::CompanionCommand;
    } else {
        b.hasCommand[1] = CommandMark::None;
        gs.battleStep = BattleStep::Actions;
    }
}

// kDone moves the hero on to the companion's prepare step and the companion on to the action
// phase. kBack sends the companion's menu back to the hero.
void RunMenu(int member) {
    switch (CommandMenu(member)) {
        case kDone: gs.battleStep = member == 0 ? BattleStep::CompanionPrepare : BattleStep::Actions; break;
        case kEscapeChosen: gs.battleStep = BattleStep::Escape; break;
        case kBack: gs.battleStep = BattleStep::HeroPrepare; break;
        case kStay: break;
    }
}

// Waits on the escape message and then decides once per confirm. An unaware enemy is always
// escaped, and escapeBase 0 never succeeds. Otherwise each earlier attempt adds 10: escapeBase 50
// gives 50%, then 60%, then 70%.
void Escape() {
    BattleState& b = B();
    PlayEffectOnce(kSoundEscape);
    if (!Confirm()) return;
    bool away = b.surprise == Surprise::EnemyUnaware;
    if (!away && b.odds.escapeBase != 0) {
        int p = b.odds.escapeBase + 10 * b.escapeAttempts;
        away = p > 0 && percentChance(p);
    }
    ++b.escapeAttempts;
    if (away) {
        gs.battleStep = BattleStep::End;
    } else {
        // PartyAmbushed makes MayAct refuse both members for the rest of this round, so a failed
        // escape costs their turns.
        b.surprise = Surprise::PartyAmbushed;
        gs.battleStep = BattleStep::EscapeFailed;
    }
}

// Goes to the step in the current turn slot, or to RoundStart when turnIndex is outside the order.
void GoToTurn() {
    BattleState& b = B();
    gs.battleStep = b.turnIndex >= 0 && b.turnIndex < b.turnCount ? b.turnOrder[b.turnIndex] : BattleStep::RoundStart;
}

// Clears the notices, marks poison Due for each living poisoned member, then jumps to the current
// turn slot.
void ActionPhase() {
    BattleState& b = B();
    for (int m = 0; m < 2; ++m) {
        b.statusNotice[m] = 0;
        b.poisonNotice[m] = PoisonNotice::None;
        if (m < MemberCount() && Member(m).hp > 0 && Member(m).poisoned == 1) b.poisonNotice[m] = PoisonNotice::Due;
    }
    GoToTurn();
}

// A member acts only with a command given, hp above 0, not asleep, not marked Revived, and no
// party ambush in force.
bool MayAct(int member) {
    const BattleState& b = B();
    const CharacterRecord& c = Member(member);
    return b.downFlag[member] != DownMark::Revived && b.hasCommand[member] != CommandMark::None && c.hp > 0 &&
           c.status[kAsleep] != 1 && b.surprise != Surprise::PartyAmbushed;
}

void MemberTurn(int member) {
    BattleState& b = B();
    // Notices come before the action and hold the step while they are shown. A member who may not
    // act, or has no action step set, just passes the turn.
    if (MemberNotices(member)) return;
    if (!MayAct(member)) {
        PassTurn();
    } else if (b.attackStep[member] > 0) {
        MemberAttack(member);
    } else if (b.spellStep[member] > 0) {
        CastSpell(member);
    } else if (b.itemStep[member] > 0) {
        UseItem(member);
    } else {
        PassTurn();
    }
}

// Resumes resumeMusic, or stops the music when it is -1. It then removes the equipped items added
// for the battle, clears statuses, restores the field FrameWait and frees the enemy picture, and
// calls BossAftermath last.
void EndBattle() {
    BattleState& b = B();
    if (gs.sound.resumeMusic != -1)
        PlayMusic(gs.sound.resumeMusic);
    else
        StopMusic();
    RemoveEquippedItems();
    ClearBattleStatuses(0);
    if (TwoMembers()) ClearBattleStatuses(1);
    gs.poisonTickPending = 0;
    gs.FrameWait = kFieldFrameWait;
    gs.battleStep = BattleStep::Idle;
    DeleteGraph(b.enemyPicture);
    // -1 makes the enemyPicture < 0 test in DrawEnemyPicture skip drawing after the battle.
    b.enemyPicture = -1;
    BossAftermath();
}

}  // namespace

// ---- shared helpers ----

bool TwoMembers() { return HasCompanion(); }
int MemberCount() { return TwoMembers() ? 2 : 1; }
// Member 1 maps to companionRow only when there is a companion; without one, every member index
// reads the hero's row 0.
int MemberRow(int member) { return member == 1 && TwoMembers() ? gs.companionRow : 0; }
CharacterRecord& Member(int member) { return gs.party[MemberRow(member)]; }
// The reverse of MemberRow: the companion's row gives 1, and any other row, including 0, gives 0.
int SideOfRow(int row) { return row != 0 && TwoMembers() && row == gs.companionRow ? 1 : 0; }
// A null enemy name becomes an empty string, so the %s of Say never receives null.
const char* EnemyName() { return B().enemy.name ? B().enemy.name : ""; }

// Zeroes every status entry of the member's record; poisoned is a separate field and is left as it
// is.
void ClearBattleStatuses(int member) {
    for (uint8_t& s : Member(member).status) s = 0;
}

// While decide is not pressed, it counts messageWaitFrames up to kAutoAdvanceFrames and holds that
// value. On a command menu it keeps the count at 0. A press resets the count to 0.
bool Confirm() {
    int& waited = B().messageWaitFrames;
    if (!ButtonPressed(kDecideButton)) {
        // A command menu is a choice: it never goes on by itself.
        bool menu = gs.battleStep == BattleStep::HeroCommand || gs.battleStep == BattleStep::CompanionCommand;
        waited = menu ? 0 : waited < kAutoAdvanceFrames ? waited + 1 : waited;
        return false;
    }
    waited = 0;
    AllowEffectAgain();
    return true;
}

bool Cancel() { return ButtonPressed(kCancelButton) != 0; }

void PickAllyTarget(int member, int cursorSlot, int& step) {
    PickPartyMember(kPickTarget);
    if (gs.PickState == PickStep::Done) {
        gs.battle.spellTarget[member] = gs.TargetRow;
        EndPick();
        step = ChoiceListStep::Chosen;
    } else if (Cancel()) {
        RestoreCursor(cursorSlot);
        EndPick();
        step = ChoiceListStep::List;
    }
}

// The enemy's hp is checked first, so a kill on any turn goes to Won even with turns left. Passing
// the last slot ends the first-round surprise and starts a new round.
void PassTurn() {
    BattleState& b = B();
    if (b.enemy.hp <= 0) {
        gs.battleStep = BattleStep::Won;
        return;
    }
    ++b.turnIndex;
    if (b.turnIndex >= b.turnCount) {
        b.surprise = Surprise::FirstRoundOver;
        gs.battleStep = BattleStep::RoundStart;
    } else {
        gs.battleStep = b.turnOrder[b.turnIndex];
    }
}

void StartCastEffect() { StartTransition(TransitionStep::CastFlash); }

void StartEnemyHit(bool critical) {
    // criticalBlow is read by the Hit step's damage, by AttackLines and by the picture's shake, so
    // it is set before the transition starts.
    B().criticalBlow = critical ? 1 : 0;
    StartTransition(TransitionStep::EnemyHit);
}

void StartMemberHit(bool poison) {
    gs.hitIsPoison = poison ? 1 : 0;
    StartTransition(TransitionStep::MemberHit);
}

// Waits on the fallen notice, then clears the fallen member's statuses and action steps and goes
// to the current turn slot.
void FallenNoticeStep() {
    BattleState& b = B();
    if (!Confirm()) return;
    int member = gs.battleStep == BattleStep::HeroFallen ? 0 : 1;
    ClearBattleStatuses(member);
    b.attackStep[member] = AttackStep::Idle;
    b.spellStep[member] = ChoiceListStep::Idle;
    b.itemStep[member] = ChoiceListStep::Idle;
    GoToTurn();
}

// ---- the frame ----

void StartBattle() { gs.battleStep = BattleStep::SetUp; }

// Runs one frame of the battle step machine. Each step either waits on Confirm or does its work
// once and sets the next step. The Turn steps roll statuses once and hand over to the Acts steps,
// which run every frame until PassTurn moves on.
void BattleFrame() {
    switch (gs.battleStep) {
        case BattleStep::SetUp: SetUp(); return;
        case BattleStep::Appeared:
        case BattleStep::EnemyUnaware:
            if (Confirm())
                gs.battleStep =
                    gs.battleStep == BattleStep::Appeared ? BattleStep::RoundStart : BattleStep::HeroPrepare;
            return;
        case BattleStep::RoundStart: RoundStart(); return;
        case BattleStep::Ambushed:
            if (Confirm()) gs.battleStep = BattleStep::Actions;
            return;
        case BattleStep::HeroPrepare: PrepareHero(); return;
        case BattleStep::HeroCommand: RunMenu(0); return;
        case BattleStep::CompanionPrepare: PrepareCompanion(); return;
        case BattleStep::CompanionCommand: RunMenu(1); return;
        case BattleStep::Escape: Escape(); return;
        case BattleStep::EscapeFailed:
            if (Confirm()) gs.battleStep = BattleStep::Actions;
            return;
        case BattleStep::Actions: ActionPhase(); return;
        case BattleStep::HeroTurn:
            MemberStatusRoll(0);
            gs.battleStep = BattleStep::HeroActs;
            return;
        case BattleStep::HeroActs: MemberTurn(0); return;
        case BattleStep::CompanionTurn:
            if (TwoMembers()) MemberStatusRoll(1);
            gs.battleStep = BattleStep::CompanionActs;
            return;
        case BattleStep::CompanionActs:
            // Without a companion, this slot just passes the turn.
            if (TwoMembers())
                MemberTurn(1);
            else
                PassTurn();
            return;
        case BattleStep::EnemyTurn:
            EnemyStatusRoll();
            gs.battleStep = BattleStep::EnemyActs;
            return;
        case BattleStep::EnemyActs: EnemyAction(); return;
        case BattleStep::HeroFallen:
        case BattleStep::CompanionFallen: FallenNoticeStep(); return;
        case BattleStep::Lost:
        case BattleStep::LostWait: DefeatSteps(); return;
        case BattleStep::End: EndBattle(); return;
        default:
            if (gs.battleStep >= BattleStep::Won && gs.battleStep <= BattleStep::VictoryOver) VictorySteps();
            return;
    }
}
