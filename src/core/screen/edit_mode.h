#pragma once
#include <array>
#include <cstddef>

namespace qm {

// The four kinds of picture the editor holds, one document each.
enum class EditMode { Normal, Giga, Flash, Ifli };

inline constexpr std::array<EditMode, 4> AllEditModes = {EditMode::Normal, EditMode::Giga,
                                                         EditMode::Flash, EditMode::Ifli};

constexpr int ModeIndex(EditMode mode) {
    return static_cast<int>(mode);
}

// The mode's name as its menu item says it.
constexpr const char* ModeName(EditMode mode) {
    constexpr const char* names[] = {"Normal screen", "GigaScreen", "FlashColor", "IFLI"};
    return names[ModeIndex(mode)];
}

// What a mode's document is, fixed for the whole program: its file, its name before anything is
// loaded, its autosave file and how it is edited (what the file dialogs offer is made from the
// format table, core/formats/file_filters.h). A rule that differs between the modes is a field
// here.
struct ModeTraits {
    std::size_t FileSize;   // bytes a writer writes
    std::size_t ReadCount;  // bytes a reader needs (an IFLI file may leave out its trailer)
    int ScreenCount;        // 1, or 2 for the two-screen modes
    bool Editable;          // drawn on, unpacked into planes, kept in an undo history
    bool HasMask;           // the IFLI line mask
    bool ClearsWithPen;     // Clear screen fills the attributes with the pen's colours
    const char* DefaultName;
    const char* AutosaveName;  // empty: never autosaved
    bool ReadsContainers;    // the picture also comes from tapes and snapshots
    bool AlternatesScreens;  // the hardware shows the two screens in turn, 50 times a second
    bool OnDisks;            // a TR-DOS file of the picture's length is one of these
};

const ModeTraits& TraitsOf(EditMode mode);

}  // namespace qm
