#pragma once
// The battle's step numbers ("戦闘Ｆ"), as the debug overlay and the state
// dump show them, and how the battle is started from outside.

// battleStep. The turn steps (HeroTurn, CompanionTurn, EnemyTurn) are also
// the entries of the round's turn order.
enum class BattleStep : int {
    Idle = 0,
    SetUp = 1,  // entry: draws the enemy and loads its picture
    Appeared = 10,
    RoundStart = 11,
    EnemyUnaware = 12,
    Ambushed = 13,
    HeroPrepare = 15,
    HeroCommand = 16,
    CompanionPrepare = 20,
    CompanionCommand = 21,
    Escape = 30,
    EscapeFailed = 35,
    Actions = 70,  // the round's actions begin
    HeroTurn = 95,
    HeroActs = 100,
    CompanionTurn = 105,
    CompanionActs = 110,
    EnemyTurn = 115,
    EnemyActs = 120,
    HeroFallen = 130,
    CompanionFallen = 140,
    Won = 500,  // the victory steps run from here ...
    Rewards = 510,
    DropFound = 520,
    DropNoRoom = 525,
    DropTaken = 530,
    HeroLevelUp = 540,
    HeroLevelUpSteps = 545,
    CompanionLevelUpSteps = 555,
    VictoryOver = 565,  // ... to here
    Lost = 600,
    LostWait = 601,
    End = 700,  // the music comes back and the field takes over
};

// menuStep: a member's command menu ("戦闘メニューＦ").
namespace BattleMenuStep {
enum : int { Idle = 0, Open = 5, Commands = 10, SpellList = 40, Sealed = 42, ItemList = 60 };
}

// attackStep: a member's blows, or the defend turn.
namespace AttackStep {
enum : int { Idle = 0, Swing = 10, Critical = 14, Hit = 20, Miss = 24, Damage = 30, Defend = 100 };
}

// spellStep and itemStep: the list and the ally pick both choices share ...
namespace ChoiceListStep {
enum : int { Idle = 0, Open = 5, List = 10, AllyPick = 17, Chosen = 20 };
}
// ... then the spell's own steps ...
namespace SpellStep {
enum : int { NoMp = 15, FieldOnly = 16, Casting = 21, Sealed = 25, Result = 30 };
}
// ... and the item's.
namespace ItemStep {
enum : int { NoneLeft = 15, ActsAsEquipment = 25, Result = 30 };
}

// enemyStep: one of the enemy's actions.
namespace EnemyStep {
enum : int {
    Idle = 0,
    Decide = 5,
    Swing = 10,
    Hit = 12,
    Damage = 20,
    Critical = 24,
    Damaged = 25,
    Miss = 26,
    Poisoned = 28,
    Flees = 30,  // the picture is gone
    Casts = 100,
    Casting = 110,
    SpellResult = 115,
    SpellSealed = 150,
};
}

// enemyStatusStep and statusNotice: the status notice before an action.
namespace StatusNotice {
enum : int {
    None = 0,
    InIllusion = 10,
    IllusionOver = 20,
    Asleep = 30,  // the turn is lost
    WokeUp = 40,  // the turn is lost
    Sealed = 50,
    SealOver = 60,
};
}

// levelUpStep: the level-up messages of one member.
namespace LevelUpStep {
enum : int { Done = 0, Trying = 10, Raised = 20, Gains = 30, Learned = 40 };
}

// The transition's lead-in has closed the screen: the battle begins.
void StartBattle();
