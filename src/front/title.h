#pragma once
// The title screen and its sub-screens: the menu, the hero's name entry,
// the load screen, the gallery and the options.

// The name grid: 4 groups (hiragana, hiragana extras, katakana, katakana
// extras) of 9 rows of 5 characters; "" where the grid has a gap.
constexpr int kNameGroups = 4;
constexpr int kNameRows = 9;
constexpr int kNameColumns = 5;
const char* NameGridEntry(int group, int row, int column);

// The gallery (titleState 120), one frame.
void RunGallery();
// Fills the gallery's buttons from the scenes seen.
void BuildGalleryList();
