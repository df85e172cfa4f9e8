// The conversation machine: talk page by page, the wedding question, the
// yes/no questions, and the hand-over to the services and story rules.
#include "ui/conversation.h"

#include "app/game_state.h"
#include "app/input.h"
#include "app/party.h"
#include "app/screens.h"
#include "data/stats.h"
#include "ui/dialogue_paging.h"
#include "ui/equipment_page.h"
#include "ui/shops.h"
#include "world/map_loader.h"
#include "world/movement.h"
#include "world/story_rules.h"
#include "ui/services.h"
#include "ui/story_talk.h"
#include "platform/platform.h"
#include "ui/windows.h"
#include "world/map_types.h"

namespace {

PersonSlot* Speaker() {
    if (gs.speakerSlot < 0 || gs.speakerSlot >= kPeopleSlots) return nullptr;
    return &gs.people[gs.speakerSlot];
}

bool DecideOrCancel() { return ButtonPressed(0) || ButtonPressed(1); }

// State 1: the person's dialogue, then talk or the person's service.
void Start() {
    PersonSlot* p = Speaker();
    gs.LineIndex = FindDialogue(p ? p->dialogueNumber : 0);
    ResetCursor(440, 44);
    gs.FrameWait = 96;
    switch (p ? p->service : ServiceTalk) {
        case ServiceInn:
            gs.ChoiceState = 1;
            gs.innPrice = p->servicePrice;
            gs.conversationState = 20;
            break;
        case ServiceShop:
            gs.currentShop = p->shopNumber;
            gs.shopCount = ShopItemCount(p->shopNumber);
            gs.conversationState = 30;
            break;
        case ServiceChurch:
            if (gs.partyMode >= 2 && gs.companionRow >= 1) {
                gs.ActorRow = -1;
                gs.PickState = 1;
                gs.conversationState = 60;
            } else {
                gs.conversationState = 69;
            }
            break;
        case ServiceHideout:
            gs.ChoiceState = 1;
            gs.conversationState = 70;
            break;
        case ServiceWedding:
            gs.ChoiceState = 1;
            gs.conversationState = 100;
            break;
        case ServiceQuestion:
            gs.ChoiceState = 1;
            gs.conversationState = 200;
            break;
        default:
            gs.conversationState = 10;
            break;
    }
}

void Talk() {
    if (!ButtonPressed(0)) return;
    if (gs.PageLineCount != 0) {
        gs.LineIndex += gs.PageLineCount;
        return;
    }
    gs.conversationState = 1000;
    ApplyEndOfTalkRules();
}

// The pages of a question; once its last page is on screen the choice opens.
void QuestionPages(int choiceState) {
    if (gs.PageLineCount == 0) {
        gs.conversationState = choiceState;
        return;
    }
    if (ButtonPressed(0)) gs.LineIndex += gs.PageLineCount;
}

// State 102: which answer of the priest follows.
void WeddingAnswer() {
    if (gs.ChoiceResult != 0) {
        SkipDialogues(2);
        gs.conversationState = 106;
    } else if (gs.married == 1) {
        SkipDialogues(5);
        gs.conversationState = 106;
    } else if (HasCompanion() && gs.companionRow == 5 && gs.row5Stage != 2) {
        SkipDialogues(6);
        gs.conversationState = 106;
    } else if (HasCompanion() && gs.party[gs.companionRow].hp > 0) {
        SkipDialogues(1);
        gs.conversationState = 105;
    } else {
        SkipDialogues(3);
        gs.conversationState = 106;
    }
}

void WeddingChoice() {
    bool answered = gs.ChoiceState == 0;  // cancelled earlier: waits for a decide
    if (!answered) RunChoice(2);
    bool decide = answered ? ButtonPressed(0) != 0 : gs.buttonPressed[0] == 1;
    if (!decide || gs.ChoiceState != 0) return;
    gs.conversationState = 102;
    WeddingAnswer();
}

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
    RecomputeStats(0);
    RecomputeStats(gs.companionRow);
    gs.married = 1;
    // The fanfare shows the bride standing; it reads ActorRow, which a
    // cancelled pick may have left at -1.
    gs.ActorRow = gs.companionRow;
    gs.transitionState = 60;
    gs.transitionKind = 10;
}

void QuestionChoice() {
    if (gs.ChoiceState != 0) RunChoice(2);
    if (gs.ChoiceState != 0) return;
    if (gs.ChoiceResult != 0) {
        SkipDialogues(2);
        gs.conversationState = 230;
        AskAgainOnNo();
        return;
    }
    gs.conversationState = 220;
    if (OnMap("アジト")) {
        if (gs.party[0].hp <= 0) {
            SelectDialogue(46);
            return;
        }
        // Each heroine's question at the hideout is one of these dialogues.
        static const int kRoomQuestions[] = {10, 13, 16, 19, 22, 25, 28, 31};
        PersonSlot* p = Speaker();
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
    SkipDialogues(1);
}

}  // namespace

void RunConversation() {
    switch (gs.conversationState) {
        case 1:
            Start();
            return;
        case 300:
            gs.LineIndex = FindDialogue(gs.scriptedDialogue);
            ResetCursor(440, 44);
            gs.FrameWait = 96;
            gs.conversationState = 10;
            return;
        case 10:
            Talk();
            return;
        case 100:
            QuestionPages(101);
            return;
        case 101:
            WeddingChoice();
            return;
        case 102:
            WeddingAnswer();
            return;
        case 105:
            Wedding();
            return;
        case 106:
            if (ButtonPressed(0)) gs.conversationState = 1000;
            return;
        case 200:
            QuestionPages(210);
            return;
        case 210:
            QuestionChoice();
            return;
        case 220:
        case 230:
            if (!DecideOrCancel()) return;
            gs.conversationState = 1000;
            ApplyAfterQuestionRules();
            return;
        case 1000:
            gs.FrameWait = 16;
            gs.conversationState = 0;
            return;
        default:
            RunServiceStep();
            return;
    }
}

void DrawConversationScreen() {
    const int s = gs.conversationState;
    switch (s) {
        case 20:
            DrawPartyStatusWindow();
            DrawGoldWindow();
            DrawMessagePage(0);
            DrawInnOffer();
            DrawChoiceWindow(0, kChoiceYesNo);
            return;
        case 22:
        case 23:
        case 24:
        case 26:
            DrawPartyStatusWindow();
            DrawGoldWindow();
            if (gs.transitionState == 0) DrawServiceMessage();
            return;
        case 30:
            DrawGoldWindow();
            DrawMessagePage(0);
            DrawChoiceWindow(0, kChoiceBuySell);
            return;
        case 40:
            DrawEquipCompareWindow(ShopItem(gs.currentShop, gs.cursorIndex));
            DrawGoldWindow();
            DrawShopList();
            DrawMessagePage(0);
            return;
        case 41:
        case 44:
        case 46:
        case 48:
            DrawEquipCompareWindow(s == 41 ? ShopItem(gs.currentShop, gs.cursorIndex) : gs.shopItem);
            DrawGoldWindow();
            DrawShopList();
            DrawServiceMessage();
            return;
        case 42:
            DrawEquipCompareWindow(gs.shopItem);
            DrawGoldWindow();
            DrawShopList();
            DrawChoiceWindow(0, kChoiceYesNo);
            DrawServiceMessage();
            return;
        case 50:
        case 51:
        case 54:
        case 56:
        case 58:
            DrawGoldWindow();
            DrawBagList();
            DrawServiceMessage();
            return;
        case 52:
            DrawGoldWindow();
            DrawBagList();
            DrawChoiceWindow(0, kChoiceYesNo);
            DrawServiceMessage();
            return;
        case 59:
            DrawGoldWindow();
            DrawServiceMessage();
            return;
        case 60:
            DrawPartyStatusWindow();
            DrawGoldWindow();
            DrawPartyPickWindow();
            DrawMessagePage(0);
            return;
        case 62:
            DrawPartyStatusWindow();
            DrawGoldWindow();
            DrawChoiceWindow(0, kChoiceYesNo);
            DrawServiceMessage();
            return;
        case 64:
        case 65:
        case 66:
        case 68:
        case 90:
        case 92:
        case 94:
        case 95:
        case 96:
            DrawPartyStatusWindow();
            DrawGoldWindow();
            DrawServiceMessage();
            return;
        case 69:
        case 82:
        case 84:
        case 86:
            DrawServiceMessage();
            return;
        case 70:
            DrawPartyStatusWindow();
            DrawGoldWindow();
            DrawMessagePage(0);
            DrawChoiceWindow(0, kChoiceHideout);
            return;
        case 80:
            DrawPartyStatusWindow();
            DrawGoldWindow();
            DrawJoinedList();
            DrawServiceMessage();
            return;
        case 101:
        case 210:
            DrawMessagePage(0);
            DrawChoiceWindow(0, kChoiceYesNo);
            return;
        case 1000:
            return;
        default:
            if (s > 0) DrawMessagePage(0);
            return;
    }
}
