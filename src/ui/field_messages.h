#pragma once
// Short messages of things that happen to the party in the field
// (FieldMessageState); the dispatcher runs and draws them.
#include "core/starts.h"  // FieldMessageStep, ShowFieldMessage, ShowFloatRunOut

// The field message's frame (FieldMessageState) and the drawing of it and
// of the search's message.
void RunFieldMessage();
void DrawFieldMessage();
void DrawSearchMessage();
