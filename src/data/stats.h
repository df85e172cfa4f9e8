#pragma once
// Effective attack, defence and agility: the base values plus the bonuses
// of the five equipped items. Run after anything changes either.
void RecomputeStats(int row);

// Raises a value by amount, never past max (a heal, a seed); returns what
// was actually added, which is what the messages report.
inline int RaiseCapped(int& value, int amount, int max) {
    const int old = value;
    value = value + amount > max ? max : value + amount;
    return value - old;
}
