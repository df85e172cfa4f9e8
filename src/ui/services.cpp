// The inn, the shops, the church and the hideout. Each is a run of
// conversation states entered from the keeper's greeting; every refusal
// leaves gold and goods as they were.
#include "ui/services.h"

#include "core/audio.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/party.h"
#include "data/items.h"
#include "ui/equipment_page.h"
#include "world/map_loader.h"
#include "world/movement.h"
#include "world/story_flags.h"
#include "story/next_stop.h"
#include "story/story_rules.h"
#include "ui/shops.h"
#include "platform/platform.h"
#include "ui/conversation.h"
#include "ui/windows.h"
#include "world/transition.h"

namespace {

// Heights of the three text rows in the message box, 20 apart.
constexpr int kLine1 = 360, kLine2 = 380, kLine3 = 400;

// An item outside the table costs 0. A price of 0 is also what makes BagList refuse to buy an
// item.
int Price(int item) { return item >= 0 && item < kItemCount ? ItemTable[item].price : 0; }

const char* ItemName(int item) { return item >= 0 && item < kItemCount ? ItemTable[item].name : ""; }

// Counts rows after the hero with joined exactly 1. PickJoinedHeroine and DrawJoinedList walk the
// same rows in the same order, so list position k is the k-th such row.
int JoinedCount() {
    int n = 0;
    for (int r = 1; r < kPartySize; ++r)
        if (gs.party[r].joined == 1) ++n;
    return n;
}

bool AnyoneJoined() {
    for (int r = 1; r < kPartySize; ++r)
        if (gs.party[r].joined > 0) return true;
    return false;
}

void Text(int y, const char* line) { DrawString(kMessageTextX, y, line, gs.TextColour); }

// ---- inn ----

void InnChoice() {
    // Two-way choice; nothing happens until the choice has finished and ChoiceState is back at
    // Idle.
    RunChoice(2);
    if (gs.ChoiceState != ChoiceStep::Idle) return;
    // Result 0 is "yes"; a cancel closes the conversation and any other answer declines.
    if (gs.ChoiceResult == kChoiceCancelled) {
        gs.conversationState = ConversationStep::Closing;
    } else if (gs.ChoiceResult != 0) {
        gs.conversationState = ConversationStep::InnDeclined;
    } else if (gs.innPrice > gs.Gold) {
        gs.conversationState = ConversationStep::InnNoGold;
    } else {
        // Gold is taken only when the price fits, so it never goes below zero; for example 30 gold
        // and a price of 20 leaves 10. The night transition then runs while the thanks step waits.
        gs.Gold -= gs.innPrice;
        StartTransition(TransitionStep::InnNight, TransitionKind::Plain);
        gs.conversationState = ConversationStep::InnThanks;
    }
}

// ---- shop ----

void BuyOrSell() {
    // Two rows: row 0 buys and row 1 sells.
    MoveListCursor(2, 44, 0);
    if (ButtonPressed(kDecideButton)) {
        int row = gs.cursorIndex;
        ResetCursor(255, 44);
        gs.conversationState = row == 0 ? ConversationStep::BuyList : ConversationStep::SellList;
    } else if (ButtonPressed(kCancelButton)) {
        gs.conversationState = ConversationStep::ShopFarewell;
    }
}

// Cancel in a list: back to the buy-or-sell choice, on the row that led there.
void BackToBuyOrSell(int row) {
    // Puts the cursor back on the buy row (0) or the sell row (1), which is drawn at 44 + 20 *
    // row, so the sell row sits at 64.
    ResetCursor(440, 44 + 20 * row);
    gs.cursorIndex = row;
    gs.conversationState = ConversationStep::ShopWelcome;
}

void PriceList() {
    // With a shopCount of 0 the cursor is not moved.
    if (gs.shopCount > 0) MoveListCursor(gs.shopCount, 44, 0);
    int item = ShopItem(gs.currentShop, gs.cursorIndex);
    // Only a real item can be taken; SaveCursor(0) keeps the list position for the return after
    // the question.
    if (item >= 0 && ButtonPressed(kDecideButton)) {
        SaveCursor(0);
        StartChoice();
        gs.shopItem = item;
        // Items that no one in the party could wear get an extra warning before the price
        // question.
        gs.conversationState = NobodyCanWear(item) ? ConversationStep::BuyWarning : ConversationStep::BuyQuestion;
    } else if (ButtonPressed(kCancelButton)) {
        BackToBuyOrSell(0);
    }
}

// "No" goes back to the list, as "no" to the price does; "yes" asks the price.
void BuyWarning() {
    RunChoice(2);
    if (gs.ChoiceState != ChoiceStep::Idle) return;
    // Any answer but "yes" returns to the list with its saved cursor, under the buy-again prompt.
    if (gs.ChoiceResult != 0) {
        RestoreCursor(0);
        gs.conversationState = ConversationStep::BuyAgain;
        return;
    }
    StartChoice();
    gs.conversationState = ConversationStep::BuyQuestion;
}

void BuyQuestion() {
    RunChoice(2);
    if (gs.ChoiceState != ChoiceStep::Idle) return;
    if (gs.ChoiceResult != 0) {
        RestoreCursor(0);
        gs.conversationState = ConversationStep::BuyAgain;
        return;
    }
    // Gold is checked before the bag and taken only when AddItem succeeds, so a full bag or too
    // little gold costs nothing.
    int price = Price(gs.shopItem);
    if (price > gs.Gold) {
        gs.conversationState = ConversationStep::BuyNoGold;
    } else if (AddItem(gs.shopItem)) {
        gs.Gold -= price;
        gs.conversationState = ConversationStep::Bought;
    } else {
        gs.conversationState = ConversationStep::BagFull;
    }
}

// After a purchase or a refusal: back to the list on the next press; the
// chime may sound again for the next purchase.
void AfterBuying(ConversationStep back) {
    // Restores the list cursor on every frame this message shows, then waits for either button.
    RestoreCursor(0);
    if (!DecideOrCancel()) return;
    AllowEffectAgain();
    gs.conversationState = back;
}

void BagList() {
    // Slot 0 holding nothing means an empty bag; either button goes back to the sell row.
    if (!SlotHolds(0)) {
        if (DecideOrCancel()) BackToBuyOrSell(1);
        return;
    }
    // Shows 10 rows at a time over the bag.
    MoveListCursor(10, 44, 100);
    int slot = gs.cursorIndex;
    if (SlotHolds(slot) && ButtonPressed(kDecideButton)) {
        SaveCursor(0);
        int item = gs.Inventory[slot].item;
        // An item priced 0 is refused before any question, and its slot is not recorded.
        if (Price(item) == 0) {
            gs.conversationState = ConversationStep::NotForSale;
            return;
        }
        gs.shopItem = item;
        gs.SelectedSlot = slot;
        StartChoice();
        gs.conversationState = ConversationStep::SellQuestion;
    } else if (ButtonPressed(kCancelButton)) {
        BackToBuyOrSell(1);
    }
}

void SellQuestion() {
    RunChoice(2);
    if (gs.ChoiceState != ChoiceStep::Idle) return;
    if (gs.ChoiceResult != 0) {
        RestoreCursor(0);
        gs.conversationState = ConversationStep::SellAgain;
        return;
    }
    // The shop pays half the price, rounded down by integer division; a 75 gold item sells for 37.
    int half = Price(gs.shopItem) / 2;
    // A sale that would take gold past kGoldLimit is refused outright, so the item stays in the
    // bag.
    if (gs.Gold + half > kGoldLimit) {
        gs.conversationState = ConversationStep::PurseFull;
        return;
    }
    AddGold(half);
    // Only one of a stack is sold per question; CompactInventory runs once the count has dropped.
    --gs.Inventory[gs.SelectedSlot].count;
    CompactInventory();
    gs.conversationState = ConversationStep::Sold;
}

// ---- church ----

void ChurchPick() {
    // On Done, an invalid row closes, a living member is refused, and a fallen one leads on to the
    // price question. Cancel before the pick is done also closes.
    PickPartyMember(kPickActor);
    if (gs.PickState == PickStep::Done) {
        if (!ValidRow(gs.ActorRow)) {
            gs.conversationState = ConversationStep::Closing;
        } else if (gs.party[gs.ActorRow].hp >= 1) {
            gs.conversationState = ConversationStep::NotDead;
        } else {
            StartChoice();
            gs.conversationState = ConversationStep::ChurchQuestion;
        }
    } else if (ButtonPressed(kCancelButton)) {
        gs.conversationState = ConversationStep::Closing;
    }
}

void ChurchQuestion() {
    RunChoice(2);
    if (gs.ChoiceState != ChoiceStep::Idle) return;
    if (gs.ChoiceResult != 0 || !ValidRow(gs.ActorRow)) {
        // "No" and a cancel both go back to the pick; the pick must start
        // over or it would at once ask about the same member again.
        StartPick();
        gs.conversationState = ConversationStep::ChurchPick;
        return;
    }
    // The price is the member's level times 20, so a level 10 member costs 200 gold.
    int price = ChurchPrice(gs.ActorRow);
    if (price > gs.Gold) {
        gs.conversationState = ConversationStep::ChurchNoGold;
        return;
    }
    gs.Gold -= price;
    // Gold is paid first, then one HP is added, so a member at 0 comes back with 1 before the
    // fanfare step.
    gs.party[gs.ActorRow].hp += 1;
    gs.conversationState = ConversationStep::Reviving;
}

// ---- hideout ----

void BackToHideoutChoice() {
    // Returns to the four-way hideout choice, with its cursor restored and the choice resumed
    // rather than started over.
    RestoreCursor(0);
    ResumeChoice();
    gs.conversationState = ConversationStep::HideoutChoice;
}

// The companion stays behind: her figure at the hideout shows her standing,
// or lying when she has fallen.
void LeaveCompanion() {
    // Her two figures are found by offset from her row: entry 2 + r and entry 11 + r, so row 3
    // uses entries 5 and 14. Exactly one of the pair is shown.
    if (!HasCompanion()) return;
    int r = gs.companionRow;
    bool alive = gs.party[r].hp > 0;
    gs.people[2 + r].visible = alive ? 1 : 0;
    gs.people[11 + r].visible = alive ? 0 : 1;
    gs.partyMode = PartyMode::Alone;
    gs.companionRow = -1;
}

void HideoutChoice() {
    // Four answers: 0 swaps the companion, 1 leaves her here, 2 asks for the keeper's tale and 3
    // gives the next stop; anything else, such as a cancel, closes. The cursor is saved so each
    // reply can come back to it.
    RunChoice(4);
    if (gs.ChoiceState != ChoiceStep::Idle) return;
    SaveCursor(0);
    switch (gs.ChoiceResult) {
        case 0:
            // A swap is refused when nobody has joined or when married; otherwise the pick starts
            // with no row chosen yet.
            if (!AnyoneJoined()) {
                gs.conversationState = ConversationStep::NoneJoined;
            } else if (gs.married == 1) {
                gs.conversationState = ConversationStep::MarriedNoSwap;
            } else {
                gs.ActorRow = -1;
                StartPick();
                gs.conversationState = ConversationStep::HideoutPick;
            }
            return;
        case 1:
            if (!HasCompanion()) {
                gs.conversationState = ConversationStep::NoCompanion;
            } else if (gs.married == 1) {
                gs.conversationState = ConversationStep::MarriedStay;
            } else {
                LeaveCompanion();
                gs.conversationState = ConversationStep::LeftBehind;
            }
            return;
        case 2:
            // Which reply follows depends on whether people entry 11 is shown.
            gs.conversationState =
                gs.people[11].visible == 1 ? ConversationStep::KeeperScolds : ConversationStep::KeeperTale;
            return;
        case 3: gs.conversationState = ConversationStep::NextStop; return;
        default:
            gs.conversationState = ConversationStep::Closing;
            return;
    }
}

// Places her 8 below the hero, facing the same way. The trail reset makes her start right behind
// him rather than on old steps, and the people rules then run again for the changed party.
void TakeAlong(int row) {
    CharacterRecord& hero = gs.party[0];
    CharacterRecord& her = gs.party[row];
    gs.companionRow = row;
    her.x = hero.x;
    her.y = hero.y + 8;
    her.facing = hero.facing;
    gs.partyMode = PartyMode::WithCompanion;
    ResetTrail();
    ApplyPeopleRules();
}

void HeroinePick() {
    PickJoinedHeroine();
    if (gs.PickState == PickStep::Done) {
        // Only rows after the hero are accepted; anything else closes the conversation.
        if (gs.ActorRow < 1 || gs.ActorRow >= kPartySize) {
            gs.conversationState = ConversationStep::Closing;
            return;
        }
        TakeAlong(gs.ActorRow);
        gs.conversationState = ConversationStep::TakenAlong;
    } else if (ButtonPressed(kCancelButton)) {
        BackToHideoutChoice();
    }
}

void KeeperScene() {
    if (!DecideOrCancel()) return;
    // Unmarried with heroines won, a press plays the story scene numbered flag + 13, so a flag of
    // 2 gives scene 15, and the conversation closes behind the fade. Otherwise the press returns
    // to the choice.
    if (gs.married == 0 && gs.eventFlags[kFlagHeroinesWon] > 0) {
        gs.sceneNumber = gs.eventFlags[kFlagHeroinesWon] + 13;
        StartTransition(TransitionStep::StoryFade, TransitionKind::StoryScene);
        gs.conversationState = ConversationStep::Closing;
        return;
    }
    BackToHideoutChoice();
}

}  // namespace

// An invalid row costs 0.
int ChurchPrice(int row) { return ValidRow(row) ? gs.party[row].level * 20 : 0; }

// Only kinds from kKindWeapon to kKindOther can warn. The hero's bar must be set; with no valid
// companion that alone decides, otherwise her bar must be set too.
bool NobodyCanWear(int item) {
    if (item < 0 || item >= kItemCount) return false;
    const ItemDef& d = ItemTable[item];
    if (d.kind < kKindWeapon || d.kind > kKindOther) return false;
    if (d.equipBars[0] != kBarred) return false;
    return !HasCompanion() || !ValidRow(gs.companionRow) || d.equipBars[gs.companionRow] == kBarred;
}

// Which keeper's name is shown depends on whether people entry 2 is shown.
const char* KeeperLabel() { return gs.people[2].visible == 1 ? "[ルイーダ]" : "[アリス]"; }

// Runs one frame of whichever service step is active. It returns false for any state that is not a
// service step, so the caller can handle that state itself.
bool RunServiceStep() {
    switch (gs.conversationState) {
        case ConversationStep::InnOffer: InnChoice(); return true;
        case ConversationStep::InnDeclined:
        case ConversationStep::InnThanks:
        case ConversationStep::InnNoGold:
        case ConversationStep::ShopFarewell:
        case ConversationStep::ChurchAlone:
            if (ButtonPressed(kDecideButton)) gs.conversationState = ConversationStep::Closing;
            return true;
        case ConversationStep::ShopWelcome: BuyOrSell(); return true;
        case ConversationStep::BuyList:
        case ConversationStep::BuyAgain: PriceList(); return true;
        case ConversationStep::BuyQuestion: BuyQuestion(); return true;
        case ConversationStep::BuyWarning: BuyWarning(); return true;
        // The chime plays on the purchase message, which then goes back to the list just as the
        // refusals do.
        case ConversationStep::Bought:
            PlayEffectOnce(kSoundSuccess);
            AfterBuying(ConversationStep::BuyAgain);
            return true;
        case ConversationStep::BuyNoGold:
        case ConversationStep::BagFull: AfterBuying(ConversationStep::BuyAgain); return true;
        case ConversationStep::SellList:
        case ConversationStep::SellAgain: BagList(); return true;
        case ConversationStep::SellQuestion: SellQuestion(); return true;
        case ConversationStep::Sold:
            PlayEffectOnce(kSoundSuccess);
            AfterBuying(ConversationStep::SellAgain);
            return true;
        case ConversationStep::PurseFull:
        case ConversationStep::NotForSale: AfterBuying(ConversationStep::SellAgain); return true;
        case ConversationStep::ChurchPick: ChurchPick(); return true;
        case ConversationStep::ChurchQuestion: ChurchQuestion(); return true;
        // Each of these church results goes back to a fresh pick on a press.
        case ConversationStep::NotDead:
        case ConversationStep::Revived:
        case ConversationStep::ChurchNoGold:
            if (DecideOrCancel()) {
                StartPick();
                gs.conversationState = ConversationStep::ChurchPick;
            }
            return true;
        // The fanfare starts only while no transition is running, so it starts once even though
        // this step repeats every frame.
        case ConversationStep::Reviving:
            // The fanfare ends by moving on to 66.
            if (gs.transitionState == TransitionStep::Idle)
                StartTransition(TransitionStep::Fanfare, TransitionKind::Revival);
            return true;
        case ConversationStep::HideoutChoice: HideoutChoice(); return true;
        case ConversationStep::HideoutPick: HeroinePick(); return true;
        case ConversationStep::LeftBehind:
            LeaveCompanion();
            if (DecideOrCancel()) BackToHideoutChoice();
            return true;
        case ConversationStep::TakenAlong:
        case ConversationStep::MarriedNoSwap:
        case ConversationStep::NoneJoined:
        case ConversationStep::MarriedStay:
        case ConversationStep::NoCompanion:
        case ConversationStep::KeeperScolds:
        case ConversationStep::NextStop:
            if (DecideOrCancel()) BackToHideoutChoice();
            return true;
        case ConversationStep::KeeperTale: KeeperScene(); return true;
        default: return false;
    }
}

void PickJoinedHeroine() {
    // The first call only resets the cursor and sets the pick running; the choosing happens on
    // later frames.
    if (gs.PickState == PickStep::Start) {
        ResetCursor(255, 44);
        ResumePick();
        return;
    }
    if (gs.PickState != PickStep::Running) return;
    int n = JoinedCount();
    // With nobody joined there is nothing to move over and the pick never finishes, but the
    // caller's cancel check still lets the player back out.
    if (n <= 0) return;
    MoveListCursor(n, 44, 0);
    if (!ButtonPressed(kDecideButton)) return;
    // Walks the joined rows, counting k until it reaches the cursor; with rows 1 and 3 joined,
    // cursor 1 picks row 3.
    int k = 0;
    for (int r = 1; r < kPartySize; ++r) {
        if (gs.party[r].joined != 1) continue;
        if (k++ == gs.cursorIndex) {
            gs.ActorRow = r;
            FinishPick();
            return;
        }
    }
}

void DrawJoinedList() {
    MessageWindow(32, 246, 150, 183, 0);
    int k = 0;
    for (int r = 1; r < kPartySize; ++r) {
        if (gs.party[r].joined != 1) continue;
        DrawString(270, 45 + 20 * k, gs.party[r].name, gs.TextColour);
        ++k;
    }
    DrawCursor();
}

void DrawInnOffer() {
    // The oasis village's inn makes its offer on two lines.
    if (gs.mapNumber == MapRow("オアシスの村")) {
        DrawFormatString(90, 380, gs.TextColour, "「サービス料込みで一晩%dゴールドです！」", gs.innPrice);
        DrawString(90, 400, "「お泊りになりますか？」", gs.TextColour);
    } else {
        DrawFormatString(90, 380, gs.TextColour, "「一晩%dゴールドですがお泊りになりますか？」", gs.innPrice);
    }
}

void DrawShopList() {
    MessageWindow(32, 246, 256, 222, 0);
    MessageWindow(256, 80, 480, 32, 0);
    for (int i = 0; i < gs.shopCount; ++i) {
        int item = ShopItem(gs.currentShop, i);
        DrawString(270, 45 + 20 * i, ItemName(item), gs.TextColour);
        DrawFormatString(430, 45 + 20 * i, gs.TextColour, " %5dG", Price(item));
    }
    DrawCursor();
    // While the yes/no choice holds the cursor, the item asked about.
    const bool asking =
        gs.conversationState == ConversationStep::BuyQuestion || gs.conversationState == ConversationStep::BuyWarning;
    int described = asking ? gs.shopItem : ShopItem(gs.currentShop, gs.cursorIndex);
    if (described >= 0) DrawString(90, 264, ItemTable[described].description, gs.TextColour);
}

void DrawBagList() {
    MessageWindow(32, 246, 264, 222, 0);
    MessageWindow(256, 80, 480, 32, 0);
    if (!SlotHolds(0)) {
        DrawEmptyListLine(kNothingToSellLine);
        DrawString(90, 264, "道具袋は空っぽだ。", gs.TextColour);
        return;
    }
    for (int r = 0; r < 10; ++r) {
        // Rows follow the scroll, and drawing stops at the first empty slot.
        int slot = gs.cursorScroll + r;
        if (!SlotHolds(slot)) break;
        DrawString(270, 45 + 20 * r, ItemName(gs.Inventory[slot].item), gs.TextColour);
        DrawFormatString(418, 45 + 20 * r, gs.TextColour, "%2d", gs.Inventory[slot].count);
        // What the shop pays for one.
        int price = Price(gs.Inventory[slot].item);
        if (price > 0)
            DrawFormatString(446, 45 + 20 * r, gs.TextColour, "%5dG", price / 2);
        else
            DrawString(446, 45 + 20 * r, "   --", gs.TextColour);
    }
    int described = -1;
    // While the sale question is up, the description is of the item asked about, not the one under
    // the cursor.
    if (gs.conversationState == ConversationStep::SellQuestion)
        described = gs.shopItem;
    else if (SlotHolds(gs.cursorIndex))
        described = gs.Inventory[gs.cursorIndex].item;
    if (described >= 0) DrawString(90, 264, ItemTable[described].description, gs.TextColour);
    DrawCursor();
}

void DrawServiceMessage() {
    MessageWindow(352, 80, 480, 116, 0);
    const int c = gs.TextColour;
    // An empty name when no valid member is picked, so the church lines still format.
    const char* member = ValidRow(gs.ActorRow) ? gs.party[gs.ActorRow].name : "";
    switch (gs.conversationState) {
        case ConversationStep::InnDeclined: Text(kLine1, "「またお越し下さい」"); return;
        case ConversationStep::InnThanks: {
            // At the oasis only the hero needs to be up; elsewhere a companion must be set and
            // both must be up for the longer thanks.
            bool heroUp = gs.party[0].hp > 0;
            bool oasis = gs.mapNumber == MapRow("オアシスの村");
            bool bothUp = HasCompanion() && heroUp && gs.party[gs.companionRow].hp > 0;
            if ((oasis && heroUp) || (!oasis && bothUp)) {
                Text(kLine1, "「昨夜はお楽しみでしたね。ありがとうございました。また");
                Text(kLine2, "お越し下さい」");
            } else {
                Text(kLine1, "「ありがとうございました。またお越し下さい」");
            }
            return;
        }
        case ConversationStep::InnNoGold:
        case ConversationStep::BuyNoGold: Text(kLine1, "「お金が足りません！」"); return;
        case ConversationStep::BuyAgain: Text(kLine1, "「他に買う品はありますか？」"); return;
        case ConversationStep::BuyQuestion:
            DrawFormatString(90, kLine1, c, "「%sは%dゴールドです。", ItemName(gs.shopItem), Price(gs.shopItem));
            Text(kLine2, "よろしいですか？」");
            return;
        case ConversationStep::BuyWarning: Text(kLine1, "「だれも装備できませんが、よろしいですか？」"); return;
        case ConversationStep::Bought:
        case ConversationStep::Sold: Text(kLine1, "「ありがとうございました」"); return;
        case ConversationStep::BagFull: Text(kLine1, "「道具数がいっぱいです！」"); return;
        case ConversationStep::SellAgain: Text(kLine1, "「他に売る品はありますか？」"); return;
        case ConversationStep::SellList:
            // Speaks only when the bag is empty; otherwise the list alone is shown.
            if (!SlotHolds(0)) Text(kLine1, "「売っていただける品はお持ちでないようですね」");
            return;
        case ConversationStep::SellQuestion:
            DrawFormatString(90, kLine1, c, "「%sは%dゴールドで買取します。", ItemName(gs.shopItem),
                             Price(gs.shopItem) / 2);
            Text(kLine2, "よろしいですか？」");
            return;
        case ConversationStep::PurseFull: Text(kLine1, "「お金がいっぱいです！」"); return;
        case ConversationStep::NotForSale: Text(kLine1, "「それを売るなんてとんでもない！」"); return;
        case ConversationStep::ShopFarewell: Text(kLine1, "「ありがとうございました。またおこし下さい」"); return;
        case ConversationStep::ChurchQuestion:
            DrawFormatString(90, kLine1, c, "「%sは%dゴールドで復活出来るぞ。金を払うかい？」", member,
                             ChurchPrice(gs.ActorRow));
            return;
        case ConversationStep::NotDead: Text(kLine1, "「その人は死んどらんよ」"); return;
        case ConversationStep::Reviving: DrawFormatString(90, kLine1, c, "「%sは復活するのじゃああぁ！」", member); return;
        case ConversationStep::Revived: Text(kLine1, "「復活したぞ！」"); return;
        case ConversationStep::ChurchNoGold: Text(kLine1, "「お金が足りんよ」"); return;
        case ConversationStep::ChurchAlone: Text(kLine1, "「死人がいたら復活させてやるぞ」"); return;
        case ConversationStep::HideoutPick:
            Text(kLine1, KeeperLabel());
            Text(kLine2, "「誰を連れて行くのかしら？」");
            return;
        case ConversationStep::TakenAlong:
            Text(kLine1, KeeperLabel());
            Text(kLine2, "「楽しんでらっしゃいね！」");
            return;
        case ConversationStep::MarriedNoSwap:
            Text(kLine1, "[アリス]");
            Text(kLine2, "「結婚してるから浮気は出来ないわよ！」");
            return;
        case ConversationStep::NoneJoined:
            Text(kLine1, "[ルイーダ]");
            Text(kLine2, "「あら、まだ誰も口説き落としていないじゃない。");
            Text(kLine3, "もっと頑張ってらっしゃい！」");
            return;
        case ConversationStep::LeftBehind:
            Text(kLine1, KeeperLabel());
            Text(kLine2, "「一人旅をしたいのね。寂しくなったらまたいっらっしゃい」");
            return;
        case ConversationStep::MarriedStay:
            Text(kLine1, "[アリス]");
            Text(kLine2, "「夫婦はずっと一緒にいるものよ！」");
            return;
        case ConversationStep::NoCompanion:
            Text(kLine1, KeeperLabel());
            Text(kLine2, "「預かる相手がいないわよ？」");
            return;
        case ConversationStep::KeeperTale:
            // Married is checked first, then heroines won, which matches KeeperScene starting the
            // story on a press; otherwise the keeper refuses.
            if (gs.married == 1) {
                Text(kLine1, "[アリス]");
                Text(kLine2, "「結婚してるくせに不誠実な人ね！奥さんを悲しませちゃ駄");
                Text(kLine3, "目よ！」");
            } else if (gs.eventFlags[kFlagHeroinesWon] > 0) {
                Text(kLine1, "[ルイーダ]");
                Text(kLine2, "「しょうがないわね。少しだけ昔話をしてあげる」");
            } else {
                Text(kLine1, "[ルイーダ]");
                Text(kLine2, "「私の昔話が聞きたいなら、まずは女の子の一人");
                Text(kLine3, "くらい口説き落としてからにしなさい！」");
            }
            return;
        case ConversationStep::KeeperScolds:
            Text(kLine1, "[アリス]");
            Text(kLine2, "「馬鹿言ってんじゃないわよ！」");
            return;
        case ConversationStep::NextStop: {
            // The next-stop hint supplies both lines under the keeper's name.
            NextStop hint = NextStopHint();
            Text(kLine1, KeeperLabel());
            Text(kLine2, hint.line1);
            Text(kLine3, hint.line2);
            return;
        }
        default: return;
    }
}
