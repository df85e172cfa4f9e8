// The conversation machine: talk page by page, the wedding question, the
// yes/no questions, and the hand-over to the services and story rules.
#include "ui/conversation.h"

#include "core/game_state.h"
#include "core/input.h"
#include "core/party.h"
#include "data/stats.h"
#include "core/dialogue_paging.h"
#include "ui/equipment_page.h"
#include "ui/shops.h"
#include "world/map_loader.h"
#include "world/movement.h"
#include "story/story_rules.h"
#include "ui/services.h"
#include "story/story_talk.h"
#include "platform/platform.h"
#include "ui/windows.h"
#include "core/map_types.h"
#include "world/transition.h"

namespace {

PersonSlot* Speaker() {
    // Any slot outside 0..kPeopleSlots-1 gives null. Start then reads dialogue 0 as plain talk.
    if (gs.speakerSlot < 0 || gs.speakerSlot >= kPeopleSlots) return nullptr;
    return &gs.people[gs.speakerSlot];
}


// State 1: the person's dialogue, then talk or the person's service.
void Start() {
    PersonSlot* p = Speaker();
    // The dialogue's first line goes into LineIndex, the cursor goes back to its start, and the
    // frame wait is 96.
    gs.LineIndex = FindDialogue(p ? p->dialogueNumber : 0);
    ResetCursor(440, 44);
    gs.FrameWait = 96;
    // A null speaker becomes ServiceTalk, so the service cases below only ever run with p
    // non-null.
    switch (p ? p->service : ServiceTalk) {
        case ServiceInn:
            StartChoice();
            gs.innPrice = p->servicePrice;
            gs.conversationState = ConversationStep::InnOffer;
            break;
        case ServiceShop:
            gs.currentShop = p->shopNumber;
            gs.shopCount = ShopItemCount(p->shopNumber);
            gs.conversationState = ConversationStep::ShopWelcome;
            break;
        case ServiceChurch:
            // The church offers a pick only with a companion row of 1 or more. ActorRow -1 means
            // no one is picked yet.
            if (gs.partyMode >= PartyMode::WithCompanion && gs.companionRow >= 1) {
                gs.ActorRow = -1;
                StartPick();
                gs.conversationState = ConversationStep::ChurchPick;
            } else {
                gs.conversationState = ConversationStep::ChurchAlone;
            }
            break;
        case ServiceHideout:
            StartChoice();
            gs.conversationState = ConversationStep::HideoutChoice;
            break;
        case ServiceWedding:
            StartChoice();
            gs.conversationState = ConversationStep::WeddingPages;
            break;
        case ServiceQuestion:
            StartChoice();
            gs.conversationState = ConversationStep::QuestionPages;
            break;
        default:
            gs.conversationState = ConversationStep::Talk;
            break;
    }
}

// Each decide press moves LineIndex on by the page's line count. A decide on a page with a
// PageLineCount of 0 ends the talk.
void Talk() {
    if (!ButtonPressed(kDecideButton)) return;
    if (gs.PageLineCount != 0) {
        gs.LineIndex += gs.PageLineCount;
        return;
    }
    // Closing is set before the story rules so that any rule can replace it.
    gs.conversationState = ConversationStep::Closing;
    ApplyEndOfTalkRules();
}

// The pages of a question; once its last page is on screen the choice opens.
void QuestionPages(ConversationStep choiceState) {
    // The choice state is entered without a decide as soon as the last page is shown. The choice
    // states draw that page together with the yes/no window.
    if (gs.PageLineCount == 0) {
        gs.conversationState = choiceState;
        return;
    }
    if (ButtonPressed(kDecideButton)) gs.LineIndex += gs.PageLineCount;
}

// State 102: which answer of the priest follows.
void WeddingAnswer() {
    // The order matters: "no" skips 2, an existing marriage skips 5, a Bianca companion before
    // row5Stage 2 skips 6, and a living companion skips 1 and goes to the Wedding step. Everything
    // else, meaning no companion or a dead one, skips 3.
    if (gs.ChoiceResult != 0) {
        SkipDialogues(2);
        gs.conversationState = ConversationStep::LastPage;
    } else if (gs.married == 1) {
        SkipDialogues(5);
        gs.conversationState = ConversationStep::LastPage;
    } else if (HasCompanion() && IsCompanion(Heroine::Bianca) && gs.row5Stage != 2) {
        SkipDialogues(6);
        gs.conversationState = ConversationStep::LastPage;
    } else if (HasCompanion() && gs.party[gs.companionRow].hp > 0) {
        SkipDialogues(1);
        gs.conversationState = ConversationStep::Wedding;
    } else {
        SkipDialogues(3);
        gs.conversationState = ConversationStep::LastPage;
    }
}

void WeddingChoice() {
    // If the choice was already idle on entry, a new decide press is awaited. Otherwise the choice
    // runs, and only a decide whose buttonPressed value is exactly 1 this frame is taken.
    bool answered = gs.ChoiceState == ChoiceStep::Idle;  // cancelled earlier: waits for a decide
    if (!answered) RunChoice(2);
    bool decide = answered ? ButtonPressed(kDecideButton) != 0 : gs.buttonPressed[kDecideButton] == 1;
    if (!decide || gs.ChoiceState != ChoiceStep::Idle) return;
    gs.conversationState = ConversationStep::WeddingAnswer;
    // WeddingAnswer is called in the same frame and changes the state in every branch, so
    // WeddingAnswer never stays as the state.
    WeddingAnswer();
}

// The max and base values are doubled in place, and current HP and MP are left as they were. The
// derived stats are recomputed by the caller.
void Double(CharacterRecord& c) {
    c.maxHp *= 2;
    c.maxMp *= 2;
    c.baseAttack *= 2;
    c.baseDefence *= 2;
    c.baseAgility *= 2;
}

void Wedding() {
    if (!DecideOrCancel()) return;
    // Runs once even if the fanfare is slow to take over.
    if (gs.married == 1 || !HasCompanion()) return;
    CharacterRecord& bride = gs.party[gs.companionRow];
    bride.joined = 2;
    Double(gs.party[0]);
    Double(bride);
    // The stats are recomputed for row 0 and the bride's row only after both records have been
    // doubled.
    RecomputeStats(0);
    RecomputeStats(gs.companionRow);
    gs.married = 1;
    // The fanfare shows the bride standing; it reads ActorRow, which a
    // cancelled pick may have left at -1.
    gs.ActorRow = gs.companionRow;
    StartTransition(TransitionStep::Fanfare, TransitionKind::Wedding);
}

void QuestionChoice() {
    // The choice runs only while it is open, and nothing is decided until it is idle again.
    if (gs.ChoiceState != ChoiceStep::Idle) RunChoice(2);
    if (gs.ChoiceState != ChoiceStep::Idle) return;
    // A "no" skips to its answer, and AskAgainOnNo may then turn that answer straight into the
    // next question.
    if (gs.ChoiceResult != 0) {
        SkipDialogues(2);
        gs.conversationState = ConversationStep::AnsweredNo;
        AskAgainOnNo();
        return;
    }
    gs.conversationState = ConversationStep::AnsweredYes;
    if (OnMap("アジト")) {
        // A dead hero gets dialogue 46 but the state stays AnsweredYes. The hp check in
        // ApplyAfterQuestionRules then keeps the scene from starting.
        if (gs.party[0].hp <= 0) {
            SelectDialogue(46);
            return;
        }
        // Each heroine's question at the hideout is one of these dialogues.
        static const int kRoomQuestions[] = {10, 13, 16, 19, 22, 25, 28, 31};
        PersonSlot* p = Speaker();
        // A married hero who answers any heroine's room question gets dialogue 34 instead.
        if (p && gs.married == 1) {
            for (int d : kRoomQuestions) {
                if (p->dialogueNumber == d) {
                    SelectDialogue(34);
                    return;
                }
            }
        }
    } else if (OnMap("オマン湖の洞窟Ｂ７Ｆ") && gs.people[0].dialogueNumber == 0 && gs.married == 1) {
        SkipDialogues(4);
        return;
    }
    // By default the "yes" answer is the next dialogue.
    SkipDialogues(1);
}

}  // namespace

void StartConversation(int slot) {
    gs.speakerSlot = slot;
    // Nothing else is read here; the next RunConversation call runs Start for this slot.
    gs.conversationState = ConversationStep::Start;
}

void StartScriptedMessage(int dialogue) {
    // speakerSlot is left as it was, so the end-of-talk rules still see the previous speaker when
    // this message ends.
    gs.scriptedDialogue = dialogue;
    gs.conversationState = ConversationStep::Scripted;
}

void StartQuestionChoice() {
    // This goes straight to the choice and skips the pages of the question.
    StartChoice();
    gs.conversationState = ConversationStep::QuestionChoice;
}

void FinishFanfare(bool wedding) {
    // After the wedding fanfare, 3 dialogues are skipped and one last page is read. Otherwise it
    // is the church fanfare, which moves on to Revived.
    if (wedding) {
        SkipDialogues(3);
        gs.conversationState = ConversationStep::LastPage;
    } else {
        gs.conversationState = ConversationStep::Revived;
    }
}

void RunConversation() {
    // One step runs per frame. Idle and every service step fall through to RunServiceStep.
    switch (gs.conversationState) {
        case ConversationStep::Start:
            Start();
            return;
        case ConversationStep::Scripted:
            gs.LineIndex = FindDialogue(gs.scriptedDialogue);
            ResetCursor(440, 44);
            gs.FrameWait = 96;
            gs.conversationState = ConversationStep::Talk;
            return;
        case ConversationStep::Talk:
            Talk();
            return;
        case ConversationStep::WeddingPages:
            QuestionPages(ConversationStep::WeddingChoice);
            return;
        case ConversationStep::WeddingChoice:
            WeddingChoice();
            return;
        case ConversationStep::WeddingAnswer:
            WeddingAnswer();
            return;
        case ConversationStep::Wedding:
            Wedding();
            return;
        case ConversationStep::LastPage:
            if (ButtonPressed(kDecideButton)) gs.conversationState = ConversationStep::Closing;
            return;
        case ConversationStep::QuestionPages:
            QuestionPages(ConversationStep::QuestionChoice);
            return;
        case ConversationStep::QuestionChoice:
            QuestionChoice();
            return;
        case ConversationStep::AnsweredYes:
        case ConversationStep::AnsweredNo:
            // Either answer page waits for decide or cancel. Closing is set before the rules so
            // that a rule can replace it.
            if (!DecideOrCancel()) return;
            gs.conversationState = ConversationStep::Closing;
            ApplyAfterQuestionRules();
            return;
        case ConversationStep::Closing:
            // Closing lasts a single frame: it sets a wait of 16 frames and returns to Idle.
            gs.FrameWait = 16;
            gs.conversationState = ConversationStep::Idle;
            return;
        default:
            RunServiceStep();
            return;
    }
}

void DrawConversationScreen() {
    const ConversationStep s = gs.conversationState;
    // What is drawn depends only on the current state. Closing draws nothing, and states not
    // listed draw the message page unless idle.
    switch (s) {
        case ConversationStep::InnOffer:
            DrawPartyStatusWindow();
            DrawGoldWindow();
            DrawMessagePage(0);
            DrawInnOffer();
            DrawChoiceWindow(0, kChoiceYesNo);
            return;
        case ConversationStep::InnDeclined:
        case ConversationStep::InnThanks:
        case ConversationStep::InnNoGold:
            DrawPartyStatusWindow();
            DrawGoldWindow();
            // The message is hidden while a transition is running.
            if (gs.transitionState == TransitionStep::Idle) DrawServiceMessage();
            return;
        case ConversationStep::ShopWelcome:
            DrawGoldWindow();
            DrawMessagePage(0);
            DrawChoiceWindow(0, kChoiceBuySell);
            return;
        case ConversationStep::BuyList:
            DrawEquipCompareWindow(ShopItem(gs.currentShop, gs.cursorIndex));
            DrawGoldWindow();
            DrawShopList();
            DrawMessagePage(0);
            return;
        case ConversationStep::BuyAgain:
        case ConversationStep::Bought:
        case ConversationStep::BuyNoGold:
        case ConversationStep::BagFull:
            // BuyAgain compares the item under the cursor, while the result steps show the chosen
            // gs.shopItem.
            DrawEquipCompareWindow(s == ConversationStep::BuyAgain ? ShopItem(gs.currentShop, gs.cursorIndex)
                                                                   : gs.shopItem);
            DrawGoldWindow();
            DrawShopList();
            DrawServiceMessage();
            return;
        case ConversationStep::BuyQuestion:
        case ConversationStep::BuyWarning:
            DrawEquipCompareWindow(gs.shopItem);
            DrawGoldWindow();
            DrawShopList();
            DrawChoiceWindow(0, kChoiceYesNo);
            DrawServiceMessage();
            return;
        case ConversationStep::SellList:
        case ConversationStep::SellAgain:
        case ConversationStep::Sold:
        case ConversationStep::PurseFull:
        case ConversationStep::NotForSale:
            DrawGoldWindow();
            DrawBagList();
            DrawServiceMessage();
            return;
        case ConversationStep::SellQuestion:
            DrawGoldWindow();
            DrawBagList();
            DrawChoiceWindow(0, kChoiceYesNo);
            DrawServiceMessage();
            return;
        case ConversationStep::ShopFarewell:
            DrawGoldWindow();
            DrawServiceMessage();
            return;
        case ConversationStep::ChurchPick:
            DrawPartyStatusWindow();
            DrawGoldWindow();
            DrawPartyPickWindow();
            DrawMessagePage(0);
            return;
        case ConversationStep::ChurchQuestion:
            DrawPartyStatusWindow();
            DrawGoldWindow();
            DrawChoiceWindow(0, kChoiceYesNo);
            DrawServiceMessage();
            return;
        case ConversationStep::NotDead:
        case ConversationStep::Reviving:
        case ConversationStep::Revived:
        case ConversationStep::ChurchNoGold:
        case ConversationStep::LeftBehind:
        case ConversationStep::MarriedStay:
        case ConversationStep::NoCompanion:
        case ConversationStep::KeeperTale:
        case ConversationStep::KeeperScolds:
        case ConversationStep::NextStop:
            DrawPartyStatusWindow();
            DrawGoldWindow();
            DrawServiceMessage();
            return;
        case ConversationStep::ChurchAlone:
        case ConversationStep::TakenAlong:
        case ConversationStep::MarriedNoSwap:
        case ConversationStep::NoneJoined:
            DrawServiceMessage();
            return;
        case ConversationStep::HideoutChoice:
            DrawPartyStatusWindow();
            DrawGoldWindow();
            DrawMessagePage(0);
            DrawChoiceWindow(0, kChoiceHideout);
            return;
        case ConversationStep::HideoutPick:
            DrawPartyStatusWindow();
            DrawGoldWindow();
            DrawJoinedList();
            DrawServiceMessage();
            return;
        case ConversationStep::WeddingChoice:
        case ConversationStep::QuestionChoice:
            DrawMessagePage(0);
            DrawChoiceWindow(0, kChoiceYesNo);
            return;
        case ConversationStep::Closing:
            return;
        default:
            if (s != ConversationStep::Idle) DrawMessagePage(0);
            return;
    }
}
