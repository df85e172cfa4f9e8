#pragma once
// What the menus and conversations take from the field (map lookups, the
// people rules, the companion's trail). The field subsystem defines them;
// until it lands, stand-ins live in app/pending_screens.cpp.

// Row of the first place with this name, -1 when absent.
int FindMapByName(const char* name);
// True when the current map is the row with this name.
bool OnMap(const char* name);
// Runs the people rules of the current map; true when a rule moved the
// party to another map.
bool ApplyPeopleRules();
// Forgets the hero's footsteps, so the companion starts on his heels.
void ResetTrail();
