#pragma once
// What the battle's parts share: the members, the turn passing, the steps
// each part runs, and the message lines each part shows.
#include <cstdarg>

#include "core/game_state.h"
#include "battle/battle_steps.h"

// ---- the members: 0 the hero, 1 the companion ----
// True when a companion travels with the hero (a companion row outside 1-8
// counts as none).
bool TwoMembers();
int MemberCount();
// Party row of a member.
int MemberRow(int member);
CharacterRecord& Member(int member);
// Member index of a party row (0 for the hero).
int SideOfRow(int row);
const char* EnemyName();

enum StatusIndex {
    kIllusion = 0,
    kAsleep = 1,
    kSealed = 2,
    kDefenceDown = 3,
    kAgilityUp = 4,
    kDefenceUp = 5,
    kAttackUp = 6,
};
void ClearBattleStatuses(int member);  // the seven, poison stays

// The decide key on a battle message: true once per press; it plays the
// click and lets the next message sound its effect again.
bool Confirm();
// The cancel key.
bool Cancel();

// The turn is over: the battle is won, the next actor comes, or a round ends.
void PassTurn();
void FallenMemberRule();

// Screen effects of the transition sequencer.
void StartCastEffect();
void StartEnemyHit(bool critical);
void StartMemberHit(bool poison);

// ---- the steps of each part ----
void MemberAttack(int member);  // attackStep > 0 (100 is the defend turn)
void ChooseSpell(int member);   // command menu step 40
void CastSpell(int member);     // the member's turn while spellStep > 0
void MemberStatusRoll(int member);
// The poison and status notices at the start of a member's action step;
// true while one of them holds the step.
bool MemberNotices(int member);
// The party row an ally spell or item acts on.
int ResolveAllyTarget(int member);
// The ally pick of a spell or item choice (its step 17), run for one frame:
// a pick keeps the target and goes on to step 20; a cancel puts the list's
// cursor (its saved slot) back and returns to the list, step 10.
void PickAllyTarget(int member, int cursorSlot, int& step);

void BuildBattleItemList();
void AddEquippedItems(int member);
void RemoveEquippedItems();
void ChooseItem(int member);  // command menu step 60; cancel is the menu's
void UseItem(int member);

void EnemyStatusRoll();
void EnemyAction();

void VictorySteps();
void DefeatSteps();
void FallenNoticeStep();  // battle steps 130 and 140

// ---- the lines of the message window ----
constexpr int kMessageLines = 5;
constexpr int kLineBytes = 160;
struct BattleLines {
    char text[kMessageLines][kLineBytes];
    int count;
};
void Say(BattleLines& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

void AttackLines(int member, BattleLines& out);  // attack and defend
void CastLines(int member, BattleLines& out);
void UseItemLines(int member, BattleLines& out);
void MemberNoticeLines(int member, BattleLines& out);
void SpellChoiceLines(int member, BattleLines& out);
void ItemChoiceLines(int member, BattleLines& out);
void EnemyActionLines(BattleLines& out);
void VictoryLines(BattleLines& out);
void DefeatLines(BattleLines& out);

// The spell and item windows of the command input.
void DrawSpellChoice(int member);
void DrawItemChoice(int member);
