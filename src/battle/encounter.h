#pragma once
// Random encounters in the field.

// True when a battle's lead-in was started.
bool CheckEncounter();
