// Using items from the command menu: the list, the target, the checks that
// refuse a use before anything is spent, the effect and its message.
#include "core/audio.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/party.h"
#include "core/rng.h"
#include "data/items.h"
#include "data/growth.h"
#include "data/stats.h"
#include "ui/conversation.h"
#include "ui/field_menu.h"
#include "world/map_loader.h"
#include "world/movement.h"
#include "story/story_rules.h"
#include "platform/platform.h"
#include "ui/windows.h"

namespace {

// Item ids as they index ItemTable. Ids between kMysticFruit and kMirror have no case and reach
// the default branches.
enum ItemRow {
    kHerb = 0,
    kSuperHerb = 1,
    kMagicPowder = 2,
    kFairyPowder = 3,
    kWorldLeaf = 4,
    kAntidote = 5,
    kWing = 6,
    kHolyWater = 7,
    kGoldenWater = 8,
    kPowerSeed = 9,
    kGuardSeed = 10,
    kSpeedSeed = 11,
    kLifeFruit = 12,
    kMysticFruit = 13,
    kMirror = 18,
};


// These are the tools that go through the ally pick. Drawing uses this to keep the pick window
// behind their messages.
bool NeedsTarget(int item) {
    return item >= 0 && item < kItemCount && ItemTable[item].kind == kKindTool && ItemTable[item].noTarget == 0;
}

// A seed or fruit: 1-3 more, never past 999; the message reports what was
// actually added.
void Grow(int& value) {
    // Rand() % 3 + 1 is 1, 2 or 3. At 998, a roll of 3 adds only 1.
    gs.GrowthAmount = RaiseCapped(value, Rand() % 3 + 1, kStatCap);
}

void TargetCheck() {
    // A lost target sends the page back to its list.
    if (!ValidRow(gs.TargetRow)) {
        gs.fieldItemState = PageStep::List;
        return;
    }
    const CharacterRecord& t = gs.party[gs.TargetRow];
    // This decides before anything is spent. Items with no case here go straight to Using.
    int next = PageStep::Using;
    switch (gs.SelectedItem) {
        case kHerb:
        case kSuperHerb:
            // A fallen member is refused as down before fullness is checked.
            if (t.hp <= 0)
                next = ItemPageStep::TargetDown;
            else if (t.hp >= t.maxHp)
                next = ItemPageStep::NotNeeded;
            break;
        case kMagicPowder:
        case kFairyPowder:
            // Powders refuse the fallen too, but test MP instead of HP.
            if (t.hp <= 0)
                next = ItemPageStep::TargetDown;
            else if (t.mp >= t.maxMp)
                next = ItemPageStep::NotNeeded;
            break;
        case kWorldLeaf:
            // The leaf refuses any member still standing.
            if (t.hp > 0) next = ItemPageStep::TargetUp;
            break;
        case kAntidote:
            // An antidote needs a living, poisoned target.
            if (t.hp <= 0)
                next = ItemPageStep::TargetDown;
            else if (t.poisoned == 0)
                next = ItemPageStep::NotNeeded;
            break;
        default: break;
    }
    gs.fieldItemState = next;
}

void Choose(int slot) {
    // Slot 1 keeps the list cursor. Every refusal and result restores it.
    SaveCursor(1);
    int item = gs.Inventory[slot].item;
    gs.SelectedItem = item;
    gs.SelectedSlot = slot;
    const ItemDef& d = ItemTable[item];
    // Anything that is not a tool is refused.
    if (d.kind != kKindTool) {
        gs.fieldItemState = ItemPageStep::NotUsable;
    } else if (d.noTarget == 1) {
        if (item == kWing) {
            // Where warping is refused, the wing stops with NotHere.
            OpenWarpPick(ItemPageStep::NotHere, gs.fieldItemState);
        } else {
            gs.fieldItemState = PageStep::Using;
        }
    } else if (StartAllyPick(gs.fieldItemState)) {
        TargetCheck();
    }
}

void Apply() {
    // An invalid TargetRow falls back to row 0. The no-target items never read t.
    CharacterRecord& t = gs.party[ValidRow(gs.TargetRow) ? gs.TargetRow : 0];
    bool consumed = true;
    switch (gs.SelectedItem) {
        // HealAmount is what was actually given. HP 90 of 100 with a herb gains 10, not 30.
        case kHerb: gs.HealAmount = RaiseCapped(t.hp, 30, t.maxHp); break;
        case kSuperHerb: gs.HealAmount = RaiseCapped(t.hp, 50, t.maxHp); break;
        case kMagicPowder: gs.HealAmount = RaiseCapped(t.mp, 25, t.maxMp); break;
        case kFairyPowder: gs.HealAmount = RaiseCapped(t.mp, 50, t.maxMp); break;
        case kWorldLeaf:
            // Its result is not kept, because the message names no amount.
            RaiseCapped(t.hp, 1, t.maxHp);
            ApplyPeopleRules();
            break;
        case kAntidote: t.poisoned = 0; break;
        case kHolyWater:
            gs.repelEffect = 1;
            // Resetting the step count starts the new water's count afresh.
            gs.repelSteps = 0;
            break;
        case kGoldenWater:
            gs.repelEffect = 2;
            gs.repelSteps = 0;
            break;
        case kPowerSeed:
            // Seeds raise the base stat and RecomputeStats derives the total. Fruits raise the
            // maximum directly.
            Grow(t.baseAttack);
            RecomputeStats(gs.TargetRow);
            break;
        case kGuardSeed:
            Grow(t.baseDefence);
            RecomputeStats(gs.TargetRow);
            break;
        case kSpeedSeed:
            Grow(t.baseAgility);
            RecomputeStats(gs.TargetRow);
            break;
        case kLifeFruit: Grow(t.maxHp); break;
        case kMysticFruit: Grow(t.maxMp); break;
        case kMirror:
            CheckMirror();
            // The mirror is not used up, and neither are items in the default branch.
            consumed = false;
            break;
        default: consumed = false; break;
    }
    // One is taken only from a consumed item whose slot still holds something. The sound plays
    // only then.
    if (consumed && SlotHolds(gs.SelectedSlot)) {
        --gs.Inventory[gs.SelectedSlot].count;
        PlayEffectIfIdle(kSoundHeal);
    }
    // This runs after every use, consumed or not, before the result shows.
    CompactInventory();
    gs.fieldItemState = PageStep::Result;
}

void AfterResult() {
    RestoreCursor(1);
    gs.fieldItemState = PageStep::List;
    // MirrorResult 1 and 10 close the menu. Clearing it stops the close from repeating on a later
    // use.
    if (gs.MirrorResult == 1) {
        // The false king is unmasked: he speaks at once.
        gs.MirrorResult = 0;
        gs.menuState = MenuStep::Closing;
        // people[0] gets dialogue 1 before its conversation starts.
        gs.people[0].dialogueNumber = 1;
        StartConversation(0);
    } else if (gs.MirrorResult == 10) {
        gs.MirrorResult = 0;
        gs.menuState = MenuStep::Closing;
    }
}

void LeaveItemPage() {
    // Slot 0 is the command cursor that CommandList saved.
    RestoreCursor(0);
    gs.fieldItemState = PageStep::Idle;
    gs.menuState = MenuStep::Commands;
}

// Empty when there is no valid target.
const char* TargetName() { return ValidRow(gs.TargetRow) ? gs.party[gs.TargetRow].name : ""; }

void ResultMessage() {
    const int c = gs.TextColour;
    MessageWindow(352, 80, 480, 116, 0);
    const int x = kMessageTextX, y = kMessageTextY;
    switch (gs.SelectedItem) {
        // What was restored, not the item's full strength: the bars must agree.
        case kHerb:
        case kSuperHerb: DrawFormatString(x, y, c, "%sはＨＰが%dポイント回復した！", TargetName(), gs.HealAmount); return;
        case kMagicPowder:
        case kFairyPowder: DrawFormatString(x, y, c, "%sはＭＰが%dポイント回復した！", TargetName(), gs.HealAmount); return;
        case kWorldLeaf: DrawFormatString(x, y, c, "なんと%sは蘇った！", TargetName()); return;
        case kAntidote: DrawFormatString(x, y, c, "%sは毒が消え去った！", TargetName()); return;
        case kHolyWater: DrawString(x, y, "魔物の気配が遠ざかった！", c); return;
        case kGoldenWater: DrawString(x, y, "魔物の気配が完全に消えた！", c); return;
        case kPowerSeed: DrawFormatString(x, y, c, "攻撃力が%dポイント増えた！", gs.GrowthAmount); return;
        case kGuardSeed: DrawFormatString(x, y, c, "守備力が%dポイント増えた！", gs.GrowthAmount); return;
        case kSpeedSeed: DrawFormatString(x, y, c, "素早さが%dポイント増えた！", gs.GrowthAmount); return;
        case kLifeFruit: DrawFormatString(x, y, c, "ＨＰが%dポイント増えた！", gs.GrowthAmount); return;
        case kMysticFruit: DrawFormatString(x, y, c, "ＭＰが%dポイント増えた！", gs.GrowthAmount); return;
        case kMirror:
            if (gs.MirrorResult == 1)
                DrawString(x, y, "なんと鏡には醜いモンスターの姿が映し出されている！", c);
            else if (gs.MirrorResult == 10)
                DrawString(x, y, "なんと鏡にはサントハイム王の姿が映し出されている！", c);
            else
                DrawString(x, y, "特に怪しいものは映らなかった・・・・", c);
            return;
        // This covers the wing, which reaches Apply only as a default, and any unnamed id.
        default: DrawString(x, y, "しかしなにも起こらなかった・・・・", c); return;
    }
}

}  // namespace

void RunItemPage() {
    switch (gs.fieldItemState) {
        case PageStep::List: {
            // An empty first slot counts as an empty bag. The list is not run, and either button
            // leaves.
            if (!SlotHolds(0)) {
                if (ButtonPressed(kDecideButton) || ButtonPressed(kCancelButton)) LeaveItemPage();
                return;
            }
            int slot = MoveListCursor(10, 44, kInventorySize);
            // SlotHolds rejects empty rows under the cursor.
            if (SlotHolds(slot) && ButtonPressed(kDecideButton))
                Choose(slot);
            else if (ButtonPressed(kCancelButton))
                LeaveItemPage();
            return;
        }
        case PageStep::AllyPick:
            // True marks a finished pick, so the target is checked at once.
            if (RunAllyPick(1, gs.fieldItemState)) TargetCheck();
            return;
        case PageStep::WarpPick:
            RunWarpPick(1, gs.fieldItemState);
            return;
        case PageStep::Using:
            // The effect happens on decide from the "used" message, so the message shows before
            // the effect.
            if (ButtonPressed(kDecideButton)) Apply();
            return;
        case PageStep::Result:
            if (ButtonPressed(kDecideButton)) AfterResult();
            return;
        case ItemPageStep::NotUsable:
        case ItemPageStep::NotHere:
        case ItemPageStep::NotNeeded:
        case ItemPageStep::TargetDown:
        case ItemPageStep::TargetUp:
            // Every refusal waits for decide, then restores the list.
            if (ButtonPressed(kDecideButton)) {
                RestoreCursor(1);
                gs.fieldItemState = PageStep::List;
            }
            return;
        default: return;
    }
}

void DrawItemPage() {
    const int s = gs.fieldItemState;
    MessageWindow(32, 246, 200, 222, 0);
    MessageWindow(256, 80, 480, 32, 0);
    if (!SlotHolds(0)) {
        DrawEmptyListLine(kNothingHeldLine);
        return;
    }
    // The list as it stood when the item was chosen (its cursor is saved
    // while a target or message holds the cursor).
    int scroll = s == PageStep::List ? gs.cursorScroll : gs.CursorStack[1].scroll;
    for (int r = 0; r < 10; ++r) {
        int slot = scroll + r;
        if (!SlotHolds(slot)) break;
        const InventorySlot& held = gs.Inventory[slot];
        DrawString(270, 45 + 20 * r, ItemTable[held.item].name, gs.TextColour);
        DrawFormatString(422, 45 + 20 * r, gs.TextColour, "%2d", held.count);
    }
    // In the list, this is the item under the cursor. In every other step, it is the chosen item.
    int described = -1;
    if (s == PageStep::List) {
        if (SlotHolds(gs.cursorIndex)) described = gs.Inventory[gs.cursorIndex].item;
    } else {
        described = gs.SelectedItem;
    }
    if (described >= 0 && described < kItemCount) DrawString(90, 264, ItemTable[described].description, gs.TextColour);
    DrawCursor();

    // Items that took a target keep the pick window behind their messages.
    const bool target = NeedsTarget(gs.SelectedItem);
    const int c = gs.TextColour;
    switch (s) {
        case PageStep::AllyPick: DrawPartyPickWindow(); return;
        case PageStep::Using:
            if (target) DrawPartyPickWindow();
            MessageWindow(352, 80, 480, 116, 0);
            DrawFormatString(kMessageTextX, kMessageTextY, c, "%sを使った。", ItemTable[gs.SelectedItem].name);
            return;
        case PageStep::Result:
            if (target) DrawPartyPickWindow();
            ResultMessage();
            return;
        case ItemPageStep::NotUsable: DrawMenuMessage("それは使用出来ません！"); return;
        case ItemPageStep::NotHere: DrawMenuMessage("ここでは使用出来ません！"); return;
        case ItemPageStep::NotNeeded:
            if (target) DrawPartyPickWindow();
            MessageWindow(352, 80, 480, 116, 0);
            DrawFormatString(kMessageTextX, kMessageTextY, c, "%sに使う必要がありません！", TargetName());
            return;
        case ItemPageStep::TargetDown:
            if (target) DrawPartyPickWindow();
            DrawMenuMessage("死亡しているので回復出来ません！");
            return;
        case ItemPageStep::TargetUp:
            if (target) DrawPartyPickWindow();
            DrawMenuMessage("死亡してないので使用できません。");
            return;
        default: return;
    }
}
