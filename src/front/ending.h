#pragma once
// The ending after the final scene, and the next cycle: the story and the
// levels start over while gold, items, equipment and spells carry over.

// endingState.
namespace EndingStep {
enum : int { Idle = 0, Start = 10, Picture = 20, Question = 30, ToTitle = 100 };
}

// After the final scene: the ending begins.
void StartEnding();

// The reset of the next cycle (the caller then returns to the hideout).
void StartNextCycle();

// The ending's picture (type "CG").
constexpr int kEndingPictureId = 459;

// The ending's frame (endingState).
void RunEnding();
