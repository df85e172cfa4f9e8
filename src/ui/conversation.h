#pragma once
// The conversation machine (conversationState): talk page by page, the
// wedding and yes/no questions, and the hand-over to the services and the
// story rules. Finding and stepping over dialogues is in ui/dialogue_paging.
#include "ui/dialogue_paging.h"
