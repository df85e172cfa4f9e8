#pragma once
// Save/Option.Dat (ten little-endian integers) and Save/CG.dat (one hundred).
void LoadOptions();
// A failed write does not end the game: the player is told once that
// settings and saves cannot be written (NoticeUnwritableSaves).
void SaveOptions();
// Records that the Save folder cannot be written and tells the player once,
// as soon as the platform is up to show it.
void NoticeUnwritableSaves();
void LoadGallery();
void SaveGallery();
// Puts any out-of-range value back to its default (an edited file must
// never index out of range).
void SanitizeOptions(int* options);
