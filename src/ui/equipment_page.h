#pragma once
// The equipment page (equipState) and the status page of the command
// menu, and the equipment preview of the shops.

// equipState ("装備Ｆ").
namespace EquipStep {
enum : int {
    Idle = 0,
    Start = 1,
    Slots = 10,
    TakeOffOrOn = 20,  // the choice of equipping or taking off
    Candidates = 30,
    BagFull = 40,
};
}

// The bag's items of kind EquipSlot that ActorRow may wear, in bag order;
// also sets the list's scroll offset to 0.
void BuildEquipCandidates();
// One step of equipState (menuState 45).
void RunEquipPage();
void DrawEquipPage();
// For the hero and the companion: may they wear the item, and what would
// it change against what they wear in its slot.
void DrawEquipCompareWindow(int item);
// Attack, defence and agility of party row's member as they are, and as
// they would be with item worn in its slot instead of what is worn there.
struct EquipPreview {
    int attack, defence, agility;
    int attackWith, defenceWith, agilityWith;
};
EquipPreview PreviewEquip(int row, int item);
// The numbers and the equipment of party row's member; with an item
// (tryItem >= 0) the three it changes read "now→with".
void DrawStatusPage(int row, int tryItem = -1);
