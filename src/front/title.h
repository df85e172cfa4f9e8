#pragma once
// The title screen and its sub-screens: the menu, the hero's name entry,
// the load screen, the gallery and the options.

// titleState: the title screen and the screens it opens.
namespace TitleStep {
enum : int {
    Idle = 0,
    Enter = 1,  // entry: at start-up and after the ending
    LoadPicture = 5,
    Menu = 10,
    NameEntry = 20,
    Load = 50,
    GalleryOpen = 100,
    GallerySpare = 110,  // passes straight on to Gallery
    Gallery = 120,
    OptionsOpen = 200,
    Options = 210,
    Leave = 300,
};
}

// The title opens (at start-up, and after the ending).
void StartTitle();
// A start script begins a game at once: the title never opens.
void SkipTitle();

// The name grid: 4 groups (hiragana, hiragana extras, katakana, katakana
// extras) of 9 rows of 5 characters; "" where the grid has a gap.
constexpr int kNameGroups = 4;
constexpr int kNameRows = 9;
constexpr int kNameColumns = 5;
const char* NameGridEntry(int group, int row, int column);

// The gallery (TitleStep::Gallery), one frame.
void RunGallery();
// Fills the gallery's buttons from the scenes seen.
void BuildGalleryList();

// The title's frame (titleState).
void RunTitle();
