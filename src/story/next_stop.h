#pragma once
// The hideout keeper's answer to 「次はどこへ？」: the next step of the story,
// read from the story flags and the party, and the place it happens.

struct NextStop {
    const char* line1;  // the words, at most 28 full-width characters a line
    const char* line2;  // "" when one line says it
};

NextStop NextStopHint();
