#include "core/screen/edit_mode.h"

#include <iterator>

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

// A Hobeta file's extension is "$" and the letter of its TR-DOS type: "$c" for CODE.
#define DiskLoadEntry "TR-DOS disks (*.trd,*.scl,*.$c)|*.trd;*.TRD;*.scl;*.SCL;*.$?"
#define DiskSaveEntries \
    "TR-DOS disk image (*.trd)|*.trd|SCL file (*.scl)|*.scl|Hobeta file (*.$c)|*.$c"

// Normal screens also travel in tapes and snapshots: Load screen reads them, Save screen puts
// the screen into one.
constexpr char NormalDocumentLoadFilter[] =
    "ZX Spectrum screens, tapes, snapshots and disks "
    "(*.scr,*.tap,*.tzx,*.pzx,*.sna,*.z80,*.szx,*.sp,*.snp,*.zxs,*.rzx,*.trd,*.scl,*.$c)|*.scr;"
    "*.SCR;*.tap;*.TAP;*.tzx;*.TZX;*.pzx;*.PZX;*.sna;*.SNA;*.z80;*.Z80;*.szx;*.SZX;*.sp;*.SP;"
    "*.snp;*.SNP;*.zxs;*.ZXS;*.rzx;*.RZX;*.trd;*.TRD;*.scl;*.SCL;*.$?|"
    "ZX Specrum screen files (*.scr)|*.scr;*.SCR|"
    "ZX Spectrum tapes (*.tap,*.tzx,*.pzx)|*.tap;*.TAP;*.tzx;*.TZX;*.pzx;*.PZX|"
    "ZX Spectrum snapshots (*.sna,*.z80,*.szx,*.sp,*.snp,*.zxs)|*.sna;*.SNA;*.z80;*.Z80;*.szx;"
    "*.SZX;*.sp;*.SP;*.snp;*.SNP;*.zxs;*.ZXS|"
    "ZX Spectrum input recordings (*.rzx)|*.rzx;*.RZX|" DiskLoadEntry "|All files|*.*";
constexpr char NormalDocumentSaveFilter[] =
    "ZX Spectrum screen file (*.scr)|*.scr|ZX Spectrum tape (*.tap)|*.tap|" DiskSaveEntries;

// GigaScreen and IFLI pictures travel on disks too, a file of their own length.
constexpr char GigaDocumentLoadFilter[] =
    "ZX Specrum GigaScreen files (*.gsc,*.lce)|*.gsc;*.GSC;*.lce;*.LCE|" DiskLoadEntry
    "|All files|*.*";
constexpr char GigaDocumentSaveFilter[] =
    "ZX Spectrum GigaScreen file (*.gsc)|*.gsc|" DiskSaveEntries;
constexpr char IfliDocumentLoadFilter[] =
    "ZX Specrum IFLI screen files (*.icr)|*.icr;*.ICR|" DiskLoadEntry "|All files|*.*";
constexpr char IfliDocumentSaveFilter[] =
    "ZX Spectrum IFLI screen file (*.icr)|*.icr|" DiskSaveEntries;

// By EditMode.
constexpr ModeTraits Traits[] = {
    {.FileSize = sizeof(ScreenImage),
     .ReadCount = sizeof(ScreenImage),
     .ScreenCount = 1,
     .Editable = true,
     .HasMask = false,
     .ClearsWithPen = true,
     .DefaultName = "ZX Spectrum screen file",
     .LoadFilter = NormalLoadFilter,
     .SaveFilter = NormalSaveFilter,
     .AutosaveName = "autosave.scr",
     .DocumentLoadFilter = NormalDocumentLoadFilter,
     .DocumentSaveFilter = NormalDocumentSaveFilter,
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
     .LoadFilter = GigaLoadFilter,
     .SaveFilter = GigaSaveFilter,
     .AutosaveName = "autosave.gsc",
     .DocumentLoadFilter = GigaDocumentLoadFilter,
     .DocumentSaveFilter = GigaDocumentSaveFilter,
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
     .LoadFilter = FlashLoadFilter,
     .SaveFilter = FlashSaveFilter,
     .AutosaveName = "",
     .DocumentLoadFilter = FlashLoadFilter,
     .DocumentSaveFilter = FlashSaveFilter,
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
     .LoadFilter = IfliLoadFilter,
     .SaveFilter = IfliSaveFilter,
     .AutosaveName = "autosave.icr",
     .DocumentLoadFilter = IfliDocumentLoadFilter,
     .DocumentSaveFilter = IfliDocumentSaveFilter,
     .ReadsContainers = false,
     .AlternatesScreens = false,
     .OnDisks = true},
};
static_assert(std::size(Traits) == AllEditModes.size());

#undef DiskLoadEntry
#undef DiskSaveEntries

}  // namespace

const ModeTraits& TraitsOf(EditMode mode) {
    return Traits[ModeIndex(mode)];
}

}  // namespace qm
