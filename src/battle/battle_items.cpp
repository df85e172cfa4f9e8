// A member's "道　具": the battle item list (the bag's battle items, then
// the member's own usable equipment), the choice with its ally pick, and
// what each item does at the member's turn. Equipment acts like a spell
// and is never used up.
#include <cstring>

#include "core/audio.h"
#include "core/rng.h"
#include "battle/battle.h"
#include "battle/formulas.h"
#include "data/items.h"
#include "data/stats.h"
#include "platform/platform.h"
#include "ui/windows.h"

namespace {

// The count that marks a list entry as worn equipment rather than a bag stack. ChooseItem sets
// chosenEquipped from it, and DrawItemChoice shows "Ｅ" for it instead of a number.
constexpr int kEquipped = 999;  // the count of an entry that stands for worn equipment

// The order matters: ActsLikeASpell treats every value from kWitchStaff onward as spell-like, so a
// new kind must go on the correct side of that value.
enum Use {
    kNoUse,
    kHerb,
    kSuperHerb,
    kMagicPowder,
    kFairyPowder,
    kLeaf,
    kAntidote,
    kWitchStaff,
    kDemonStaff,
    kArchDemonStaff,
    kFlameSword,
    kThunderSword,
    kPowerShield,
    kKingSword,
};

// Finds the effect by comparing the item's table name with each fixed name in turn. An index out
// of range or an unlisted name gives kNoUse, which Consume and ActAsEquipment ignore and for which
// UseItemLines prints no result.
Use UseOf(int item) {
    if (item < 0 || item >= kItemCount) return kNoUse;
    static const struct {
        const char* name;
        Use use;
    } kUses[] = {
        {"薬草", kHerb},           {"超薬草", kSuperHerb},       {"魔法の粉", kMagicPowder},
        {"妖精の粉", kFairyPowder}, {"世界樹の葉", kLeaf},        {"毒消し草", kAntidote},
        {"魔女の杖", kWitchStaff},  {"魔王の杖", kDemonStaff},    {"大魔王の杖", kArchDemonStaff},
        {"炎の剣", kFlameSword},    {"稲妻の剣", kThunderSword},  {"力の盾", kPowerShield},
        {"王者の剣", kKingSword},
    };
    for (const auto& u : kUses)
        if (std::strcmp(ItemTable[item].name, u.name) == 0) return u.use;
    return kNoUse;
}

// Spell-like kinds take the ActsAsEquipment step in UseItem and never reach UseUpOne, so they are
// not used up.
bool ActsLikeASpell(Use u) { return u >= kWitchStaff; }

// Slots cleared to {-1,-1}, or holding a zero count, give nullptr. The lists are filled from the
// front, so a null EntryAt(0) means the whole list is empty.
const InventorySlot* EntryAt(int index) {
    if (index < 0 || index >= kBattleItemSlots) return nullptr;
    const InventorySlot& e = gs.battle.BattleItemList[index];
    return e.item >= 0 && e.item < kItemCount && e.count > 0 ? &e : nullptr;
}

// The stored target is kept only if it is row 0, or the companion's row when there are two
// members. Any other value falls back to the member's own row.
int PickedRow(int member) {
    int row = gs.battle.spellTarget[member];
    if (row == 0 || (TwoMembers() && row == gs.companionRow)) return row;
    return MemberRow(member);
}

// Applies a bag item to the row ResolveAllyTarget gives and records that row in actionTarget for
// the result text. Each heal stores the value RaiseCapped returns, which the result line prints as
// the points recovered.
void Consume(int member) {
    BattleState& b = gs.battle;
    const int item = b.chosenItem[member];
    const int row = ResolveAllyTarget(member);
    CharacterRecord& t = gs.party[row];
    b.actionTarget = row;
    switch (UseOf(item)) {
        case kHerb: b.lastHeal = RaiseCapped(t.hp, 30, t.maxHp); break;
        case kSuperHerb: b.lastHeal = RaiseCapped(t.hp, 50, t.maxHp); break;
        case kMagicPowder: b.lastHeal = RaiseCapped(t.mp, 25, t.maxMp); break;
        case kFairyPowder: b.lastHeal = RaiseCapped(t.mp, 50, t.maxMp); break;
        case kAntidote:
            // The poison notice is cleared by the side of the target row, not by the member who
            // used the item.
            t.poisoned = 0;
            b.poisonNotice[SideOfRow(row)] = 0;
            break;
        case kLeaf: {
            // The leaf uses PickedRow instead of ResolveAllyTarget, and it plays the heal sound
            // before it knows whether the revive works.
            int picked = PickedRow(member);
            CharacterRecord& p = gs.party[picked];
            b.actionTarget = picked;
            PlayEffectIfIdle(kSoundHeal);
            if (p.hp > 0) {
                b.reviveFailed = 1;  // the leaf stays in the bag
                return;
            }
            b.reviveFailed = 0;
            RaiseCapped(p.hp, 1, p.maxHp);
            // A revived side gets downFlag 2, not the 1 that Fall sets. FallenMemberRule only
            // skips a flag of 1, so a revived member who drops to zero HP again is reported again.
            b.downFlag[SideOfRow(picked)] = 2;
            UseUpOne(item);
            return;
        }
        // Unknown items and kNoUse end here with no sound, and nothing is taken from the bag.
        default: return;
    }
    // Only the four heals and the antidote reach this point; each takes one item out of the bag
    // after its effect.
    UseUpOne(item);
    PlayEffectIfIdle(kSoundHeal);
}

void Lightning(int power) {
    BattleState& b = gs.battle;
    // The spell damage is scaled by the enemy's lightning resistance in percent, with integer
    // division that rounds down. For example, 40 damage at resistance 50 gives 20, and resistance
    // 0 gives 0. Enemy HP is not clamped here.
    int damage = SpellDamage(power) * b.enemy.resist[kResistLightning] / 100;
    b.enemy.hp -= damage;
    b.lastDamageToEnemy = damage;
    // A zero result starts no hit effect, and LightningLines then shows the "no effect" line.
    if (damage > 0) StartEnemyHit(false);
}

void ActAsEquipment(int member) {
    BattleState& b = gs.battle;
    // Lightning power ranges are 10 to 12, 30 to 35 and 60 to 68, since Rand() % 9 gives 0 to 8.
    // The shield always heals its user, never a picked ally.
    switch (UseOf(b.chosenItem[member])) {
        case kWitchStaff: Lightning(10 + Rand() % 3); return;
        case kDemonStaff:
        case kFlameSword: Lightning(30 + Rand() % 6); return;
        case kArchDemonStaff:
        case kThunderSword: Lightning(60 + Rand() % 9); return;
        case kPowerShield: {
            CharacterRecord& c = Member(member);
            b.lastHeal = RaiseCapped(c.hp, 60, c.maxHp);
            b.actionTarget = MemberRow(member);
            PlayEffectIfIdle(kSoundHeal);
            return;
        }
        case kKingSword:
            // Runs for every member: it clears poison and the four statuses and sets the hit rate
            // to 90. It raises a defence scale that is below 1.0 back to 1.0 but keeps a raised
            // one.
            for (int m = 0; m < MemberCount(); ++m) {
                CharacterRecord& c = Member(m);
                c.poisoned = 0;
                c.status[kIllusion] = 0;
                c.status[kAsleep] = 0;
                c.status[kSealed] = 0;
                c.status[kDefenceDown] = 0;
                b.poisonNotice[m] = 0;
                b.hitRate[m] = 90;
                if (b.defenceScale[m] < 1.0f) b.defenceScale[m] = 1.0f;
            }
            return;
        default: return;
    }
}

void LightningLines(BattleLines& out) {
    const BattleState& b = gs.battle;
    // A zero or negative result, including a full resistance, picks the "no effect" line.
    if (b.lastDamageToEnemy > 0)
        Say(out, "%sに%dポイントのダメージを与えた！", EnemyName(), b.lastDamageToEnemy);
    else
        Say(out, "しかし%sには効かなかった！", EnemyName());
}

}  // namespace

void BuildBattleItemList() {
    BattleState& b = gs.battle;
    // Every slot is cleared first, so entries from an earlier battle cannot stay.
    for (InventorySlot& e : b.BattleItemList) e = {-1, -1};
    int n = 0;
    for (const InventorySlot& s : gs.Inventory) {
        // Battle-usable bag stacks are copied in bag order. The last kEquipSlots slots stay free
        // for AddEquippedItems, and stacks past that limit are left out of the list.
        if (s.item < 0 || s.item >= kItemCount || s.count <= 0 || ItemTable[s.item].battleUse != 1) continue;
        if (n >= kBattleItemSlots - kEquipSlots) break;
        b.BattleItemList[n++] = s;
    }
    // battleItemCount is where the equipment slots begin, and RemoveEquippedItems and
    // AddEquippedItems both count from it.
    b.battleItemCount = n;
}

// Clears only the equipment slots after the bag entries. It runs before a member's gear is added
// and again after an item resolves, so one member's gear never shows in the other's list.
void RemoveEquippedItems() {
    BattleState& b = gs.battle;
    for (int k = 0; k < kEquipSlots; ++k) {
        int i = b.battleItemCount + k;
        if (i >= 0 && i < kBattleItemSlots) b.BattleItemList[i] = {-1, -1};
    }
}

void AddEquippedItems(int member) {
    BattleState& b = gs.battle;
    RemoveEquippedItems();
    int at = b.battleItemCount;
    for (int item : Member(member).equipment) {
        if (item < 0 || item >= kItemCount || ItemTable[item].battleUse != 1) continue;
        if (at >= kBattleItemSlots) break;
        // Worn gear gets the kEquipped count, so EntryAt accepts it and it is drawn with "Ｅ".
        b.BattleItemList[at++] = {item, kEquipped};
    }
}

// A per-frame step machine kept in itemStep[member]; each call handles the current step once and
// returns.
void ChooseItem(int member) {
    BattleState& b = gs.battle;
    int& step = b.itemStep[member];
    switch (step) {
        case ChoiceListStep::Open:
            ResetCursor(255, 44);
            // The member's gear is added once, when the list opens, so the list always matches the
            // member who is choosing.
            AddEquippedItems(member);
            step = ChoiceListStep::List;
            return;
        case ChoiceListStep::List: {
            if (!EntryAt(0)) {
                if (Confirm()) step = ChoiceListStep::Idle;  // leaves like the cancel the command menu handles
                return;
            }
            // The cursor can land on empty slots; EntryAt then gives null and the confirm is
            // ignored.
            int index = MoveListCursor(10, 44, kBattleItemSlots);
            const InventorySlot* e = EntryAt(index);
            if (!e || !Confirm()) return;
            // The entry index is kept for the description that DrawItemChoice shows after the
            // choice.
            b.chosenEntry[member] = index;
            b.chosenItem[member] = e->item;
            b.chosenEquipped[member] = e->count == kEquipped ? 1 : 0;
            b.spellTarget[member] = 0;
            // A lone member goes straight to Chosen. With two members, the companion is stopped
            // from taking the hero's last bag item. For example, with one herb that the hero has
            // already chosen, the companion sees "道具数が足りません！". Items that need a target save the
            // list cursor in slot 1 before the ally pick begins.
            if (!TwoMembers()) {
                step = ChoiceListStep::Chosen;
            } else if (member == 1 && b.chosenItem[1] == b.chosenItem[0] && b.chosenEquipped[0] == 0 &&
                       e->count < 2) {
                step = ItemStep::NoneLeft;  // the hero already takes the last one
            } else if (ItemTable[e->item].noTarget == 0) {
                SaveCursor(1);
                StartPick();
                step = ChoiceListStep::AllyPick;
            } else {
                step = ChoiceListStep::Chosen;
            }
            return;
        }
        case ItemStep::NoneLeft:
            if (Confirm()) step = ChoiceListStep::List;
            return;
        case ChoiceListStep::AllyPick:
            // PickAllyTarget gets the step by reference and moves it on itself.
            PickAllyTarget(member, 1, step);
            return;
        default: return;
    }
}

// Runs at the member's turn. At Chosen it waits for a confirm of the "used" line, and only then
// applies the effect.
void UseItem(int member) {
    BattleState& b = gs.battle;
    int& step = b.itemStep[member];
    switch (step) {
        case ChoiceListStep::Chosen: {
            if (!Confirm()) return;
            Use u = UseOf(b.chosenItem[member]);
            if (ActsLikeASpell(u)) {
                // Spell-like items play the cast effect first and take their effect one confirm
                // later, so the effect's line shows before the damage.
                StartCastEffect();
                step = ItemStep::ActsAsEquipment;
                return;
            }
            Consume(member);
            // The gear slots are cleared once the item has resolved, ready for the other member's
            // list.
            RemoveEquippedItems();
            step = ItemStep::Result;
            return;
        }
        case ItemStep::ActsAsEquipment:
            if (!Confirm()) return;
            ActAsEquipment(member);
            RemoveEquippedItems();
            step = ItemStep::Result;
            return;
        case ItemStep::Result:
            if (!Confirm()) return;
            step = ChoiceListStep::Idle;
            PassTurn();
            return;
        default:
            // Any other step, such as Idle or NoneLeft, ends the turn with no effect.
            step = ChoiceListStep::Idle;
            PassTurn();
            return;
    }
}

void ItemChoiceLines(int member, BattleLines& out) {
    if (gs.battle.itemStep[member] == ItemStep::NoneLeft) Say(out, "道具数が足りません！");
}

void UseItemLines(int member, BattleLines& out) {
    const BattleState& b = gs.battle;
    const int item = b.chosenItem[member];
    if (item < 0 || item >= kItemCount) return;
    const Use u = UseOf(item);
    // An out-of-range actionTarget falls back to row 0, so the name lookup stays inside the party
    // array.
    const char* target = gs.party[b.actionTarget >= 0 && b.actionTarget < kPartySize ? b.actionTarget : 0].name;
    switch (b.itemStep[member]) {
        case ChoiceListStep::Chosen: Say(out, "%sは%sを使った！", Member(member).name, ItemTable[item].name); return;
        case ItemStep::ActsAsEquipment:
            switch (u) {
                case kWitchStaff:
                case kDemonStaff:
                case kArchDemonStaff: Say(out, "杖から稲妻がほとばしる！"); return;
                case kFlameSword: Say(out, "炎の玉が敵に襲いかかる！"); return;
                case kThunderSword: Say(out, "稲妻の剣から稲妻がほとばしる！"); return;
                case kPowerShield: Say(out, "%sは力の盾を天高くかざした！", Member(member).name); return;
                case kKingSword: Say(out, "王者の剣から波動がほとばしる！"); return;
                default: return;
            }
        // Result leaves this switch and goes on to the effect's result line below.
        case ItemStep::Result: break;
        default: return;
    }
    switch (u) {
        case kHerb:
        case kSuperHerb: Say(out, "%sはＨＰが%dポイント回復した！", target, b.lastHeal); return;
        case kMagicPowder:
        case kFairyPowder: Say(out, "%sはＭＰが%dポイント回復した！", target, b.lastHeal); return;
        case kLeaf:
            // reviveFailed is set by Consume when the leaf's target still had HP.
            if (b.reviveFailed == 1)
                Say(out, "しかし効果が無かった！");
            else
                Say(out, "なんと%sは蘇った！", target);
            return;
        case kAntidote: Say(out, "%sは毒が消え去った！", target); return;
        case kWitchStaff:
        case kDemonStaff:
        case kArchDemonStaff:
        case kFlameSword:
        case kThunderSword: LightningLines(out); return;
        // The shield names its user, since ActAsEquipment heals the user and not actionTarget's
        // holder.
        case kPowerShield: Say(out, "%sはＨＰが%dポイント回復した！", Member(member).name, b.lastHeal); return;
        case kKingSword: Say(out, "全てのマイナス効果が消え去った！"); return;
        default: return;  // "阿修羅の剣": nothing happens
    }
}

void DrawItemChoice(int member) {
    const BattleState& b = gs.battle;
    const int step = b.itemStep[member];
    MessageWindow(32, 246, 200, 222, 0);
    MessageWindow(256, 80, 480, 32, 0);
    // An empty list draws only the "nothing held" line, with no cursor or description.
    if (!EntryAt(0)) {
        DrawEmptyListLine(kNothingHeldLine);
        return;
    }
    // During the ally pick the live cursor belongs to the party pick, so the list keeps the scroll
    // saved by SaveCursor(1).
    const int scroll = step == ChoiceListStep::AllyPick ? gs.CursorStack[1].scroll : gs.cursorScroll;
    for (int r = 0; r < 10; ++r) {
        const InventorySlot* e = EntryAt(scroll + r);
        if (!e) continue;
        // Rows are 20 pixels apart from y 45; for example, row 3 is drawn at y 105.
        DrawString(270, 45 + 20 * r, ItemTable[e->item].name, gs.TextColour);
        if (e->count == kEquipped)
            DrawString(424, 45 + 20 * r, "Ｅ", gs.TextColour);
        else
            DrawFormatString(422, 45 + 20 * r, gs.TextColour, "%2d", e->count);
    }
    // While browsing, the description follows the cursor; after a choice, it shows the chosen
    // entry.
    const InventorySlot* described = EntryAt(step == ChoiceListStep::List ? gs.cursorIndex : b.chosenEntry[member]);
    if (described) DrawString(90, 264, ItemTable[described->item].description, gs.TextColour);
    if (step == ChoiceListStep::AllyPick)
        DrawPartyPickWindow();
    else
        DrawCursor();
}
