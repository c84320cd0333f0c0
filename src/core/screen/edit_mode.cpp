#include "core/screen/edit_mode.h"

#include <iterator>

#include "core/screen/screen_image.h"

namespace qm {

namespace {

// By EditMode.
constexpr ModeTraits Traits[] = {
    {.FileSize = sizeof(ScreenImage),
     .ReadCount = sizeof(ScreenImage),
     .ScreenCount = 1,
     .Editable = true,
     .HasMask = false,
     .ClearsWithPen = true,
     .DefaultName = "ZX Spectrum screen file",
     .AutosaveName = "autosave.scr",
     .ReadsContainers = true,
     .AlternatesScreens = false,
     .OnDisks = true},
    {.FileSize = sizeof(GigaImage),
     .ReadCount = sizeof(GigaImage),
     .ScreenCount = 2,
     .Editable = true,
     .HasMask = false,
     .ClearsWithPen = false,
     .DefaultName = "ZX Spectrum GigaScreen file",
     .AutosaveName = "autosave.gsc",
     .ReadsContainers = false,
     .AlternatesScreens = true,
     .OnDisks = true},
    {.FileSize = sizeof(ScreenImage),
     .ReadCount = sizeof(ScreenImage),
     .ScreenCount = 1,
     .Editable = false,
     .HasMask = false,
     .ClearsWithPen = false,
     .DefaultName = "ZX Spectrum FlashColor screen file",
     .AutosaveName = "",
     .ReadsContainers = false,
     .AlternatesScreens = false,
     .OnDisks = false},
    {.FileSize = sizeof(IfliImage),
     .ReadCount = IfliReadCount,
     .ScreenCount = 2,
     .Editable = true,
     .HasMask = true,
     .ClearsWithPen = false,
     .DefaultName = "ZX Spectrum IFLI screen file",
     .AutosaveName = "autosave.icr",
     .ReadsContainers = false,
     .AlternatesScreens = false,
     .OnDisks = true},
};
static_assert(std::size(Traits) == AllEditModes.size());

}  // namespace

const ModeTraits& TraitsOf(EditMode mode) {
    return Traits[ModeIndex(mode)];
}

}  // namespace qm
