// How battles end: the rule for a fallen member, the victory with its
// experience, gold, dropped item and level-ups, and the defeat that sends
// the party back to the hideout.
#include "core/audio.h"
#include "core/rng.h"
#include "battle/battle.h"
#include "data/growth.h"
#include "data/items.h"
#include "data/spells.h"
#include "platform/platform.h"
#include "story/story_rules.h"

namespace {


// A short name for the battle state, shared by every step in this file.
BattleState& B() { return gs.battle; }

// Everything a member had in this battle goes, poison included.
void Fall(int member) {
    BattleState& b = B();
    // downFlag 1 marks the fall as handled, so FallenMemberRule does not report it twice. The
    // three scales go back to 1.0.
    b.downFlag[member] = 1;
    b.attackScale[member] = b.defenceScale[member] = b.agilityScale[member] = 1.0f;
    b.statusNotice[member] = 0;
    b.poisonNotice[member] = 0;
    ClearBattleStatuses(member);
    Member(member).poisoned = 0;
}

void PayRewards() {
    BattleState& b = B();
    // Every reward is multiplied by clearCount + 1.
    const int m = gs.clearCount + 1;
    const int experience = b.enemy.experience;
    if (!TwoMembers()) {
        GainExperience(Member(0), m * experience);
        b.experienceShown = m * experience;
    } else if (Member(0).hp > 0 && Member(1).hp > 0) {
        // Experience is halved before the multiplier, so an odd amount loses one. For example, 15
        // experience with clearCount 1 gives each member 2 × 7 = 14.
        int share = m * (experience / 2);
        GainExperience(Member(0), share);
        GainExperience(Member(1), share);
        b.experienceShown = share;
    } else {
        // A fallen member gets nothing.
        GainExperience(Member(Member(0).hp > 0 ? 0 : 1), m * experience);
        b.experienceShown = m * experience;
    }
    // Gold is never split between members.
    AddGold(m * b.enemy.gold);
    b.goldShown = m * b.enemy.gold;
}

// One try of a level-up: Raised when it happened, Done when the member is done.
void TryLevelUp() {
    BattleState& b = B();
    // learnedSpell takes whatever spell the rise returns; LevelUpSteps treats a negative value as
    // "no spell" and skips the Learned step.
    LevelUpResult r = LevelUpOnce(MemberRow(b.levelUpMember));
    if (!r.raised) {
        b.levelUpStep = LevelUpStep::Done;
        return;
    }
    PlayMusicOnce(kMusicLevelUp);
    b.learnedSpell = r.spell;
    b.levelUpStep = LevelUpStep::Raised;
}

void BeginLevelUps(int member) {
    BattleState& b = B();
    b.levelUpMember = member;
    b.levelUpStep = LevelUpStep::Trying;
    // The first try happens at once, so a result of Done means the member shows no level-up
    // screens at all.
    TryLevelUp();
}

void AfterHero() {
    // The companion's level-ups begin at once; if there are none, the victory goes straight to
    // VictoryOver.
    if (TwoMembers()) {
        BeginLevelUps(1);
        gs.battleStep =
            B().levelUpStep == LevelUpStep::Done ? BattleStep::VictoryOver : BattleStep::CompanionLevelUpSteps;
    } else {
        gs.battleStep = BattleStep::VictoryOver;
    }
}

// Each rise shows Raised, then Gains, then Learned if a spell came with it, and then tries again,
// so several levels from one battle each get their own screens.
void LevelUpSteps() {
    BattleState& b = B();
    switch (b.levelUpStep) {
        case LevelUpStep::Raised:
            if (Confirm()) b.levelUpStep = LevelUpStep::Gains;
            return;
        case LevelUpStep::Gains:
            if (!Confirm()) return;
            if (b.learnedSpell >= 0)
                b.levelUpStep = LevelUpStep::Learned;
            else
                TryLevelUp();
            return;
        case LevelUpStep::Learned:
            if (Confirm()) TryLevelUp();
            return;
        default: b.levelUpStep = LevelUpStep::Done; return;
    }
}

}  // namespace

// Both members at zero HP always loses, even if one of them fell earlier. Otherwise only a newly
// fallen member is handled, one per call, with the hero checked first.
void FallenMemberRule() {
    BattleState& b = B();
    CharacterRecord& hero = Member(0);
    if (!TwoMembers()) {
        // Also a hero who began the battle fallen: otherwise it could never end.
        if (hero.hp <= 0) {
            Fall(0);
            gs.battleStep = BattleStep::Lost;
        }
        return;
    }
    CharacterRecord& companion = Member(1);
    if (hero.hp <= 0 && companion.hp <= 0) {
        Fall(0);
        Fall(1);
        gs.battleStep = BattleStep::Lost;
    } else if (b.downFlag[0] != 1 && hero.hp <= 0) {
        Fall(0);
        gs.battleStep = BattleStep::HeroFallen;
    } else if (b.downFlag[1] != 1 && companion.hp <= 0) {
        Fall(1);
        gs.battleStep = BattleStep::CompanionFallen;
    }
}

void VictorySteps() {
    BattleState& b = B();
    switch (gs.battleStep) {
        case BattleStep::Won:
            // Rewards are paid once, on the confirm, because the step moves on straight after.
            PlayMusic(kMusicVictory);
            if (!Confirm()) return;
            PayRewards();
            gs.battleStep = BattleStep::Rewards;
            return;
        case BattleStep::Rewards:
            if (!Confirm()) return;
            // A drop needs a positive drop chance, a won roll and an enemy with a drop item;
            // AddItem failing leads to the no-room line.
            if (b.odds.dropChance > 0 && percentChance(b.odds.dropChance) && b.enemy.dropItem >= 0)
                gs.battleStep = BattleStep::DropFound;
            else
                gs.battleStep = BattleStep::HeroLevelUp;
            return;
        case BattleStep::DropFound:
            if (Confirm()) gs.battleStep = AddItem(b.enemy.dropItem) ? BattleStep::DropTaken : BattleStep::DropNoRoom;
            return;
        case BattleStep::DropNoRoom:
        case BattleStep::DropTaken:
            if (Confirm()) gs.battleStep = BattleStep::HeroLevelUp;
            return;
        case BattleStep::HeroLevelUp:
            BeginLevelUps(0);
            if (b.levelUpStep == LevelUpStep::Done)
                AfterHero();
            else
                gs.battleStep = BattleStep::HeroLevelUpSteps;
            return;
        case BattleStep::HeroLevelUpSteps:
            LevelUpSteps();
            if (b.levelUpStep == LevelUpStep::Done) AfterHero();
            return;
        case BattleStep::CompanionLevelUpSteps:
            LevelUpSteps();
            if (b.levelUpStep == LevelUpStep::Done) gs.battleStep = BattleStep::VictoryOver;
            return;
        // End is reached one frame after VictoryOver.
        case BattleStep::VictoryOver: gs.battleStep = BattleStep::End; return;
        default: return;
    }
}

void DefeatSteps() {
    BattleState& b = B();
    if (gs.battleStep == BattleStep::Lost) {
        // The defeat music is played once, and waiting moves to LostWait.
        PlayMusicOnce(kMusicDefeat);
        gs.battleStep = BattleStep::LostWait;
        return;
    }
    // While the defeat waits for a confirm, the gear slots and both members' battle statuses are
    // cleared on every frame.
    RemoveEquippedItems();
    ClearBattleStatuses(0);
    if (TwoMembers()) ClearBattleStatuses(1);
    if (!Confirm()) return;
    gs.FrameWait = 16;
    gs.battleStep = BattleStep::Idle;
    gs.loadNoCancel = 1;
    // After a defeat the party is on neither the ship nor the airship, and walking is set back to
    // speed 1 with a threshold of 30.
    gs.ship.onBoard = 0;
    gs.airship.onBoard = 0;
    gs.moveSpeed = 1;
    gs.walkThreshold = 30;
    // The enemy picture is freed and its handle set to -1.
    DeleteGraph(b.enemyPicture);
    b.enemyPicture = -1;
    ReturnToHideout(HideoutReturn::Defeated);
}

void VictoryLines(BattleLines& out) {
    const BattleState& b = gs.battle;
    switch (gs.battleStep) {
        case BattleStep::Won: Say(out, "%sを倒した！", EnemyName()); return;
        case BattleStep::Rewards:
            Say(out, "%dポイントの経験値を獲得！", b.experienceShown);
            Say(out, "%dゴールドを手に入れた！", b.goldShown);
            return;
        case BattleStep::DropFound: Say(out, "%sは宝箱を落としていった！", EnemyName()); return;
        case BattleStep::DropNoRoom: Say(out, "しかし道具数がいっぱいだった！"); return;
        case BattleStep::DropTaken:
            if (b.enemy.dropItem >= 0 && b.enemy.dropItem < kItemCount)
                Say(out, "%sを手に入れた！", ItemTable[b.enemy.dropItem].name);
            return;
        case BattleStep::HeroLevelUpSteps:
        case BattleStep::CompanionLevelUpSteps: break;
        default: return;
    }
    // Level-up lines name the member whose chain is running, found through levelUpMember.
    const int row = MemberRow(b.levelUpMember);
    const CharacterRecord& c = gs.party[row];
    switch (b.levelUpStep) {
        case LevelUpStep::Raised: Say(out, "%sはレベルが上がった！", c.name); return;
        case LevelUpStep::Gains: {
            // The gains of the row the rise used: the one of the old level.
            int used = c.level - 1;
            if (used < 0 || used >= kLevelRows) return;
            // For example, a member now at level 5 shows the gains of the row with index 4.
            const LevelRow& g = LevelTable[row][used];
            Say(out, "ＨＰが%d増えた！", g.hpGain);
            Say(out, "ＭＰが%d増えた！", g.mpGain);
            Say(out, "攻撃力が%d増えた！", g.attackGain);
            Say(out, "守備力が%d増えた！", g.defenceGain);
            Say(out, "素早さが%d増えた！", g.agilityGain);
            return;
        }
        case LevelUpStep::Learned:
            // A negative or out-of-range spell index prints nothing.
            if (b.learnedSpell >= 0 && b.learnedSpell < kSpellCount)
                Say(out, "%sの呪文を覚えた！", SpellTable[b.learnedSpell].name);
            return;
        default: return;
    }
}

void DefeatLines(BattleLines& out) {
    // The two-member wording names only the hero.
    if (TwoMembers())
        Say(out, "%s達は全滅してしまった！", Member(0).name);
    else
        Say(out, "%sは死んでしまった！", Member(0).name);
}
