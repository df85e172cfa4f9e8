#pragma once
// Short messages of things that happen to the party in the field
// (FieldMessageState); the dispatcher runs and draws them.

// FieldMessageState: which message is up. Every one waits for decide or
// cancel; the deaths and captures then go on by themselves.
namespace FieldMessageStep {
enum : int {
    Idle = 0,
    HolyWaterOut = 10,
    HolyWaterAndFloatOut = 11,
    GoldWaterOut = 20,
    GoldWaterAndFloatOut = 21,
    HetorosOut = 30,
    HetorosAndFloatOut = 31,
    FloatOut = 40,
    HeroDown = 50,  // the hero fell in the field
    HeroDownWait = 51,
    CompanionDown = 60,
    PartyDown = 70,  // both fell: back to the hideout
    PartyDownWait = 71,
    DoorOpened = 80,
    DoorLocked = 85,
    Captured = 100,      // a heroine beaten and won
    EmptyWindow = 101,   // an empty window, then back to the hideout
    FriendsFreed = 105,  // the friends taken back from the rich man
    // the way home, worded by how it began
    HomeWithHeroine = 110,
    HomeFromPrison = 111,
    HomeWithFriends = 115,
};
}

void ShowFieldMessage(int message);
// The float effect ran out in the same step as a repel effect (whose
// message may already be up): one message says both.
void ShowFloatRunOut();
