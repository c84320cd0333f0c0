#include "core/formats/screen_kinds.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/render/picture_render.h"
#include "file_bytes.h"

namespace qm {
namespace {

// The published .scr address of pixel (x, y)'s byte, from the screen's description, apart from
// the program's own BitmapIndex.
int ScrOffset(int x, int y) {
    return x / 8 + 1792 * (y / 64) - 2016 * (y / 8) + 256 * y;
}

test::Bytes FileOf(ScreenKind kind, test::Bytes bytes) {
    if (RowOf(kind).HasHeader) std::memcpy(bytes.data(), "MGH", 3);
    return bytes;
}

TEST(ScreenKindsTest, RoundTripOfRandomFilesIsByteForByte) {
    for (const ScreenKindRow& row : ScreenKindRows()) {
        const test::Bytes bytes =
            FileOf(row.Kind, test::RandomBytes(row.FileSize, 100 + unsigned(row.Kind)));
        const ReadResult read = ReadPicture(bytes, row.Kind);
        ASSERT_TRUE(read.Picture) << row.Name << ": " << read.Error;
        EXPECT_EQ(read.Picture->Kind, row.Kind);
        EXPECT_EQ(read.Picture->Attributes[0].size(), std::size_t(AttributeCount(row.CellHeight)));
        EXPECT_EQ(WritePicture(*read.Picture), bytes) << row.Name;
    }
    // Whichever layout a 12288-byte file is read in, it is written back in it.
    const test::Bytes mlt = test::RandomBytes(12288, 7);
    for (const auto layout : {MulticolourLayout::Linear, MulticolourLayout::ScreenOrder,
                              MulticolourLayout::MixedOrder}) {
        const ReadResult read = ReadPicture(mlt, ScreenKind::Multicolour8x1, layout);
        ASSERT_TRUE(read.Picture);
        EXPECT_EQ(read.Picture->Layout, layout);
        EXPECT_EQ(WritePicture(*read.Picture), mlt) << LayoutName(layout);
    }
}

// One ink pixel at (11, 70) and its cell's attribute (red ink, cyan paper), put where the
// published layout of each kind keeps them; the pixel beside it shows the paper, and the pixel a
// cell height below, in a cell whose attribute is 0, is black.
TEST(ScreenKindsTest, KnownPixelsSitWhereThePublishedLayoutsPutThem) {
    constexpr int X = 11, Y = 70;
    const int column = X / 8;
    struct Case {
        const char* name;
        ScreenKind kind;
        std::optional<MulticolourLayout> layout;
        int bitmap;     // offset of the pixel's byte, -1: the kind's fixed pattern
        int attribute;  // offset of its attribute
        int screen = 0;
    };
    const Case cases[] = {
        {"scr", ScreenKind::Standard, {}, ScrOffset(X, Y), 6144 + (Y / 8) * 32 + column},
        {"mlt linear", ScreenKind::Multicolour8x1, MulticolourLayout::Linear, Y * 32 + column,
         6144 + Y * 32 + column},
        {"mlt screen", ScreenKind::Multicolour8x1, MulticolourLayout::ScreenOrder,
         ScrOffset(X, Y), 6144 + ScrOffset(X, Y)},
        {"mlt mixed", ScreenKind::Multicolour8x1, MulticolourLayout::MixedOrder, ScrOffset(X, Y),
         6144 + Y * 32 + column},
        {"ifl 8x2", ScreenKind::Multicolour8x2, {}, ScrOffset(X, Y), 6144 + (Y / 2) * 32 + column},
        {"ifl 8x4", ScreenKind::Multicolour8x4, {}, ScrOffset(X, Y), 6144 + (Y / 4) * 32 + column},
        {"img second screen", ScreenKind::Giga, {}, 6144 + ScrOffset(X, Y),
         12288 + 768 + (Y / 8) * 32 + column, 1},
        {"img first screen", ScreenKind::Giga, {}, ScrOffset(X, Y), 12288 + (Y / 8) * 32 + column},
        {"mg1 second screen", ScreenKind::MultiGiga1, {}, 256 + 6144 + ScrOffset(X, Y),
         256 + 12288 + 6144 + Y * 32 + column, 1},
        {"mg2", ScreenKind::MultiGiga2, {}, 256 + ScrOffset(X, Y), 256 + 12288 + (Y / 2) * 32 + column},
        {"mg4 second screen", ScreenKind::MultiGiga4, {}, 256 + 6144 + ScrOffset(X, Y),
         256 + 12288 + 1536 + (Y / 4) * 32 + column, 1},
        {"mg8", ScreenKind::MultiGiga8, {}, 256 + ScrOffset(X, Y), 256 + 12288 + (Y / 8) * 32 + column},
        {"bsc", ScreenKind::Border, {}, ScrOffset(X, Y), 6144 + (Y / 8) * 32 + column},
        // Line 6 of its 8x8 cell: the lower bank.
        {"bmc4", ScreenKind::BorderMulticolour4, {}, ScrOffset(X, Y),
         6144 + 768 + (Y / 8) * 32 + column},
        // Row 70 of the pattern is 0x55: pixel 11 (odd) is ink, 12 paper.
        {"53c", ScreenKind::AttributesOnly, {}, -1, (Y / 8) * 32 + column},
    };
    const PaletteTable palette = DefaultPalette();
    for (const Case& c : cases) {
        const ScreenKindRow& row = RowOf(c.kind);
        test::Bytes bytes = FileOf(c.kind, test::Bytes(row.FileSize, 0));
        if (c.bitmap >= 0) bytes[c.bitmap] |= 0x80 >> (X % 8);
        bytes[c.attribute] = 0x2A;  // paper 5, ink 2
        const ReadResult read = ReadPicture(bytes, c.kind, c.layout);
        ASSERT_TRUE(read.Picture) << c.name << ": " << read.Error;
        const std::vector<TColor> colours = ScreenColours(*read.Picture, palette, c.screen);
        EXPECT_EQ(colours[Y * 256 + X], palette.Entries[2]) << c.name;
        EXPECT_EQ(colours[Y * 256 + X + 1], palette.Entries[5]) << c.name;
        EXPECT_EQ(colours[(Y + row.CellHeight) * 256 + X + 1], palette.Entries[0]) << c.name;
        if (row.ScreenCount == 2) {
            EXPECT_EQ(ScreenColours(*read.Picture, palette, 1 - c.screen)[Y * 256 + X],
                      palette.Entries[0])
                << c.name;
        }
    }
}

// A ULAplus attribute's flash and bright bits choose one of four tables of 16 in the palette
// that follows the screen; ink 0-7, paper 8-15; each entry GRB332.
TEST(ScreenKindsTest, UlaPlusPaletteFollowsTheScreen) {
    test::Bytes bytes(6976, 0);
    bytes[ScrOffset(11, 70)] = 0x10;                 // pixel 11 is ink
    bytes[6144 + 8 * 32 + 1] = 0x80 | 0x40 | 3 << 3 | 6;  // flash, bright: table 3; paper 3, ink 6
    bytes[6912 + 48 + 6] = 0xE0;                      // green 7
    bytes[6912 + 48 + 8 + 3] = 0x1F;                  // red 7, blue 3
    const ReadResult read = ReadPicture(bytes, ScreenKind::UlaPlus);
    ASSERT_TRUE(read.Picture) << read.Error;
    const std::vector<TColor> seen = SeenColours(*read.Picture, DefaultPalette());
    EXPECT_EQ(seen[70 * 256 + 11], 0x00FF00u);
    EXPECT_EQ(seen[70 * 256 + 12], 0xFF00FFu);
}

TEST(ScreenKindsTest, KindForFileTellsSharedExtensionsBySize) {
    const struct {
        const char* extension;
        std::uint64_t size;
        ScreenKind kind;
    } known[] = {
        {".scr", 6912, ScreenKind::Standard},      {".SCR", 6976, ScreenKind::UlaPlus},
        {"scr", 12288, ScreenKind::Multicolour8x1}, {".mlt", 12288, ScreenKind::Multicolour8x1},
        {".MC", 12288, ScreenKind::Multicolour8x1}, {".ifl", 9216, ScreenKind::Multicolour8x2},
        {".ifl", 7680, ScreenKind::Multicolour8x4}, {".img", 13824, ScreenKind::Giga},
        {".mg4", 1, ScreenKind::MultiGiga4},        {".bsc", 11136, ScreenKind::Border},
        {".bmc4", 11904, ScreenKind::BorderMulticolour4},
        {".53c", 768, ScreenKind::AttributesOnly},  {".atr", 768, ScreenKind::AttributesOnly},
    };
    for (const auto& k : known) {
        const KindChoice choice = KindForFile(k.extension, k.size);
        ASSERT_TRUE(choice.Kind) << k.extension << ": " << choice.Error;
        EXPECT_EQ(*choice.Kind, k.kind) << k.extension << " " << k.size;
    }
    EXPECT_EQ(KindForFile(".scr", 7000).Error,
              "A .scr file of 7000 bytes is none of the screen kinds (6912, 12288 or 6976 bytes)");
    EXPECT_EQ(KindForFile(".ifl", 100).Error,
              "A .ifl file of 100 bytes is none of the screen kinds (9216 or 7680 bytes)");
    EXPECT_EQ(KindForFile(".png", 6912).Error, "No screen kind has the extension \".png\"");
    EXPECT_FALSE(KindForFile("", 6912).Kind);

    EXPECT_EQ(KindForOutput(".scr", ScreenKind::UlaPlus), ScreenKind::UlaPlus);
    EXPECT_EQ(KindForOutput(".scr", ScreenKind::Giga), ScreenKind::Standard);
    EXPECT_EQ(KindForOutput(".ifl", ScreenKind::Multicolour8x4), ScreenKind::Multicolour8x4);
    EXPECT_EQ(KindForOutput(".ifl", ScreenKind::Standard), ScreenKind::Multicolour8x2);
    EXPECT_EQ(KindForOutput(".gsc", ScreenKind::Standard), std::nullopt);
    EXPECT_EQ(KindForOutput(".SCR"), ScreenKind::Standard);
    EXPECT_EQ(KindForOutput("mg4"), ScreenKind::MultiGiga4);
}

TEST(ScreenKindsTest, BadFilesNameTheReason) {
    for (const ScreenKindRow& row : ScreenKindRows()) {
        const test::Bytes good = FileOf(row.Kind, test::Bytes(row.FileSize, 0));
        const test::Bytes shorter(good.begin(), good.end() - 1);
        test::Bytes longer = good;
        longer.resize(good.size() + 5);
        const std::string file =
            std::string(row.Name) + " file (" + std::to_string(row.FileSize) + " bytes)";
        EXPECT_EQ(ReadPicture(shorter, row.Kind).Error, "1 byte short of a " + file);
        EXPECT_EQ(ReadPicture(longer, row.Kind).Error, "5 bytes longer than a " + file);
        EXPECT_FALSE(ReadPicture({}, row.Kind).Picture) << row.Name;
        if (!row.HasHeader) continue;
        test::Bytes header = good;
        header[1] = 'X';
        EXPECT_EQ(ReadPicture(header, row.Kind).Error,
                  std::string("Not a ") + row.Name + " file: its header does not start with \"MGH\"");
    }
    EXPECT_EQ(ReadPicture(test::Bytes(9000), ScreenKind::Multicolour8x2).Error,
              "216 bytes short of a Multicolour 8×2 file (9216 bytes)");
}

// A picture whose shapes and colours change every few pixel rows, as drawings do, written in a
// layout: the guess reads it back in that layout.
TEST(ScreenKindsTest, GuessFindsTheLayoutThePictureWasWrittenIn) {
    SpectrumPicture picture = BlankPicture(ScreenKind::Multicolour8x1);
    for (int y = 0; y < 192; ++y) {
        for (int c = 0; c < 32; ++c) {
            picture.Bitmaps[0][ScrOffset(c * 8, y)] = std::uint8_t((y / 12) * 37 + c * 11);
            picture.Attributes[0][y * 32 + c] = std::uint8_t((y / 20) * 9 + c);
        }
    }
    for (const auto layout : {MulticolourLayout::Linear, MulticolourLayout::ScreenOrder,
                              MulticolourLayout::MixedOrder}) {
        picture.Layout = layout;
        const std::vector<std::uint8_t> bytes = WritePicture(picture);
        EXPECT_EQ(GuessLayout(bytes), layout) << LayoutName(layout);
        const ReadResult read = ReadPicture(bytes, ScreenKind::Multicolour8x1);
        ASSERT_TRUE(read.Picture);
        EXPECT_EQ(*read.Picture, picture) << LayoutName(layout);
    }
    // Nothing to tell them apart: Linear.
    EXPECT_EQ(GuessLayout(test::Bytes(12288, 0)), MulticolourLayout::Linear);
    EXPECT_EQ(GuessLayout(test::Bytes(12288, 0x47)), MulticolourLayout::Linear);
    // A layout given is taken, whatever the guess.
    picture.Layout = MulticolourLayout::Linear;
    const ReadResult given =
        ReadPicture(WritePicture(picture), ScreenKind::Multicolour8x1, MulticolourLayout::MixedOrder);
    ASSERT_TRUE(given.Picture);
    EXPECT_EQ(given.Picture->Layout, MulticolourLayout::MixedOrder);
    EXPECT_NE(*given.Picture, picture);
}

TEST(ScreenKindsTest, BlankPicturesAreValidPicturesOfTheirKind) {
    const PaletteTable palette = DefaultPalette();
    for (const ScreenKindRow& row : ScreenKindRows()) {
        const SpectrumPicture blank = BlankPicture(row.Kind);
        const std::vector<std::uint8_t> bytes = WritePicture(blank);
        ASSERT_EQ(bytes.size(), row.FileSize) << row.Name;
        const ReadResult read = ReadPicture(bytes, row.Kind);
        ASSERT_TRUE(read.Picture) << row.Name << ": " << read.Error;
        EXPECT_EQ(*read.Picture, blank) << row.Name;
        EXPECT_EQ(blank.ScreenCount, row.ScreenCount);
        EXPECT_EQ(blank.Border.size(), row.HasBorder ? 4224u : 0u) << row.Name;
        // White paper everywhere but where the attributes-only pattern shows black ink.
        // (ULAplus: the GRB332 colour nearest the palette's white.)
        const std::vector<TColor> seen = SeenColours(blank, palette);
        const TColor paper = row.FixedBitmap ? palette.Entries[0] : palette.Entries[7];
        for (const auto channel : {Red, Green, Blue})
            EXPECT_NEAR(channel(seen[1]), channel(paper), row.HasPalette ? 32 : 0) << row.Name;
        if (row.HasPalette) {
            for (int i = 0; i < 64; i += 16) EXPECT_EQ(blank.UlaPalette[i], 0) << i;  // black ink
        }
    }
}

}  // namespace
}  // namespace qm
