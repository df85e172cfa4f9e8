#pragma once
// Effective attack, defence and agility: the base values plus the bonuses
// of the five equipped items. Run after anything changes either.
void RecomputeStats(int row);
