// The battle screen: the enemy picture, the party and enemy statuses, the
// gold, the command input and the message of the current step.
#include <cstdarg>
#include <cstdio>

#include "battle/battle_screen.h"
#include "battle/battle.h"
#include "battle/formulas.h"
#include "platform/platform.h"
#include "ui/windows.h"
#include "world/transition.h"

namespace {

constexpr int kMessageTop = 352;

// Draws a one-character mark on a black 17x16 box, so it stays readable over whatever lies behind
// it.
void Badge(int x, int y, const char* label, int colour) {
    DrawBox(x, y, x + 17, y + 16, gs.ColorBlack, 1);
    DrawString(x, y, label, colour);
}

// Shows the enemy's active statuses at fixed places, so a mark keeps its spot when the others are
// off. The three doubled stats are white on the row at y 292, and the other four are red on the
// row at y 309.
void EnemyBadges() {
    const EnemyDef& e = gs.battle.enemy;
    if (e.agilityDoubled == 1) Badge(517, 292, "早", gs.ColorWhite);
    if (e.defenceDoubled == 1) Badge(534, 292, "守", gs.ColorWhite);
    if (e.attackDoubled == 1) Badge(551, 292, "倍", gs.ColorWhite);
    if (e.illusion == 1) Badge(517, 309, "幻", gs.ColorRed);
    if (e.asleep == 1) Badge(534, 309, "眠", gs.ColorRed);
    if (e.sealed == 1) Badge(551, 309, "封", gs.ColorRed);
    if (e.defenceQuartered == 1) Badge(568, 309, "守", gs.ColorRed);
}

// Returns 0 while the hero's command menu is up and 1 for the companion's. Any other step gives
// -1, which keeps DrawBattle from drawing the command window.
int InputMember() {
    if (gs.battleStep == BattleStep::HeroCommand) return 0;
    if (gs.battleStep == BattleStep::CompanionCommand) return 1;
    return -1;
}

// When canGoBack is 1 the escape row is left out, giving four rows. These text lists must stay in
// the same order as kFullMenu and kBackMenu, because CommandMenu picks the command by row.
void CommandWindow(int member) {
    const BattleState& b = gs.battle;
    MessageWindow(32, 442, 95, 122, 0);
    DrawBox(455, 25, 523, 45, gs.ColorBlack, 1);
    DrawString(457, 27, Member(member).name, gs.TextColour);
    static const char* const kFull[] = {"戦　う", "逃げる", "防  御", "呪　文", "道　具"};
    static const char* const kBack[] = {"戦　う", "防  御", "呪　文", "道　具"};
    const bool back = b.canGoBack == 1;
    const int rows = back ? 4 : 5;
    for (int r = 0; r < rows; ++r) DrawString(470, 45 + 20 * r, back ? kBack[r] : kFull[r], gs.TextColour);
    // The cursor is drawn only while the command list or the sealed notice has the input, not
    // while a spell or item list is open.
    if (b.menuStep == BattleMenuStep::Commands || b.menuStep == BattleMenuStep::Sealed) DrawCursor();
}

// Poison and status notices come first. If they wrote any line, the action's lines are left out
// for this frame. Otherwise the first active step among attack, spell and item supplies the lines,
// in the same order MemberTurn runs them.
void MemberStepLines(int member, BattleLines& out) {
    const BattleState& b = gs.battle;
    MemberNoticeLines(member, out);
    if (out.count > 0) return;
    if (b.attackStep[member] > 0)
        AttackLines(member, out);
    else if (b.spellStep[member] > 0)
        CastLines(member, out);
    else if (b.itemStep[member] > 0)
        UseItemLines(member, out);
}

// Picks the message for gs.battleStep. The two command steps only show text while the sealed
// notice or a spell or item list is open. Every step from Won to VictoryOver falls through to
// VictoryLines.
void Message(BattleLines& out) {
    const BattleState& b = gs.battle;
    const int step = gs.battleStep;
    switch (step) {
        case BattleStep::Appeared: Say(out, "%sが現れた！", EnemyName()); return;
        case BattleStep::EnemyUnaware: Say(out, "しかし%sはこちらに気付いていない！", EnemyName()); return;
        case BattleStep::Ambushed: Say(out, "%sは突然襲ってきた！", EnemyName()); return;
        case BattleStep::HeroCommand:
        case BattleStep::CompanionCommand: {
            const int member = step == BattleStep::HeroCommand ? 0 : 1;
            if (b.menuStep == BattleMenuStep::Sealed) Say(out, "魔法は封じ込まれている！");
            if (b.menuStep == BattleMenuStep::SpellList) SpellChoiceLines(member, out);
            if (b.menuStep == BattleMenuStep::ItemList) ItemChoiceLines(member, out);
            return;
        }
        case BattleStep::Escape:
            if (TwoMembers())
                Say(out, "%s達は逃げ出した！", Member(0).name);
            else
                Say(out, "%sは逃げ出した！", Member(0).name);
            return;
        case BattleStep::EscapeFailed: Say(out, "しかし回り込まれてしまった！"); return;
        case BattleStep::HeroActs: MemberStepLines(0, out); return;
        case BattleStep::CompanionActs:
            if (TwoMembers()) MemberStepLines(1, out);
            return;
        case BattleStep::EnemyActs: EnemyActionLines(out); return;
        case BattleStep::HeroFallen: Say(out, "%sは死んでしまった！", Member(0).name); return;
        case BattleStep::CompanionFallen: Say(out, "%sは死んでしまった！", Member(1).name); return;
        case BattleStep::Lost:
        case BattleStep::LostWait: DefeatLines(out); return;
        default:
            if (step >= BattleStep::Won && step <= BattleStep::VictoryOver) VictoryLines(out);
            return;
    }
}

}  // namespace

// Appends one formatted line, and any line past kMessageLines is dropped. vsnprintf cuts each line
// to kLineBytes - 1 bytes plus the terminator.
void Say(BattleLines& out, const char* format, ...) {
    if (out.count >= kMessageLines) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(out.text[out.count], kLineBytes, format, args);
    va_end(args);
    ++out.count;
}

bool EnemyHasFled() { return gs.battle.enemyStep == EnemyStep::Flees; }

// The fallen enemy fades out over its first moments of victory, so it no
// longer stands there through the rewards as if it lived.
namespace {
constexpr int kFallFadeMs = 480;
// Kept from frame to frame. The first frame after the enemy falls sets it to 0, and each later
// frame adds to it.
int gFallenMs = -1;  // time drawn since it fell; -1 while it stands
}  // namespace

void DrawEnemyPicture() {
    const BattleState& b = gs.battle;
    // Any step outside the victory range resets the fade, so the next battle's fall starts again
    // from full opacity.
    const bool fallen = gs.battleStep >= BattleStep::Won && gs.battleStep <= BattleStep::VictoryOver;
    if (!fallen) gFallenMs = -1;
    if (b.enemyPicture < 0 || b.enemyStep == EnemyStep::Flees) return;
    if (fallen) {
        // FrameWait is added as elapsed ms. With the 96 set in SetUp, the picture is drawn at 0,
        // 96, 192, 288 and 384, and is no longer drawn from 480.
        gFallenMs = gFallenMs < 0 ? 0 : gFallenMs + gs.FrameWait;
        if (gFallenMs >= kFallFadeMs) return;
        const EnemyDef& e = b.enemy;
        // Alpha falls in a straight line with time. At 96 ms it is 255 - 255*96/480 = 204.
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 255 - 255 * gFallenMs / kFallFadeMs);
        DrawExtendGraph(e.screenX, e.screenY, e.screenX + Scaled(e.pictureWidth, e.pictureScale),
                        e.screenY + Scaled(e.pictureHeight, e.pictureScale), b.enemyPicture, 1);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        return;
    }
    int dy = 0;
    if (gs.transitionState == TransitionStep::EnemyHitShake) {
        // The blink of a hit: shown on frame 3 only; a critical blow jumps
        // up on frame 0 and down on frame 4 instead.
        const int f = gs.transitionFrame;
        if (b.criticalBlow == 1) {
            if (f == 0)
                dy = -10;
            else if (f == 4)
                dy = 10;
            else
                return;
        } else if (f != 3) {
            return;
        }
    }
    const EnemyDef& e = b.enemy;
    const int w = Scaled(e.pictureWidth, e.pictureScale);
    const int h = Scaled(e.pictureHeight, e.pictureScale);
    const int x = e.screenX, y = e.screenY + dy;
    DrawExtendGraph(x, y, x + w, y + h, b.enemyPicture, 1);
}

// Draws the party status, the enemy marks, the gold window from Won on (but not at Lost), the
// command input of the member who is choosing, and the message window with its lines.
void DrawBattle() {
    const BattleState& b = gs.battle;
    DrawPartyStatusWindow();
    EnemyBadges();
    if (gs.battleStep >= BattleStep::Won && gs.battleStep != BattleStep::Lost) DrawGoldWindow();
    const int member = InputMember();
    if (member >= 0 && b.menuStep >= BattleMenuStep::Commands) {
        CommandWindow(member);
        if (b.menuStep == BattleMenuStep::SpellList) DrawSpellChoice(member);
        if (b.menuStep == BattleMenuStep::ItemList) DrawItemChoice(member);
    }
    // During a member's hit flash, the message window and its text are drawn 5 pixels lower.
    const int d = gs.transitionState == TransitionStep::MemberHitFlash ? 5 : 0;
    MessageWindow(kMessageTop + d, 80, 480, 116, 0);
    // Value-initialised, so count starts at 0 and Say fills from the first line.
    BattleLines lines{};
    Message(lines);
    for (int i = 0; i < lines.count; ++i)
        DrawString(kMessageTextX, kMessageTextY + d + 20 * i, lines.text[i], gs.TextColour);
}
