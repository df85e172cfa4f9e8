#pragma once
#include <string>

// Extra game controller mappings, for pads SDL does not know: the lines of
// dir/gamecontrollerdb.txt (the community list's format), then those of
// $SDL_GAMECONTROLLERCONFIG again, so that a mapping given for one run wins
// over the file for the same controller. Needs SDL's game controller
// subsystem started. Returns how many controllers the file gave a mapping
// that had none (0 without a file).
int LoadControllerMappings(const std::string& dir);
