// Random encounters: once after each finished step (while the player keeps
// walking) the chance of a battle is drawn; the step-limited repellents and
// the floor protection run out here too.
#include "core/game_state.h"
#include "core/rng.h"
#include "battle/encounter.h"
#include "ui/field_messages.h"
#include "world/map_loader.h"
#include "world/movement.h"
#include "world/transition.h"

namespace {

// The values of repelEffect; any other positive value only runs out after its steps.
constexpr int kHolyWater = 1, kGoldWater = 2, kHetoros = 3;
// A repellent or floor protection runs out once its step count reaches 100.
constexpr int kEffectSteps = 100;

// Entrances and stairs: no battle starts on them.
bool OnMarker() {
    int m = CellAt(kLayerOverlay, kHeroX, kHeroY);
    return (m >= 128 && m <= 133) || (m >= 144 && m <= 148) || m == 150 || m == 166;
}

// Gives the base percent chance by the steps since the last battle. On land, 3 steps give 2, 5
// give 3, 8 give 4, and 12 give 5. On the ship, there is no battle for the first 10 steps, then 2.
int BaseRate(int kind, int n) {
    switch (kind) {
        case Field:
            if (gs.ship.onBoard == 1) return n <= 10 ? 0 : 2;
            [[fallthrough]];
        case CaveTop:
        case Floor:
        case TowerBase: return n <= 3 ? 2 : n <= 6 ? 3 : n <= 9 ? 4 : 5;
        default: return 0;  // towns and castles
    }
}

void RunOutEffects() {
    // The effect is cleared once its message is shown, so the message appears only once.
    if (gs.repelEffect > 0 && gs.repelSteps >= kEffectSteps) {
        if (gs.repelEffect == kHolyWater) ShowFieldMessage(FieldMessageStep::HolyWaterOut);
        if (gs.repelEffect == kGoldWater) ShowFieldMessage(FieldMessageStep::GoldWaterOut);
        if (gs.repelEffect == kHetoros) ShowFieldMessage(FieldMessageStep::HetorosOut);
        gs.repelEffect = 0;
    }
    if (gs.floatEffect > 0 && gs.floatSteps >= kEffectSteps) {
        ShowFloatRunOut();
        gs.floatEffect = 0;
    }
}

}  // namespace

bool CheckEncounter() {
    // Checks once per finished step: the step counter is back at 0, a direction is held, and this
    // step was not checked yet.
    if (gs.stepCounter != 0 || gs.encounterChecked != 0 || (gs.dirX == 0 && gs.dirY == 0) || gs.stepEnded != 1)
        return false;
    // Effects run out even when a menu, a message or the airship then blocks the battle.
    RunOutEffects();
    if (gs.menuState > 0 || gs.conversationState > 0 || gs.FieldMessageState > 0 || gs.battleStep != 0 ||
        gs.airship.onBoard == 1)
        return false;
    if (OnMarker()) return false;

    const int kind = CurrentMapDef().kind;
    const int n = gs.encounterSteps;
    int rate = BaseRate(kind, n);
    // Stores the base rate before any repellent changes it.
    gs.encounterRate = rate;
    if (gs.repelEffect == kHolyWater || gs.repelEffect == kHetoros)
        rate = (n <= 4 || kind == Place) ? 0 : 2;
    else if (gs.repelEffect == kGoldWater)
        rate = 0;

    bool battle = false;
    // Two draws must both pass: percentChance(rate), then Rand() % 100 <= 50. For a rate of 5,
    // that is 5 percent times 51 of 100 values, about 2.5 percent.
    if (rate > 0 && percentChance(rate) && Rand() % 100 <= 50) {
        gs.stepEnded = 0;
        gs.battleEnemyIndex = -1;
        StartTransition(TransitionStep::BattleOpening);
        gs.battleMusicKind = 0;
        // The reset makes BaseRate start from its lowest band again after the battle.
        gs.encounterSteps = 0;
        battle = true;
    }
    // Stays set, so a second call for the same step returns false at once.
    gs.encounterChecked = 1;
    return battle;
}
