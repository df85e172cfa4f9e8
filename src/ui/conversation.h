#pragma once
// The conversation machine (conversationState): talk page by page, the
// wedding and yes/no questions, and the hand-over to the services and the
// story rules. Finding and stepping over dialogues is in core/dialogue_paging.
#include "core/dialogue_paging.h"
#include "core/starts.h"  // StartConversation, StartScriptedMessage, ...

// conversationState. The service steps (20-96) are run by ui/services; the
// value also chooses what is drawn. The numbers show on the debug overlay
// ("会話Ｆ") and in the state dump.
enum class ConversationStep : int {
    Idle = 0,
    Start = 1,  // the speaker's dialogue, then talk or the speaker's service
    Talk = 10,  // page by page; the last page ends the talk
    // inn
    InnOffer = 20,
    InnDeclined = 22,
    InnThanks = 24,  // the morning after (the night runs as a transition)
    InnNoGold = 26,
    // shop
    ShopWelcome = 30,  // buy or sell
    BuyList = 40,
    BuyAgain = 41,
    BuyQuestion = 42,
    BuyWarning = 43,  // nobody travelling can wear it: asked before the price
    Bought = 44,
    BuyNoGold = 46,
    BagFull = 48,
    SellList = 50,
    SellAgain = 51,
    SellQuestion = 52,
    Sold = 54,
    PurseFull = 56,
    NotForSale = 58,
    ShopFarewell = 59,
    // church
    ChurchPick = 60,
    ChurchQuestion = 62,
    NotDead = 64,
    Reviving = 65,  // the fanfare plays
    Revived = 66,
    ChurchNoGold = 68,
    ChurchAlone = 69,
    // hideout
    HideoutChoice = 70,
    HideoutPick = 80,
    TakenAlong = 82,
    MarriedNoSwap = 84,
    NoneJoined = 86,
    LeftBehind = 90,
    MarriedStay = 92,
    NoCompanion = 94,
    KeeperTale = 95,
    KeeperScolds = 96,
    NextStop = 97,  // 「次はどこへ？」: the keeper names the next step
    // the wedding question
    WeddingPages = 100,
    WeddingChoice = 101,
    WeddingAnswer = 102,
    Wedding = 105,
    LastPage = 106,  // one more page, then the talk ends
    // a yes/no question
    QuestionPages = 200,
    QuestionChoice = 210,
    AnsweredYes = 220,
    AnsweredNo = 230,
    Scripted = 300,  // a message of scriptedDialogue, not a person's
    Closing = 1000,  // nothing drawn; the field comes back next frame
};

// The conversation's frame (conversationState) and its drawing.
void RunConversation();
void DrawConversationScreen();
