#pragma once
// Save/Option.Dat (ten little-endian integers) and Save/CG.dat (one hundred).
void LoadOptions();
void SaveOptions();
void LoadGallery();
void SaveGallery();
// Puts any out-of-range value back to its default (an edited file must
// never index out of range).
void SanitizeOptions(int* options);
