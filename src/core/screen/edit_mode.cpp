#include "core/screen/edit_mode.h"

#include "core/screen/screen_image.h"

namespace qm {

namespace {

// The load filters' "Specrum" is how the program has always spelled it.
constexpr char NormalLoadFilter[] = "ZX Specrum screen files (*.scr)|*.scr;*.SCR|All files|*.*";
constexpr char NormalSaveFilter[] = "ZX Spectrum screen file (*.scr)|*.scr";
constexpr char GigaLoadFilter[] =
    "ZX Specrum GigaScreen files (*.gsc,*.lce)|*.gsc;*.GSC;*.lce;*.LCE|All files|*.*";
constexpr char GigaSaveFilter[] = "ZX Spectrum GigaScreen file (*.gsc)|*.gsc";
constexpr char FlashLoadFilter[] =
    "ZX Specrum FlashColor screen files (*.fcr)|*.fcr;*.FCR|All files|*.*";
constexpr char FlashSaveFilter[] = "ZX Spectrum FlashColor screen file (*.fcr)|*.fcr";
constexpr char IfliLoadFilter[] = "ZX Specrum IFLI screen files (*.icr)|*.icr;*.ICR|All files|*.*";
constexpr char IfliSaveFilter[] = "ZX Spectrum IFLI screen file (*.icr)|*.icr";

// Normal screens also travel in tapes and snapshots: Load screen reads them, Save screen puts
// the screen into one.
constexpr char NormalDocumentLoadFilter[] =
    "ZX Spectrum screens, tapes and snapshots "
    "(*.scr,*.tap,*.tzx,*.pzx,*.sna,*.z80,*.szx,*.sp,*.snp,*.zxs,*.rzx)|*.scr;*.SCR;*.tap;*.TAP;"
    "*.tzx;*.TZX;*.pzx;*.PZX;*.sna;*.SNA;*.z80;*.Z80;*.szx;*.SZX;*.sp;*.SP;*.snp;*.SNP;*.zxs;"
    "*.ZXS;*.rzx;*.RZX|ZX Specrum screen files (*.scr)|*.scr;*.SCR|"
    "ZX Spectrum tapes (*.tap,*.tzx,*.pzx)|*.tap;*.TAP;*.tzx;*.TZX;*.pzx;*.PZX|"
    "ZX Spectrum snapshots (*.sna,*.z80,*.szx,*.sp,*.snp,*.zxs)|*.sna;*.SNA;*.z80;*.Z80;*.szx;"
    "*.SZX;*.sp;*.SP;*.snp;*.SNP;*.zxs;*.ZXS|"
    "ZX Spectrum input recordings (*.rzx)|*.rzx;*.RZX|All files|*.*";
constexpr char NormalDocumentSaveFilter[] =
    "ZX Spectrum screen file (*.scr)|*.scr|ZX Spectrum tape (*.tap)|*.tap";

// By EditMode.
constexpr ModeTraits Traits[] = {
    {sizeof(ScreenImage), sizeof(ScreenImage), 1, true, false, true, "ZX Spectrum screen file",
     NormalLoadFilter, NormalSaveFilter, "autosave.scr", NormalDocumentLoadFilter,
     NormalDocumentSaveFilter, true, false},
    {sizeof(GigaImage), sizeof(GigaImage), 2, true, false, false, "ZX Spectrum GigaScreen file",
     GigaLoadFilter, GigaSaveFilter, "autosave.gsc", GigaLoadFilter, GigaSaveFilter, false, true},
    {sizeof(ScreenImage), sizeof(ScreenImage), 1, false, false, false,
     "ZX Spectrum FlashColor screen file", FlashLoadFilter, FlashSaveFilter, "", FlashLoadFilter,
     FlashSaveFilter, false, false},
    {sizeof(IfliImage), IfliReadCount, 2, true, true, false, "ZX Spectrum IFLI screen file",
     IfliLoadFilter, IfliSaveFilter, "autosave.icr", IfliLoadFilter, IfliSaveFilter, false, false},
};

}  // namespace

const ModeTraits& TraitsOf(EditMode mode) {
    return Traits[ModeIndex(mode)];
}

}  // namespace qm
