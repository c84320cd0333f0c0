#include "core/formats/format_table.h"

#include <algorithm>

#include "core/formats/screen_kinds.h"

namespace qm {

namespace {

using enum WriteRoute;

// A Hobeta file's extension is "$" and the letter of its TR-DOS type: "$c" for CODE.
constexpr std::string_view HobetaGlobs[] = {"*.$c", "*.$b", "*.$d"};

// A row per extension. A Normal document and a single screen go into tapes and snapshots through
// the container writer; the other modes have only their own files. The load filters' "Specrum"
// is how the program has always spelled it.
constexpr FileKind Kinds[] = {
    {.Extension = ".scr",
     .Kind = FormatKind::ModeFile,
     .Mode = EditMode::Normal,
     .Description = "ZX Spectrum screen file",
     .Normal = OwnFile,
     .Screen = OwnFile,
     .LoadEntry = "ZX Specrum screen files",
     .LoadPatterns = "*.scr;*.SCR",
     .SaveOffered = true,
     .CommandDescription = "ZX Spectrum screen",
     .FormatOption = true,
     .MimeType = "image/x-zx-spectrum-screen"},
    {.Extension = ".gsc",
     .Kind = FormatKind::ModeFile,
     .Mode = EditMode::Giga,
     .Description = "ZX Spectrum GigaScreen file",
     .Giga = OwnFile,
     .LoadEntry = "ZX Specrum GigaScreen files",
     .LoadPatterns = "*.gsc;*.GSC",
     .SaveOffered = true,
     .CommandDescription = "GigaScreen",
     .FormatOption = true,
     .MimeType = "image/x-zx-spectrum-gigascreen"},
    {.Extension = ".lce",
     .Kind = FormatKind::ModeFile,
     .Mode = EditMode::Giga,
     .Description = "ZX Spectrum GigaScreen file",
     .Giga = OwnFile,
     .LoadEntry = "ZX Specrum GigaScreen files",
     .LoadPatterns = "*.lce;*.LCE",
     .CommandDescription = "GigaScreen",
     .FormatOption = true,
     .MimeType = "image/x-zx-spectrum-gigascreen"},
    {.Extension = ".icr",
     .Kind = FormatKind::ModeFile,
     .Mode = EditMode::Ifli,
     .Description = "ZX Spectrum IFLI screen file",
     .Ifli = OwnFile,
     .LoadEntry = "ZX Specrum IFLI screen files",
     .LoadPatterns = "*.icr;*.ICR",
     .SaveOffered = true,
     .CommandDescription = "IFLI",
     .FormatOption = true,
     .MimeType = "image/x-zx-spectrum-ifli"},
    // Known to the command line by its extension only.
    {.Extension = ".fcr",
     .Kind = FormatKind::ModeFile,
     .Mode = EditMode::Flash,
     .Description = "ZX Spectrum FlashColor screen file",
     .Flash = OwnFile,
     .LoadEntry = "ZX Specrum FlashColor screen files",
     .LoadPatterns = "*.fcr;*.FCR",
     .SaveOffered = true,
     .CommandDescription = "FlashColor",
     .MimeType = "image/x-zx-spectrum-flashcolor"},
    // Multicolour pictures: the screen kind table reads and writes them, and says which of its
    // sizes an .ifl is.
    {.Extension = ".mlt",
     .Kind = FormatKind::ModeFile,
     .Mode = EditMode::Multicolour8x1,
     .Description = "ZX Spectrum multicolour 8×1 file",
     .LoadEntry = "ZX Spectrum multicolour 8×1 files",
     .LoadPatterns = "*.mlt;*.MLT",
     .SaveOffered = true,
     .CommandDescription = "multicolour 8×1",
     .MimeType = "image/x-zx-spectrum-multicolour"},
    {.Extension = ".mc",
     .Kind = FormatKind::ModeFile,
     .Mode = EditMode::Multicolour8x1,
     .Description = "ZX Spectrum multicolour 8×1 file",
     .LoadEntry = "ZX Spectrum multicolour 8×1 files",
     .LoadPatterns = "*.mc;*.MC",
     .CommandDescription = "multicolour 8×1",
     .MimeType = "image/x-zx-spectrum-multicolour"},
    {.Extension = ".ifl",
     .Kind = FormatKind::ModeFile,
     .Mode = EditMode::Multicolour8x2,
     .Description = "ZX Spectrum multicolour file",
     .LoadEntry = "ZX Spectrum multicolour 8×2 and 8×4 files",
     .LoadPatterns = "*.ifl;*.IFL",
     .SaveOffered = true,
     .CommandDescription = "multicolour 8×2 or 8×4",
     .MimeType = "image/x-zx-spectrum-multicolour"},
    // MultiGigaScreen pictures, and GigaScreen's .img, whose bitmaps come before both sets of
    // attributes.
    {.Extension = ".mg1",
     .Kind = FormatKind::ModeFile,
     .Mode = EditMode::MultiGiga8x1,
     .Description = "ZX Spectrum MultiGigaScreen 8×1 file",
     .LoadEntry = "ZX Spectrum MultiGigaScreen 8×1 files",
     .LoadPatterns = "*.mg1;*.MG1",
     .SaveOffered = true,
     .CommandDescription = "MultiGigaScreen 8×1",
     .MimeType = "image/x-zx-spectrum-multigigascreen",
     .KindOrder = ScreenKind::MultiGiga1},
    {.Extension = ".mg2",
     .Kind = FormatKind::ModeFile,
     .Mode = EditMode::MultiGiga8x2,
     .Description = "ZX Spectrum MultiGigaScreen 8×2 file",
     .LoadEntry = "ZX Spectrum MultiGigaScreen 8×2 files",
     .LoadPatterns = "*.mg2;*.MG2",
     .SaveOffered = true,
     .CommandDescription = "MultiGigaScreen 8×2",
     .MimeType = "image/x-zx-spectrum-multigigascreen",
     .KindOrder = ScreenKind::MultiGiga2},
    {.Extension = ".mg4",
     .Kind = FormatKind::ModeFile,
     .Mode = EditMode::MultiGiga8x4,
     .Description = "ZX Spectrum MultiGigaScreen 8×4 file",
     .LoadEntry = "ZX Spectrum MultiGigaScreen 8×4 files",
     .LoadPatterns = "*.mg4;*.MG4",
     .SaveOffered = true,
     .CommandDescription = "MultiGigaScreen 8×4",
     .MimeType = "image/x-zx-spectrum-multigigascreen",
     .KindOrder = ScreenKind::MultiGiga4},
    {.Extension = ".mg8",
     .Kind = FormatKind::ModeFile,
     .Mode = EditMode::MultiGiga8x8,
     .Description = "ZX Spectrum MultiGigaScreen 8×8 file",
     .LoadEntry = "ZX Spectrum MultiGigaScreen 8×8 files",
     .LoadPatterns = "*.mg8;*.MG8",
     .SaveOffered = true,
     .CommandDescription = "MultiGigaScreen 8×8",
     .MimeType = "image/x-zx-spectrum-multigigascreen",
     .KindOrder = ScreenKind::MultiGiga8},
    {.Extension = ".img",
     .Kind = FormatKind::ModeFile,
     .Mode = EditMode::Giga,
     .Description = "ZX Spectrum GigaScreen file",
     .Giga = OwnFile,
     .LoadEntry = "ZX Specrum GigaScreen files",
     .LoadPatterns = "*.img;*.IMG",
     .SaveOffered = true,
     .CommandDescription = "GigaScreen",
     .MimeType = "image/x-zx-spectrum-gigascreen",
     .ClaimedOnDesktop = false,
     .KindOrder = ScreenKind::Giga},
    // Border pictures and attributes-only pictures: read and written by the screen kind table.
    {.Extension = ".bsc",
     .Kind = FormatKind::ModeFile,
     .Mode = EditMode::BorderScreen,
     .Description = "ZX Spectrum border screen file",
     .LoadEntry = "ZX Spectrum border screen files",
     .LoadPatterns = "*.bsc;*.BSC",
     .SaveOffered = true,
     .CommandDescription = "border screen",
     .MimeType = "image/x-zx-spectrum-border-screen"},
    {.Extension = ".bmc4",
     .Kind = FormatKind::ModeFile,
     .Mode = EditMode::BorderMulticolour4,
     .Description = "ZX Spectrum border multicolour file",
     .LoadEntry = "ZX Spectrum border multicolour files",
     .LoadPatterns = "*.bmc4;*.BMC4",
     .SaveOffered = true,
     .CommandDescription = "border multicolour 8×4",
     .MimeType = "image/x-zx-spectrum-border-multicolour"},
    {.Extension = ".atr",
     .Kind = FormatKind::ModeFile,
     .Mode = EditMode::AttributesOnly,
     .Description = "ZX Spectrum attributes file",
     .LoadEntry = "ZX Spectrum attributes files",
     .LoadPatterns = "*.atr;*.ATR",
     .SaveOffered = true,
     .CommandDescription = "attributes only",
     .MimeType = "image/x-zx-spectrum-attributes"},
    {.Extension = ".53c",
     .Kind = FormatKind::ModeFile,
     .Mode = EditMode::AttributesOnly,
     .Description = "ZX Spectrum attributes file",
     .LoadEntry = "ZX Spectrum attributes files",
     .LoadPatterns = "*.53c;*.53C",
     .SaveOffered = true,
     .CommandDescription = "attributes only",
     .MimeType = "image/x-zx-spectrum-attributes"},
    {.Extension = ".tap",
     .Kind = FormatKind::Container,
     .Container = ScreenContainer::Tap,
     .Description = "ZX Spectrum tape",
     .Normal = Container,
     .Screen = Container,
     .LoadEntry = "ZX Spectrum tapes",
     .LoadPatterns = "*.tap;*.TAP",
     .SaveOffered = true,
     .CommandDescription = "ZX Spectrum tape",
     .MimeType = "application/x-zx-spectrum-tap"},
    {.Extension = ".tzx",
     .Kind = FormatKind::Container,
     .Container = ScreenContainer::Tzx,
     .Description = "ZX Spectrum tape",
     .Normal = Container,
     .Screen = Container,
     .LoadEntry = "ZX Spectrum tapes",
     .LoadPatterns = "*.tzx;*.TZX",
     .CommandDescription = "ZX Spectrum tape",
     .MimeType = "application/x-zx-spectrum-tzx"},
    {.Extension = ".sna",
     .Kind = FormatKind::Container,
     .Container = ScreenContainer::Sna,
     .Description = "ZX Spectrum snapshot",
     .Normal = Container,
     .Screen = Container,
     .LoadEntry = "ZX Spectrum snapshots",
     .LoadPatterns = "*.sna;*.SNA",
     .CommandDescription = "ZX Spectrum snapshot",
     .MimeType = "application/x-zx-spectrum-sna"},
    {.Extension = ".z80",
     .Kind = FormatKind::Container,
     .Container = ScreenContainer::Z80,
     .Description = "ZX Spectrum snapshot",
     .Normal = Container,
     .Screen = Container,
     .LoadEntry = "ZX Spectrum snapshots",
     .LoadPatterns = "*.z80;*.Z80",
     .CommandDescription = "ZX Spectrum snapshot",
     .MimeType = "application/x-zx-spectrum-z80"},
    // Read by Load screen and the command line; Save and the command line's writers refuse them
    // as kinds they do not know.
    {.Extension = ".pzx",
     .Kind = FormatKind::Container,
     .Container = ScreenContainer::Pzx,
     .LoadEntry = "ZX Spectrum tapes",
     .LoadPatterns = "*.pzx;*.PZX",
     .CommandDescription = "ZX Spectrum tape",
     .MimeType = "application/x-zx-spectrum-pzx"},
    {.Extension = ".szx",
     .Kind = FormatKind::Container,
     .Container = ScreenContainer::Szx,
     .LoadEntry = "ZX Spectrum snapshots",
     .LoadPatterns = "*.szx;*.SZX",
     .CommandDescription = "ZX Spectrum snapshot",
     .MimeType = "application/x-zx-spectrum-szx"},
    {.Extension = ".sp",
     .Kind = FormatKind::Container,
     .Container = ScreenContainer::Sp,
     .LoadEntry = "ZX Spectrum snapshots",
     .LoadPatterns = "*.sp;*.SP",
     .CommandDescription = "ZX Spectrum snapshot",
     .MimeType = "application/x-zx-spectrum-sp"},
    {.Extension = ".snp",
     .Kind = FormatKind::Container,
     .Container = ScreenContainer::Snp,
     .LoadEntry = "ZX Spectrum snapshots",
     .LoadPatterns = "*.snp;*.SNP",
     .CommandDescription = "ZX Spectrum snapshot",
     .MimeType = "application/x-zx-spectrum-snp"},
    {.Extension = ".zxs",
     .Kind = FormatKind::Container,
     .Container = ScreenContainer::Zxs,
     .LoadEntry = "ZX Spectrum snapshots",
     .LoadPatterns = "*.zxs;*.ZXS",
     .CommandDescription = "ZX Spectrum snapshot",
     .MimeType = "application/x-zx-spectrum-zxs"},
    {.Extension = ".rzx",
     .Kind = FormatKind::Container,
     .Container = ScreenContainer::Rzx,
     .LoadEntry = "ZX Spectrum input recordings",
     .LoadPatterns = "*.rzx;*.RZX",
     .CommandDescription = "ZX Spectrum input recording",
     .MimeType = "application/x-zx-spectrum-rzx"},
    // A document is offered back under its disk's own name: Save replaces the file it came from.
    // GigaScreen and IFLI pictures travel on disks too, a file of their own length.
    {.Extension = ".trd",
     .Kind = FormatKind::Disk,
     .Disk = DiskFormat::Trd,
     .Description = "TR-DOS disk image",
     .Normal = Disk,
     .Giga = Disk,
     .Ifli = Disk,
     .LoadEntry = "TR-DOS disks",
     .LoadPatterns = "*.trd;*.TRD",
     .SaveOffered = true,
     .CommandDescription = "TR-DOS disk image",
     .MimeType = "application/x-zx-spectrum-trd"},
    {.Extension = ".scl",
     .Kind = FormatKind::Disk,
     .Disk = DiskFormat::Scl,
     .Description = "SCL file",
     .Normal = Disk,
     .Giga = Disk,
     .Ifli = Disk,
     .LoadEntry = "TR-DOS disks",
     .LoadPatterns = "*.scl;*.SCL",
     .SaveOffered = true,
     .CommandDescription = "SCL file",
     .MimeType = "application/x-zx-spectrum-scl"},
    // Read with any letter after the "$"; written as CODE.
    {.Extension = ".$c",
     .Kind = FormatKind::Disk,
     .Disk = DiskFormat::Hobeta,
     .Description = "Hobeta file",
     .Normal = Disk,
     .Giga = Disk,
     .Ifli = Disk,
     .LoadEntry = "TR-DOS disks",
     .LoadPatterns = "*.$?",
     .SaveOffered = true,
     .CommandName = "hobeta",
     .CommandDescription = "Hobeta file",
     .MimeType = "application/x-zx-spectrum-hobeta",
     .MimeGlobs = HobetaGlobs},
    {.Extension = ".bmp",
     .Kind = FormatKind::Picture,
     .Description = "BMP picture",
     .Picture = Bmp,
     .ImportReads = true},
    {.Extension = ".png",
     .Kind = FormatKind::Picture,
     .Description = "PNG picture",
     .Picture = Png,
     .ImportReads = true},
    {.Extension = ".gif",
     .Kind = FormatKind::Picture,
     .Description = "GIF picture",
     .Picture = Gif,
     .ImportReads = true},
    {.Extension = ".jpg",
     .Kind = FormatKind::Picture,
     .Description = "JPEG picture",
     .ImportReads = true},
    {.Extension = ".jpeg",
     .Kind = FormatKind::Picture,
     .Description = "JPEG picture",
     .ImportReads = true},
};

// Every tape, snapshot and disk format has its row.
constexpr bool EveryFormatHasARow() {
    for (int c = 0; c <= static_cast<int>(ScreenContainer::Rzx); ++c)
        if (std::none_of(std::begin(Kinds), std::end(Kinds), [&](const FileKind& k) {
                return k.Container == static_cast<ScreenContainer>(c);
            }))
            return false;
    for (int d = 0; d <= static_cast<int>(DiskFormat::Hobeta); ++d)
        if (std::none_of(std::begin(Kinds), std::end(Kinds),
                         [&](const FileKind& k) { return k.Disk == static_cast<DiskFormat>(d); }))
            return false;
    return true;
}
static_assert(EveryFormatHasARow());

template <typename Found>
const FileKind& RowWhere(Found found) {
    return *std::find_if(std::begin(Kinds), std::end(Kinds), found);
}

}  // namespace

WriteRoute FileKind::RouteOf(OutputContent content) const {
    switch (content) {
        case OutputContent::Multicolour8x1Document:
        case OutputContent::Multicolour8x2Document:
        case OutputContent::Multicolour8x4Document:
        case OutputContent::UlaPlusDocument:
        case OutputContent::MultiGiga8x1Document:
        case OutputContent::MultiGiga8x2Document:
        case OutputContent::MultiGiga8x4Document:
        case OutputContent::MultiGiga8x8Document:
        case OutputContent::BorderScreenDocument:
        case OutputContent::BorderMulticolour4Document:
        case OutputContent::AttributesOnlyDocument:
            return Kind == FormatKind::ModeFile && WritesKindOf(ModeOf(content)) ? OwnFile : Refused;
        case OutputContent::NormalDocument:
            return Normal;
        case OutputContent::GigaDocument:
            return Giga;
        case OutputContent::FlashDocument:
            return Flash;
        case OutputContent::IfliDocument:
            return Ifli;
        case OutputContent::Screen:
            return Screen;
        case OutputContent::Picture:
            break;
    }
    return Picture;
}

// A picture the screen kind table writes goes into any file of its kind (a 12288-byte .scr too).
bool FileKind::WritesKindOf(EditMode mode) const {
    const std::optional<ScreenKind> kind = TraitsOf(mode).Kind;
    return Mode == mode || (kind && RowOf(*kind).HasExtension(Extension));
}

bool FileKind::ReadInto(EditMode mode) const {
    const std::optional<ScreenKind> kind = TraitsOf(mode).Kind;
    switch (Kind) {
        case FormatKind::ModeFile:
            // A mode the screen kind table reads takes every file of its kind: an 8×4 picture is
            // an .ifl of its own size, a ULAplus one a .scr (Load screen opens a plain one in
            // Normal mode).
            return Mode == mode || (kind && RowOf(*kind).HasExtension(Extension));
        case FormatKind::Container:
            return TraitsOf(mode).ReadsContainers;
        case FormatKind::Disk:
            return RouteOf(DocumentOf(mode)) != Refused;
        case FormatKind::Picture:
            break;
    }
    return false;
}

std::string_view FileKind::NameOnCommandLine() const {
    return CommandName ? std::string_view(CommandName) : Extension.substr(1);
}

std::span<const FileKind> FileKinds() {
    return Kinds;
}

const FileKind& FileKindOf(ScreenContainer container) {
    return RowWhere([&](const FileKind& k) { return k.Container == container; });
}

const FileKind& FileKindOf(DiskFormat disk) {
    return RowWhere([&](const FileKind& k) { return k.Disk == disk; });
}

}  // namespace qm
