#pragma once
#include <string>

namespace qm {

// Where the editor keeps its own files: the autosave files in Work, palette.dat in Palette (Work
// when empty), read from PaletteFallback when Palette has none.
struct EditorFolders {
    std::string Work = ".";
    std::string Palette;
    std::string PaletteFallback;
    bool Make = false;  // Work and Palette are made when a file is first written there
    // Set when there is no folder for the editor's own files: why, for every message about them.
    std::string Problem;
};

}  // namespace qm
