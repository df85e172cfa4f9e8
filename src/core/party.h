#pragma once
// Who travels with the hero.
#include "core/kinds.h"

// True when a companion travels with the hero: the party mode says so and
// the companion row is one of the party rows after the hero's.
bool HasCompanion();
// True for a row of the party table (0 is the hero).
bool ValidRow(int row);
// True when heroine `h` travels with the hero as the companion and can fight.
bool CompanionAlive(Heroine h);
// True when the companion row is heroine `h`'s (whatever the party mode).
bool IsCompanion(Heroine h);
