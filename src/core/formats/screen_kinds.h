#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/render/palette.h"
#include "core/screen/spectrum_picture.h"

namespace qm {

// The pieces a screen kind's file is made of, in the order the file keeps them.
enum class FilePart {
    Header,       // the 256-byte MultiGigaScreen header
    Bitmap0,      // 6144 bytes
    Bitmap1,
    Attributes0,  // AttributeCount(CellHeight) bytes
    Attributes1,
    Palette,      // 64 ULAplus entries
    Border,       // 4224 bytes: the border's 8x1 blocks, two to a byte
};

// The order a kind's file keeps its attributes in.
enum class AttributeOrder {
    CellRows,   // cell row by cell row from the top, as the picture holds them
    TwoBanks,   // 8x4: the upper halves of the 8x8 cells as one 768-byte screen, then the lower
};

// What a screen kind's file is: its name, how it is known and the bytes it is made of. One row
// per ScreenKind; the readers and writers follow the row.
struct ScreenKindRow {
    ScreenKind Kind;
    const char* Name;  // as shown to users: "Multicolour 8×1"
    std::array<std::string_view, 3> Extensions;  // with their dot, lower case; unused ones empty
    std::size_t FileSize;
    int CellHeight;
    int ScreenCount;
    std::array<FilePart, 5> Parts;
    int PartCount;
    AttributeOrder Attributes = AttributeOrder::CellRows;
    bool HasBorder = false;
    bool HasPalette = false;
    bool HasHeader = false;
    bool FixedBitmap = false;  // the bitmap is the published pattern, not kept in the file
    bool GuessedLayout = false;  // the 12288-byte files: three layouts, nothing to tell them apart

    std::span<const FilePart> FileParts() const { return {Parts.data(), std::size_t(PartCount)}; }
    bool HasExtension(std::string_view extension) const;
};

std::span<const ScreenKindRow> ScreenKindRows();
const ScreenKindRow& RowOf(ScreenKind kind);

// The published sizes of the pieces.
constexpr std::size_t BitmapBytes = 6144;
constexpr std::size_t UlaPaletteBytes = 64;
constexpr std::size_t BorderBytes = 4224;
constexpr std::size_t MultiGigaHeaderBytes = 256;

constexpr std::size_t PartSize(const ScreenKindRow& row, FilePart part) {
    switch (part) {
        case FilePart::Header: return MultiGigaHeaderBytes;
        case FilePart::Bitmap0:
        case FilePart::Bitmap1: return BitmapBytes;
        case FilePart::Attributes0:
        case FilePart::Attributes1: return std::size_t(AttributeCount(row.CellHeight));
        case FilePart::Palette: return UlaPaletteBytes;
        case FilePart::Border: return BorderBytes;
    }
    return 0;
}
// A MultiGigaScreen file starts with these three bytes.
inline constexpr char MultiGigaSignature[] = "MGH";

// The kind of a file by its extension (any case, with or without the dot) and size, or the reason
// in words why there is none. The size only chooses between the kinds that share an extension
// (.scr, .ifl); a file of the wrong size for its only kind is left for its reader to refuse.
struct KindChoice {
    std::optional<ScreenKind> Kind;
    std::string Error;
};
KindChoice KindForFile(std::string_view extension, std::uint64_t size);

// The kind a file of this extension is written as: the kept kind when the extension is one of its
// own (a 12288-byte .scr stays one), else the first kind the extension names (.scr: a standard
// screen, .ifl: 8x2). nullopt when no kind has the extension.
std::optional<ScreenKind> KindForOutput(std::string_view extension,
                                        std::optional<ScreenKind> keep = std::nullopt);

// The layout a 12288-byte multicolour file is read by when none is given. See GuessLayout.
MulticolourLayout GuessLayout(std::span<const std::uint8_t> bytes);

// "linear", "screen", "mixed": the names on the command line and in what it prints.
std::string_view LayoutName(MulticolourLayout layout);
std::optional<MulticolourLayout> LayoutNamed(std::string_view name);

// A picture read from a file's bytes, or the reason in words why not.
struct ReadResult {
    std::optional<SpectrumPicture> Picture;
    std::string Error;
};
// Reads the bytes as a file of the kind. A 12288-byte file is read in the given layout, or the
// guessed one; the layout is recorded in the picture.
ReadResult ReadPicture(std::span<const std::uint8_t> bytes, ScreenKind kind,
                       std::optional<MulticolourLayout> layout = std::nullopt);

// The picture's file, byte for byte: a 12288-byte file in the layout it was read in.
std::vector<std::uint8_t> WritePicture(const SpectrumPicture& picture);

// An empty picture of the kind: white paper and black ink (the Spectrum's own after it starts),
// a white border, the standard colours in a ULAplus palette, a MultiGigaScreen header naming its
// cell height, the fixed pattern of an attributes-only picture.
SpectrumPicture BlankPicture(ScreenKind kind);

// The bitmap an attributes-only file is shown over: pixel rows alternately 0x55 and 0xAA, so each
// cell shows its ink and paper as a fine chequer.
std::array<std::uint8_t, BitmapBytes> AttributesOnlyPattern();

// The ULAplus palette that shows the palette's sixteen colours as near as GRB332 allows: each
// table of 16 (flash * 2 + bright) gives inks 0-7 and papers 0-7 the colours of its bright.
std::array<std::uint8_t, UlaPaletteBytes> StandardUlaPalette(const PaletteTable& palette);

}  // namespace qm
