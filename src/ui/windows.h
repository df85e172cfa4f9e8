#pragma once
// Framed windows, the cursor, the message page, choices, the hero/companion
// pick and the shared status and gold windows. All drawing is immediate.
#include "core/cursor.h"

// Choice windows.
enum ChoiceKind { kChoiceYesNo = 0, kChoiceBuySell = 1, kChoiceEquip = 2, kChoiceHideout = 4 };

// ChoiceState: RunChoice's steps. Once answered it is Idle again and the
// answer is in ChoiceResult (a row, or kChoiceCancelled).
namespace ChoiceStep {
enum : int { Idle = 0, Start = 1, Running = 10 };
}
constexpr int kChoiceCancelled = 255;
// PickState: the hero/companion pick (PickPartyMember, and the hideout's
// pick of a heroine).
namespace PickStep {
enum : int { Idle = 0, Start = 1, Running = 10, Done = 20 };
}
// Which field PickPartyMember writes.
enum PickRole { kPickActor = 0, kPickTarget = 1 };

void MessageWindow(int top, int left, int width, int height, int translucent);
// A full-screen picture drawn opaque at (0, 0) over a black screen; the black
// is left out when the picture covers the whole screen anyway.
void DrawBackdrop(int picture);
void DrawCursor();
void DrawMessagePage(int translucent);
void DrawChoiceWindow(int translucent, int kind);
// The same box with its top at `top` instead of 32 (the cursor drawn with it).
void DrawChoiceWindowAt(int top, int translucent, int kind);
// Applies this frame's directions to a list; total 0 = a list that does not
// scroll. Returns the cursor index.
int MoveListCursor(int rows, int top, int total);
// A choice opens with its cursor on the first row.
void StartChoice();
// Back to a choice still on screen, its cursor where it was.
void ResumeChoice();
void RunChoice(int rows);
// A pick opens with its cursor on the hero.
void StartPick();
// Back to a pick still on screen, its cursor where it was.
void ResumePick();
// The pick is over without a choice being made, or the member is already known.
void EndPick();
void FinishPick();
// Writes ActorRow (kPickActor) or TargetRow (kPickTarget).
void PickPartyMember(int role);
void DrawPartyPickWindow();
void DrawPartyStatusWindow();
void DrawGoldWindow();
// An empty list says so on its first row instead of showing a blank box;
// such a list has no cursor, and decide or cancel leaves it.
void DrawEmptyListLine(const char* line);
inline constexpr char kNothingHeldLine[] = "何も持っていない。";
inline constexpr char kNoSpellLine[] = "呪文を覚えていない。";
inline constexpr char kNothingToSellLine[] = "売れる物がない。";
inline constexpr char kNothingToWearLine[] = "装備できる物がない。";
// The line-drawing area shared by services and field messages.
constexpr int kMessageTextX = 90;
constexpr int kMessageTextY = 360;

// Once a frame: the text turns orange while a member is in danger.
void UpdateTextColour();
