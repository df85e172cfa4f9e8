#pragma once
// The map table's rows and the loaded map: reading a row's file into the
// three layers, the people and treasure of the map, its music.
#include <string>

#include "world/map_table.h"
#include "core/map_types.h"

// Number of rows before the end row of the map table.
int MapRowCount();
// Row of the first place with this name, -1 when absent (for names read at
// run time; code names a place with MapRow or PlaceName).
int FindMapByName(const char* name);
// True when the current map is this place.
bool OnMap(PlaceName place);
const MapDef& CurrentMapDef();

// Loads the row gs.mapNumber. A file that cannot be opened, or whose header
// describes a map that does not fit the layers, shows the error box and
// ends the program after the frame; nothing of the previous map changes.
void LoadMap();

// The path of the first map file the table names that cannot be opened for
// reading, "" when every one can: the game's own Data folder is checked at
// start-up so that a missing file is named before play, not when its map loads.
std::string FirstUnreadableMapFile();

// The size in cells a row's map has once loaded (the world map with its
// margins), read from its file's header; false when LoadMap would refuse it.
bool MapSizeOfRow(int row, int* width, int* height);

enum MapLayer { kLayerTiles = 0, kLayerOverlay = 1, kLayerRegions = 2 };
// The byte of a layer under the screen position (x, y) (units, like the
// hero's), or -1 when the layer is missing or the cell is off the map.
int CellAt(int layer, int x, int y);
// The byte of a layer at an absolute cell, or -1.
int CellAtCell(int layer, int column, int row);
// Writes an overlay cell of the loaded map; ignored off the map.
void SetOverlayCell(int column, int row, int value);
