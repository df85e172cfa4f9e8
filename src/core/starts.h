#pragma once
// How a screen starts another screen or a sequence above its own layer
// without including it: the start functions, declared here at the bottom
// where every screen may call them, each defined by the screen that owns it
// (named above its group). The story's hooks that the field calls sit here
// for the same reason. A screen at or above the owner may include the
// owner's header instead; both say the same.

// ui/conversation.cpp
// The hero talks to person `slot` of the map.
void StartConversation(int slot);
// A message that no person speaks: dialogue `dialogue` of the map.
void StartScriptedMessage(int dialogue);
// The choice of a question opens at once, on the page already shown.
void StartQuestionChoice();
// The church's or the wedding's fanfare is over: the talk goes on.
void FinishFanfare(bool wedding);

// ui/field_messages.cpp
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

// ui/field_menu.cpp
// The cancel button in the field asks for the menu; it opens next frame.
void RequestFieldMenu();
// A warp has carried the party away: the menu closes behind it.
void CloseMenuAfterWarp();

// front/scene_player.cpp
// Scene n begins from the next frame.
void StartScene(int n);

// front/save_screens.cpp
void OpenSaveScreen();
void OpenLoadScreen();

// story/story_rules.cpp: the story, asked by the field
// Runs the people rules of the current map; true when a rule moved the
// party to another map (which is then loaded already).
bool ApplyPeopleRules();
// Why the party comes back to the hideout: the keeper's words differ.
namespace HideoutReturn {
enum : int {
    NewGame = 10,
    AfterBoss = 20,    // with a captured heroine
    WithFriends = 25,  // with the friends set free from the rich man
    Defeated = 100,    // a lost battle or the party wiped out in the field
};
}
void ReturnToHideout(int kind);
// story/inn_nights.cpp: at the inn's night, the scene it brings or the
// inn's jingle.
void ApplyInnNightRules();
// story/landings.cpp: before the stairs take the party one floor up (-1) or
// down (1), the landing places that are not the stairs.
void ApplyStairsLanding(int step);
