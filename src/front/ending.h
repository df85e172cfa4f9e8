#pragma once
// The ending after the final scene, and the next cycle: the story and the
// levels start over while gold, items, equipment and spells carry over.

// The reset of the next cycle (the caller then returns to the hideout).
void StartNextCycle();
