#include "core/screen/edit_mode.h"

#include "core/screen/screen_image.h"

namespace qm {

namespace {

// By EditMode. The load filters' "Specrum" is how the program has always spelled it.
constexpr ModeTraits Traits[] = {
    {sizeof(ScreenImage), sizeof(ScreenImage), 1, true, false, true, "ZX Spectrum screen file",
     "ZX Specrum screen files (*.scr)|*.scr;*.SCR|All files|*.*",
     "ZX Spectrum screen file (*.scr)|*.scr", "autosave.scr"},
    {sizeof(GigaImage), sizeof(GigaImage), 2, true, false, false, "ZX Spectrum GigaScreen file",
     "ZX Specrum GigaScreen files (*.gsc,*.lce)|*.gsc;*.GSC;*.lce;*.LCE|All files|*.*",
     "ZX Spectrum GigaScreen file (*.gsc)|*.gsc", "autosave.gsc"},
    {sizeof(ScreenImage), sizeof(ScreenImage), 1, false, false, false,
     "ZX Spectrum FlashColor screen file",
     "ZX Specrum FlashColor screen files (*.fcr)|*.fcr;*.FCR|All files|*.*",
     "ZX Spectrum FlashColor screen file (*.fcr)|*.fcr", ""},
    {sizeof(IfliImage), IfliReadCount, 2, true, true, false, "ZX Spectrum IFLI screen file",
     "ZX Specrum IFLI screen files (*.icr)|*.icr;*.ICR|All files|*.*",
     "ZX Spectrum IFLI screen file (*.icr)|*.icr", "autosave.icr"},
};

}  // namespace

const ModeTraits& TraitsOf(EditMode mode) {
    return Traits[ModeIndex(mode)];
}

}  // namespace qm
