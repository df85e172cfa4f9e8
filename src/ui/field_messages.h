#pragma once
// Short messages of things that happen to the party in the field
// (FieldMessageState); the dispatcher runs and draws them.
#include "core/starts.h"  // FieldMessageStep, ShowFieldMessage, ShowFloatRunOut

// The field message's frame (FieldMessageState) and the drawing of it and
// of the search's message.
void RunFieldMessage();
void DrawFieldMessage();
void DrawSearchMessage();

// How long a brand-new game shows 「Ｘ：メニュー」 in the field.
constexpr int kMenuHintMs = 4000;
// The hint, while gs.menuHintMs lasts and nothing else is open in the field;
// it counts down only while shown and ends once the menu has been opened.
void ShowMenuHint();
