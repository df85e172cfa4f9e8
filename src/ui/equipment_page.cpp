// Changing what a member wears: the five slots, the candidates from the
// bag with their differences, equip, take off and swap. Worn items leave
// the bag and come back when taken off, so taking off needs room in it.
#include "ui/equipment_page.h"

#include "core/game_state.h"
#include "core/input.h"
#include "core/party.h"
#include "data/growth.h"
#include "data/items.h"
#include "data/stats.h"
#include "platform/platform.h"
#include "ui/field_menu.h"
#include "ui/windows.h"

namespace {

// The candidates start below the command menu (its ロード line ends at 161).
constexpr int kCandidateTop = 186;

// Indexed by slot, which is the kind minus 1. The first table passes the worn item's name through
// %s. The empty table is drawn as it stands when nothing is worn.
const char* const kSlotLines[kEquipSlots] = {"武器　:%s", "身体　:%s", "盾　  :%s", "頭　  :%s", "その他:%s"};
const char* const kEmptySlotLines[kEquipSlots] = {"武器　:", "身体　:", "盾　　:", "頭　　:", "その他:"};
// Labels for the status page. It shares kEmptySlotLines with the equipment window.
const char* const kStatusSlotLines[kEquipSlots] = {"武器　:%s", "身体　:%s", "盾  　:%s", "頭  　:%s", "その他:%s"};

// Kinds run from 1 and equipment is indexed from 0, so kind 1 is equipment[0]. The result is a
// reference, so writing through it changes what the member wears. There is no range check here:
// RunEquipPage checks the row, and callers check the kind with SlotKindValid.
int& SlotOf(int row, int kind) { return gs.party[row].equipment[kind - 1]; }

// Back to the menu: the owner pick again, or the command list when the
// hero travels alone.
void LeavePage() {
    // Slot 1 holds the pick cursor that OwnerPick saved before opening the page.
    RestoreCursor(1);
    gs.ActorRow = -1;
    ResumePick();
    // Below WithCompanion the owner pick is skipped. The command cursor, which CommandList saved
    // in slot 0, is restored over the pick's cursor.
    if (gs.partyMode < PartyMode::WithCompanion) {
        RestoreCursor(0);
        gs.menuState = MenuStep::Commands;
    } else {
        gs.menuState = MenuStep::OwnerPick;
    }
    gs.equipState = EquipStep::Idle;
}

// EquipSlot is a kind from 1 to kEquipSlots. The slot list's cursor plus 1 gives this value.
bool SlotKindValid() { return gs.EquipSlot >= 1 && gs.EquipSlot <= kEquipSlots; }

void TakeOff() {
    // An out-of-range kind is forced to the weapon slot before SlotOf indexes with it.
    ResetCursor(255, 44);  // the slot cursor returns to the weapon slot
    if (!SlotKindValid()) gs.EquipSlot = 1;
    int& slot = SlotOf(gs.ActorRow, gs.EquipSlot);
    // -1 means nothing is worn. Taking off an empty slot still rebuilds the list and returns to
    // the slots.
    if (slot >= 0) {
        // The item goes into the bag before the slot is cleared. If the bag refuses, the item
        // stays worn and the page shows the BagFull message.
        if (!AddItem(slot)) {
            gs.equipState = EquipStep::BagFull;
            return;
        }
        slot = -1;
        // Stats follow what is worn, so they are recomputed after the slot changes.
        RecomputeStats(gs.ActorRow);
    }
    // The list is rebuilt from the bag as it now stands, and the scroll resets to 0.
    BuildEquipCandidates();
    gs.equipState = EquipStep::Slots;
}

void Equip() {
    // cursorIndex is an absolute index into EquipCandidates, because the list scrolls. Empty rows
    // hold item -1.
    int i = gs.cursorIndex;
    if (i < 0 || i >= kInventorySize || gs.EquipCandidates[i].item < 0 || !SlotKindValid()) return;
    // This runs every frame of the Candidates step. It acts only on decide with the cursor on a
    // filled row.
    if (!ButtonPressed(kDecideButton)) return;
    int item = gs.EquipCandidates[i].item;
    int& slot = SlotOf(gs.ActorRow, gs.EquipSlot);
    // A swap first puts the worn item back into the bag.
    if (slot >= 0 && !AddItem(slot)) {
        gs.equipState = EquipStep::BagFull;
        return;
    }
    slot = item;
    // One of the candidate's stack leaves the bag. In a swap, the old item was already added back
    // above.
    UseUpOne(item);
    // Slot 2 holds the slot cursor that was saved when the slot was decided.
    RestoreCursor(2);
    RecomputeStats(gs.ActorRow);
    // Counts have changed, so the list is rebuilt and its scroll is reset.
    BuildEquipCandidates();
    gs.equipState = EquipStep::Slots;
}

// Draws slot k (0-based) of row's member: withItem[k] with the item's name when worn, otherwise
// empty[k].
void EquipLine(int x, int y, const char* const* withItem, const char* const* empty, int row, int k) {
    int item = gs.party[row].equipment[k];
    if (item >= 0)
        DrawFormatString(x, y, gs.TextColour, withItem[k], ItemTable[item].name);
    else
        DrawString(x, y, empty[k], gs.TextColour);
}

// The preview of one member at column x (the mark one glyph to its left).
void CompareMember(int row, int x, int item) {
    const CharacterRecord& c = gs.party[row];
    // The name is always drawn. The mark and the differences appear only for equipment this member
    // may wear.
    DrawString(x, 45, c.name, gs.TextColour);
    if (item < 0 || item >= kItemCount) return;
    const ItemDef& d = ItemTable[item];
    // Tools and kinds past kKindOther are not worn. A barred member shows only the name.
    if (d.kind == kKindTool || d.kind > kKindOther || d.equipBars[row] == kBarred) return;
    bool worn = false;
    // The mark is Ｅ when this member already wears this very item in any slot.
    for (int e : c.equipment)
        if (e == item) worn = true;
    // Two pixels left of where a 15-pixel pitch would put it: our glyphs fill
    // their cell, and the mark must not read as the name's first letter.
    DrawString(x - 17, 45, worn ? "Ｅ" : "●", gs.TextColour);
    // Each difference is taken against the worn item in the candidate's own slot (kind 1 reads
    // equipment[0]). A weapon of attack 20 against a worn 12 shows 攻+8.
    ItemBonuses now = ItemBonus(c.equipment[d.kind - 1]);
    DrawFormatString(x, 65, gs.TextColour, "攻%+d", d.attackBonus - now.attack);
    DrawFormatString(x, 85, gs.TextColour, "守%+d", d.defenceBonus - now.defence);
    DrawFormatString(x, 105, gs.TextColour, "早%+d", d.agilityBonus - now.agility);
}

}  // namespace

void BuildEquipCandidates() {
    // Every row is cleared to item -1 first, so the list ends at the first empty row. The scroll
    // resets even when the row is invalid.
    for (InventorySlot& c : gs.EquipCandidates) c = {-1, -1};
    gs.cursorScroll = 0;
    if (!ValidRow(gs.ActorRow)) return;
    int n = 0;
    for (const InventorySlot& s : gs.Inventory) {
        // The scan stops at the first empty bag slot. Nothing after a gap is listed.
        if (s.item < 0) break;
        if (s.item >= kItemCount) continue;
        const ItemDef& d = ItemTable[s.item];
        // Only items of the slot being edited that ActorRow is not barred from are kept. Order and
        // counts are the bag's.
        if (d.kind == gs.EquipSlot && d.equipBars[gs.ActorRow] != kBarred) gs.EquipCandidates[n++] = s;
    }
}

void RunEquipPage() {
    // An invalid ActorRow leaves the page before any step indexes party with it.
    if (!ValidRow(gs.ActorRow)) {
        LeavePage();
        return;
    }
    switch (gs.equipState) {
        case EquipStep::Start:
            ResetCursor(255, 44);
            // Every visit to the page starts on the weapon slot.
            gs.EquipSlot = 1;
            BuildEquipCandidates();
            gs.equipState = EquipStep::Slots;
            return;
        case EquipStep::Slots: {
            // Five rows give 0 to 4, and adding 1 gives the kind. The list is rebuilt only on a
            // change, so its scroll holds while the cursor rests.
            int slot = MoveListCursor(5, 44, 0) + 1;
            if (slot != gs.EquipSlot) {
                gs.EquipSlot = slot;
                BuildEquipCandidates();
            }
            if (ButtonPressed(kDecideButton)) {
                SaveCursor(2);
                // The choice window's cursor. Slot 2 keeps the slot cursor for the returns.
                ResetCursor(440, 44);
                StartChoice();
                gs.equipState = EquipStep::TakeOffOrOn;
            } else if (ButtonPressed(kCancelButton)) {
                LeavePage();
            }
            return;
        }
        case EquipStep::TakeOffOrOn:
            RunChoice(2);
            // The choice runs until its own state is Idle again. Result 0 opens the candidates, 1
            // takes the item off, and any other result returns to the slots.
            if (gs.ChoiceState != ChoiceStep::Idle) return;
            if (gs.ChoiceResult == 0) {
                ResetCursor(255, kCandidateTop);
                gs.equipState = EquipStep::Candidates;
            } else if (gs.ChoiceResult == 1) {
                TakeOff();
            } else {
                RestoreCursor(2);
                gs.equipState = EquipStep::Slots;
            }
            return;
        case EquipStep::Candidates:
            // Ten visible rows scroll over kInventorySize entries.
            MoveListCursor(10, kCandidateTop, kInventorySize);
            Equip();
            // Cancel is read only if Equip left the step unchanged, so one frame never both equips
            // and returns.
            if (gs.equipState == EquipStep::Candidates && ButtonPressed(kCancelButton)) {
                RestoreCursor(2);
                gs.equipState = EquipStep::Slots;
            }
            return;
        case EquipStep::BagFull:
            // Either button dismisses the full-bag message.
            if (ButtonPressed(kDecideButton) || ButtonPressed(kCancelButton)) {
                RestoreCursor(2);
                gs.equipState = EquipStep::Slots;
            }
            return;
        default: return;
    }
}

void DrawEquipPage() {
    const int row = gs.ActorRow;
    if (!ValidRow(row)) return;
    MessageWindow(32, 246, 260, 118, 0);
    // Five slot lines, 20 pixels apart from y 45.
    for (int k = 0; k < kEquipSlots; ++k) EquipLine(270, 45 + 20 * k, kSlotLines, kEmptySlotLines, row, k);
    MessageWindow(kCandidateTop - 10, 246, 382, 222, 0);
    MessageWindow(424, 80, 480, 32, 0);
    const int s = gs.equipState;
    // The candidates are drawn in every step after Start.
    if (s == EquipStep::Slots || s == EquipStep::TakeOffOrOn || s == EquipStep::Candidates || s == EquipStep::BagFull) {
        // These are the bonuses worn in the current slot. EquipSlot is range-checked here, and -1
        // is passed when it is out of range.
        ItemBonuses now = ItemBonus(gs.EquipSlot >= 1 && gs.EquipSlot <= kEquipSlots ? SlotOf(row, gs.EquipSlot) : -1);
        // An empty first row means the list is empty, so one line says so.
        if (gs.EquipCandidates[0].item < 0) DrawString(270, kCandidateTop, kNothingToWearLine, gs.TextColour);
        for (int r = 0; r < 10; ++r) {
            int i = gs.cursorScroll + r;
            if (s != EquipStep::Candidates) i = r;  // the slot list's cursor does not scroll the candidates
            if (i >= kInventorySize || gs.EquipCandidates[i].item < 0) break;
            const ItemDef& d = ItemTable[gs.EquipCandidates[i].item];
            int y = kCandidateTop + 20 * r;
            DrawString(270, y, d.name, gs.TextColour);
            // The count is right-aligned in two digits.
            DrawFormatString(422, y, gs.TextColour, "%2d", gs.EquipCandidates[i].count);
            // Each figure is the candidate minus the worn item. Defence 8 against a worn 5 shows
            // 守+3.
            DrawFormatString(445, y, gs.TextColour, "攻%+d 守%+d 早%+d", d.attackBonus - now.attack,
                             d.defenceBonus - now.defence, d.agilityBonus - now.agility);
        }
    }
    if (s == EquipStep::TakeOffOrOn) DrawChoiceWindow(0, kChoiceEquip);
    if (s == EquipStep::Candidates) {
        int i = gs.cursorIndex;
        // The description is drawn only for a filled row under the cursor.
        if (i >= 0 && i < kInventorySize && gs.EquipCandidates[i].item >= 0)
            DrawString(90, 432, ItemTable[gs.EquipCandidates[i].item].description, gs.TextColour);
    }
    // While the cursor is on a candidate, what it would change.
    int trying = -1;
    // Outside the Candidates step, trying stays -1, so the status page shows plain values.
    if (s == EquipStep::Candidates && gs.cursorIndex >= 0 && gs.cursorIndex < kInventorySize)
        trying = gs.EquipCandidates[gs.cursorIndex].item;
    // The status page shows in every step, with the arrows only while a candidate is under the
    // cursor.
    DrawStatusPage(row, trying);
    // 40 is EquipStep::BagFull. The line says the bag is too full to take the item off.
    if (s == 40) {
        MessageWindow(352, 80, 480, 116, 0);
        DrawString(90, 360, "道具数がいっぱいで外せません！", gs.TextColour);
    }
    // The cursor is drawn last, so it sits above every window.
    DrawCursor();
}

void DrawEquipCompareWindow(int item) {
    bool two = HasCompanion();
    // The window widens from 110 to 180 for a second column.
    MessageWindow(37, 14, two ? 180 : 110, 92, 0);
    CompareMember(0, 35, item);
    // The companion is drawn from companionRow at column 122; the hero is always row 0.
    if (two) CompareMember(gs.companionRow, 122, item);
}

EquipPreview PreviewEquip(int row, int item) {
    EquipPreview p{};
    // An invalid row returns all zeros. Every later refusal returns the current numbers in both
    // sets, so "with" equals "now".
    if (!ValidRow(row)) return p;
    const CharacterRecord& c = gs.party[row];
    p.attack = p.attackWith = c.attack;
    p.defence = p.defenceWith = c.defence;
    p.agility = p.agilityWith = c.agility;
    if (item < 0 || item >= kItemCount) return p;
    int kind = ItemTable[item].kind;
    if (kind < kKindWeapon || kind > kKindOther) return p;
    // The new total is the current total minus the worn bonus plus the candidate's. Attack 30 with
    // a worn 10 and a candidate 18 gives 38.
    ItemBonuses off = ItemBonus(c.equipment[kind - 1]), on = ItemBonus(item);
    p.attackWith += on.attack - off.attack;
    p.defenceWith += on.defence - off.defence;
    p.agilityWith += on.agility - off.agility;
    return p;
}

void DrawStatusPage(int row, int tryItem) {
    if (!ValidRow(row)) return;
    const CharacterRecord& c = gs.party[row];
    // Only an in-range item turns on the arrows.
    const bool trying = tryItem >= 0 && tryItem < kItemCount;
    const EquipPreview p = PreviewEquip(row, tryItem);
    MessageWindow(140, 14, 230, 280, 0);
    const struct {
        const char* label;
        int value;
        // byGear marks the three lines an item can change.
        bool byGear;
        int with;
    } lines[] = {
        {"レベル", c.level, false, 0},
        {"最大ＨＰ", c.maxHp, false, 0},
        {"最大ＭＰ", c.maxMp, false, 0},
        {"攻撃力", c.attack, true, p.attackWith},
        {"守備力", c.defence, true, p.defenceWith},
        {"素早さ", c.agility, true, p.agilityWith},
        {"経験値", c.exp, false, 0},
        {"次のレベル", RequiredExperience(row), false, 0},
    };
    int y = 153;
    for (const auto& l : lines) {
        DrawString(20, y, l.label, gs.TextColour);
        // "%3d→%3d" is longer than "%6d", so it starts at x 167 instead of 183.
        if (trying && l.byGear)
            DrawFormatString(167, y, gs.TextColour, "%3d→%3d", l.value, l.with);
        else
            DrawFormatString(183, y, gs.TextColour, "%6d", l.value);
        y += 20;
    }
    // Eight lines from y 153 end at 293, so the equipment starts at 313.
    for (int k = 0; k < kEquipSlots; ++k) EquipLine(20, 313 + 20 * k, kStatusSlotLines, kEmptySlotLines, row, k);
}
