#pragma once
// The field's picture: the map's tiles, then the people and the party.

void DrawFieldMap();
// Makes the loaded map's ground-and-overlay tile pairs ready to draw as one.
void PrepareFieldTiles();
void DrawFieldSprites();
