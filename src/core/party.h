#pragma once
// Who travels with the hero.

// True when a companion travels with the hero: the party mode says so and
// the companion row is one of the party rows after the hero's.
bool HasCompanion();
// True for a row of the party table (0 is the hero).
bool ValidRow(int row);
// True when party row `row` travels with the hero as the companion and can fight.
bool CompanionAlive(int row);
