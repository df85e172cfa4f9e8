#pragma once
// The story flags by name, for what people write: start scripts and the
// walkthrough's route ("flag Dinner 3"). The name is the flag's without kFlag.

// The flag's number, or -1 when no flag has that name.
int FindStoryFlagByName(const char* name);
// The flag's name, or nullptr for a number that is not a named flag.
const char* StoryFlagName(int flag);
