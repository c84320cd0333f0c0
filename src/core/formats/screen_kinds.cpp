#include "core/formats/screen_kinds.h"

#include <algorithm>
#include <cctype>

namespace qm {

namespace {

using enum FilePart;

constexpr std::size_t MultiGigaSize(int cellHeight) {
    return MultiGigaHeaderBytes + 2 * BitmapBytes + 2 * std::size_t(AttributeCount(cellHeight));
}

// Rows in the order of ScreenKind. A 12288-byte .scr is multicolour, a 6976-byte one ULAplus;
// an .ifl of 9216 bytes is 8x2, of 7680 bytes 8x4.
constexpr ScreenKindRow Rows[] = {
    {.Kind = ScreenKind::Standard,
     .Name = "Standard screen",
     .Extensions = {".scr"},
     .FileSize = 6912,
     .CellHeight = 8,
     .ScreenCount = 1,
     .Parts = {Bitmap0, Attributes0},
     .PartCount = 2},
    {.Kind = ScreenKind::Multicolour8x1,
     .Name = "Multicolour 8×1",
     .Extensions = {".mlt", ".mc", ".scr"},
     .FileSize = 12288,
     .CellHeight = 1,
     .ScreenCount = 1,
     .Parts = {Bitmap0, Attributes0},
     .PartCount = 2,
     .GuessedLayout = true},
    {.Kind = ScreenKind::Multicolour8x2,
     .Name = "Multicolour 8×2",
     .Extensions = {".ifl"},
     .FileSize = 9216,
     .CellHeight = 2,
     .ScreenCount = 1,
     .Parts = {Bitmap0, Attributes0},
     .PartCount = 2},
    {.Kind = ScreenKind::Multicolour8x4,
     .Name = "Multicolour 8×4",
     .Extensions = {".ifl"},
     .FileSize = 7680,
     .CellHeight = 4,
     .ScreenCount = 1,
     .Parts = {Bitmap0, Attributes0},
     .PartCount = 2},
    {.Kind = ScreenKind::UlaPlus,
     .Name = "ULAplus",
     .Extensions = {".scr"},
     .FileSize = 6976,
     .CellHeight = 8,
     .ScreenCount = 1,
     .Parts = {Bitmap0, Attributes0, Palette},
     .PartCount = 3,
     .HasPalette = true},
    // Both bitmaps, then both sets of attributes: the order of a MultiGigaScreen file's body.
    {.Kind = ScreenKind::Giga,
     .Name = "GigaScreen",
     .Extensions = {".img"},
     .FileSize = 13824,
     .CellHeight = 8,
     .ScreenCount = 2,
     .Parts = {Bitmap0, Bitmap1, Attributes0, Attributes1},
     .PartCount = 4},
    {.Kind = ScreenKind::MultiGiga1,
     .Name = "MultiGigaScreen 8×1",
     .Extensions = {".mg1"},
     .FileSize = MultiGigaSize(1),
     .CellHeight = 1,
     .ScreenCount = 2,
     .Parts = {Header, Bitmap0, Bitmap1, Attributes0, Attributes1},
     .PartCount = 5,
     .HasHeader = true},
    {.Kind = ScreenKind::MultiGiga2,
     .Name = "MultiGigaScreen 8×2",
     .Extensions = {".mg2"},
     .FileSize = MultiGigaSize(2),
     .CellHeight = 2,
     .ScreenCount = 2,
     .Parts = {Header, Bitmap0, Bitmap1, Attributes0, Attributes1},
     .PartCount = 5,
     .HasHeader = true},
    {.Kind = ScreenKind::MultiGiga4,
     .Name = "MultiGigaScreen 8×4",
     .Extensions = {".mg4"},
     .FileSize = MultiGigaSize(4),
     .CellHeight = 4,
     .ScreenCount = 2,
     .Parts = {Header, Bitmap0, Bitmap1, Attributes0, Attributes1},
     .PartCount = 5,
     .HasHeader = true},
    {.Kind = ScreenKind::MultiGiga8,
     .Name = "MultiGigaScreen 8×8",
     .Extensions = {".mg8"},
     .FileSize = MultiGigaSize(8),
     .CellHeight = 8,
     .ScreenCount = 2,
     .Parts = {Header, Bitmap0, Bitmap1, Attributes0, Attributes1},
     .PartCount = 5,
     .HasHeader = true},
    {.Kind = ScreenKind::Border,
     .Name = "Border screen",
     .Extensions = {".bsc"},
     .FileSize = 11136,
     .CellHeight = 8,
     .ScreenCount = 1,
     .Parts = {Bitmap0, Attributes0, Border},
     .PartCount = 3,
     .HasBorder = true},
    {.Kind = ScreenKind::BorderMulticolour4,
     .Name = "Border multicolour 8×4",
     .Extensions = {".bmc4"},
     .FileSize = 11904,
     .CellHeight = 4,
     .ScreenCount = 1,
     .Parts = {Bitmap0, Attributes0, Border},
     .PartCount = 3,
     .Attributes = AttributeOrder::TwoBanks,
     .HasBorder = true},
    {.Kind = ScreenKind::AttributesOnly,
     .Name = "Attributes only",
     .Extensions = {".atr", ".53c"},
     .FileSize = 768,
     .CellHeight = 8,
     .ScreenCount = 1,
     .Parts = {Attributes0},
     .PartCount = 1,
     .FixedBitmap = true},
};

constexpr bool RowsFollowKinds() {
    for (std::size_t i = 0; i < std::size(Rows); ++i)
        if (static_cast<std::size_t>(Rows[i].Kind) != i) return false;
    return std::size(Rows) == static_cast<std::size_t>(ScreenKind::AttributesOnly) + 1;
}
static_assert(RowsFollowKinds(), "one row per ScreenKind, in the enum's order");

constexpr bool PartsMakeTheFile() {
    for (const ScreenKindRow& row : Rows) {
        std::size_t sum = 0;
        for (int i = 0; i < row.PartCount; ++i) sum += PartSize(row, row.Parts[i]);
        if (sum != row.FileSize) return false;
    }
    return true;
}
static_assert(PartsMakeTheFile(), "each row's parts add up to its file size");

std::string Lower(std::string_view extension) {
    std::string lower = extension.empty() || extension.front() == '.' ? "" : ".";
    for (const char c : extension)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

bool ScreenKindRow::HasExtension(std::string_view extension) const {
    return std::find(Extensions.begin(), Extensions.end(), extension) != Extensions.end();
}

std::span<const ScreenKindRow> ScreenKindRows() {
    return Rows;
}

const ScreenKindRow& RowOf(ScreenKind kind) {
    return Rows[static_cast<std::size_t>(kind)];
}

KindChoice KindForFile(std::string_view extension, std::uint64_t size) {
    const std::string ext = Lower(extension);
    std::vector<const ScreenKindRow*> named;
    for (const ScreenKindRow& row : Rows)
        if (!extension.empty() && row.HasExtension(ext)) named.push_back(&row);
    if (named.empty())
        return {std::nullopt, "No screen kind has the extension \"" + std::string(extension) + "\""};
    if (named.size() == 1) return {named.front()->Kind, {}};
    std::string sizes;
    for (const ScreenKindRow* row : named) {
        if (row->FileSize == size) return {row->Kind, {}};
        sizes += (sizes.empty() ? "" : row == named.back() ? " or " : ", ") +
                 std::to_string(row->FileSize);
    }
    return {std::nullopt, "A " + ext + " file of " + std::to_string(size) +
                              " bytes is none of the screen kinds (" + sizes + " bytes)"};
}

std::optional<ScreenKind> KindForOutput(std::string_view extension,
                                        std::optional<ScreenKind> keep) {
    const std::string ext = Lower(extension);
    if (keep && RowOf(*keep).HasExtension(ext)) return keep;
    for (const ScreenKindRow& row : Rows)
        if (row.HasExtension(ext)) return row.Kind;
    return std::nullopt;
}

std::string_view LayoutName(MulticolourLayout layout) {
    constexpr std::string_view names[] = {"linear", "screen", "mixed"};
    return names[static_cast<int>(layout)];
}

std::optional<MulticolourLayout> LayoutNamed(std::string_view name) {
    for (const auto layout :
         {MulticolourLayout::Linear, MulticolourLayout::ScreenOrder, MulticolourLayout::MixedOrder})
        if (LayoutName(layout) == name) return layout;
    return std::nullopt;
}

}  // namespace qm
