#pragma once
// Every treasure place of every map, from the compiled-in table.
void InitTreasureStates();
