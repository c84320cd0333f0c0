/*
 * Checks how a block is cut from screens or from a converted picture, and how flips and quarter
 * turns rearrange it. A block holds pixels for one or two screens, the attributes of the whole
 * cells inside it and, from IFLI, its mask rows; these parts follow different rules when a block
 * is cut unevenly or turned. The expected values are worked out from the source planes by index,
 * while the last test compares whole blocks through the two mismatch counters.
 */
#include "core/edit/tools/block.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "core/screen/screen_address.h"
#include "tool_scene.h"

namespace qm {
namespace {

using testing::RandomScene;
using testing::Scene;

std::unique_ptr<Block> NewBlock() {
    return std::make_unique<Block>();
}

// The rectangle may reach beyond the screen, as CopyBlock clips it; the block can then be smaller
// than asked, or empty.
std::unique_ptr<Block> CopyOfScene(Scene& s, ScreenRect r) {
    auto b = NewBlock();
    CopyBlock(s.Screens(), r, *b);
    return b;
}

// Counts differing pixels over the size and screens of the first block. The caller must have
// checked that the second is as large, since the sizes are not compared here.
int PixelMismatches(const Block& a, const Block& b) {
    int n = 0;
    for (int s = 0; s < a.Screens; ++s)
        for (int y = 0; y < a.Height; ++y)
            for (int x = 0; x < a.Width; ++x) n += a.Pixel(s, x, y) != b.Pixel(s, x, y);
    return n;
}

// Gives -1 when the cell counts differ, so a check for 0 fails then too and no cell is read from a
// grid of another shape.
int CellMismatches(const Block& a, const Block& b) {
    if (a.CellsWide != b.CellsWide || a.CellsHigh != b.CellsHigh) return -1;
    int n = 0;
    for (int s = 0; s < a.Screens; ++s)
        for (int j = 0; j < a.CellsHigh; ++j)
            for (int i = 0; i < a.CellsWide; ++i) n += a.Attribute(s, i, j) != b.Attribute(s, i, j);
    return n;
}

TEST(BlockTest, CopyKeepsPixelsWholeCellsAndMaskRows) {
    std::mt19937 rng(41);
    for (EditMode mode : testing::SceneModes) {
        SCOPED_TRACE(::testing::Message() << "mode " << mode);
        auto s = RandomScene(mode, rng);
        // Loose on all four sides: 38 - 5 gives 33 columns and 28 - 3 gives 25 rows. The first
        // whole cell starts at screen pixel (8, 8), which is block pixel (8 - 5, 8 - 3).
        const ScreenRect r{5, 3, 38, 28};
        auto b = CopyOfScene(*s, r);
        EXPECT_EQ(b->Width, 33);
        EXPECT_EQ(b->Height, 25);
        EXPECT_EQ(b->Screens, s->TwoScreens() ? 2 : 1);
        const ScreenPlanes* planes[2] = {&s->Planes1, &s->Planes2};
        for (int k = 0; k < b->Screens; ++k)
            for (int y = 0; y < b->Height; ++y)
                for (int x = 0; x < b->Width; ++x)
                    ASSERT_EQ(b->Pixel(k, x, y), planes[k]->PixelPlane[(y + 3) * 256 + x + 5]);
        // Whole cells: columns 1..3 and rows 1..2, the first at block pixel (3, 5).
        EXPECT_EQ(b->CellX, 3);
        EXPECT_EQ(b->CellY, 5);
        EXPECT_EQ(b->CellsWide, 3);
        EXPECT_EQ(b->CellsHigh, 2);
        for (int k = 0; k < b->Screens; ++k)
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 3; ++i)
                    EXPECT_EQ(b->Attribute(k, i, j), planes[k]->AttrPlane[(1 + j) * 32 + 1 + i]);
        EXPECT_FALSE(b->CellAligned());
        EXPECT_EQ(b->HasMask, mode == EditMode::Ifli);
        // Mask rows are numbered from the top of the block, so row 0 holds the mask of screen row
        // 3.
        for (int y = 0; y < b->Height && b->HasMask; ++y) EXPECT_EQ(b->MaskRows[y], s->Mask[y + 3]);

        // 32 x 16 pixels with every edge on the grid: 4 x 2 cells and nothing loose.
        auto aligned = CopyOfScene(*s, {8, 16, 40, 32});
        EXPECT_TRUE(aligned->CellAligned());
        EXPECT_EQ(aligned->CellsWide * aligned->CellsHigh, 8);
    }
}

TEST(BlockTest, CopyIsClippedToTheScreen) {
    std::mt19937 rng(42);
    auto s = RandomScene(EditMode::Giga, rng);
    auto b = CopyOfScene(*s, {240, 180, 300, 230});
    EXPECT_EQ(b->Width, 16);
    EXPECT_EQ(b->Height, 12);
    // The last block pixel is the screen's bottom right corner: 240 + 15 and 180 + 11.
    EXPECT_EQ(b->Pixel(1, 15, 11), s->Planes2.PixelPlane[191 * 256 + 255]);
    EXPECT_EQ(b->CellsWide * b->CellsHigh, 2);  // (30, 23) and (31, 23)

    // The rectangle ends left of the screen, so nothing remains. An empty block does not count as
    // aligned.
    b = CopyOfScene(*s, {-20, -20, -1, 50});
    EXPECT_EQ(b->Width, 0);
    EXPECT_EQ(b->CellsWide, 0);
    EXPECT_FALSE(b->CellAligned());
}

// A converted picture becomes a block of the whole cells covering where the conversion laid it,
// with the conversion's pixels and attributes; an ink-on-paper one has white as ink and the
// colours it is given.
TEST(BlockTest, AConvertedPictureBecomesABlockOfTheCellsItCovers) {
    std::mt19937 rng(44);
    auto first = std::make_unique<ScreenImage>(), second = std::make_unique<ScreenImage>();
    for (ScreenImage* screen : {first.get(), second.get()}) {
        for (auto& v : screen->Bitmap) v = static_cast<std::uint8_t>(rng());
        for (auto& v : screen->Attributes) v = static_cast<std::uint8_t>(rng());
    }
    auto b = NewBlock();
    // The area grows outwards to whole cells: columns 13 to 59 become 8 to 63, and rows 5 to 16
    // become 0 to 23. That makes 7 x 3 cells.
    BlockFromScreens(*first, second.get(), {13, 5, 60, 17}, *b);
    EXPECT_EQ(b->Width, 56);
    EXPECT_EQ(b->Height, 24);
    EXPECT_EQ(b->Screens, 2);
    EXPECT_TRUE(b->CellAligned());
    EXPECT_FALSE(b->HasMask);
    for (int s = 0; s < 2; ++s) {
        const ScreenImage& from = s ? *second : *first;
        // The leftmost pixel of a byte is its highest bit, so x = 0 shifts by 7. The block starts
        // 8 pixels in, a whole byte, so x % 8 also gives the bit position in the source.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 56; ++x)
                ASSERT_EQ(b->Pixel(s, x, y), from.Bitmap[BitmapIndex(8 + x, y)] >> (7 - x % 8) & 1)
                    << s << " " << x << "," << y;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 7; ++i)
                EXPECT_EQ(b->Attribute(s, i, j), from.Attributes[AttrIndex(1 + i, j)]);
    }
    // With no second screen the block has one. Growing to cells and clipping leave columns 248 to
    // 255 and rows 184 to 191, which is cell (31, 23).
    BlockFromScreens(*first, nullptr, {250, 190, 300, 400}, *b);  // clipped to the last cell
    EXPECT_EQ(b->Width, 8);
    EXPECT_EQ(b->Height, 8);
    EXPECT_EQ(b->Screens, 1);
    EXPECT_EQ(b->Attribute(0, 0, 0), first->Attributes[AttrIndex(31, 23)]);

    auto picture = std::make_unique<BwPicture>();
    picture->fill(0);
    (*picture)[PixelIndex(9, 3)] = 1;
    (*picture)[PixelIndex(20, 3)] = 1;  // beyond the area's cell
    // One cell is taken, so picture pixel (9, 3) becomes block pixel (1, 3). Both screens get the
    // same pixels, and each has its own attribute.
    BlockFromBw(*picture, {8, 0, 16, 8}, 2, {0x47, 0x0A}, *b);
    EXPECT_TRUE(b->CellAligned());
    for (int s = 0; s < 2; ++s) {
        // The count must be exactly 1: it shows that the pixel at (20, 3) was left out, which
        // looking at (1, 3) alone would not.
        int ink = 0;
        for (int y = 0; y < b->Height; ++y)
            for (int x = 0; x < b->Width; ++x) ink += b->Pixel(s, x, y);
        EXPECT_EQ(ink, 1);
        EXPECT_EQ(b->Pixel(s, 1, 3), 1);
    }
    EXPECT_EQ(b->Attribute(0, 0, 0), 0x47);
    EXPECT_EQ(b->Attribute(1, 0, 0), 0x0A);
}

// Each turn moves every pixel where it should go; the attributes go with whole cells of an
// aligned block and are dropped from any other.
TEST(BlockTest, FlipsAndQuarterTurnsMovePixelsAndAlignedCells) {
    std::mt19937 rng(43);
    for (EditMode mode : testing::SceneModes) {
        auto s = RandomScene(mode, rng);
        // The first rectangle is 5 x 3 whole cells; the second, 47 x 16 pixels, has loose edges
        // and must lose its attributes when turned.
        for (ScreenRect r : {ScreenRect{16, 8, 56, 32}, ScreenRect{3, 5, 50, 21}}) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " width " << r.Width());
            const auto original = CopyOfScene(*s, r);
            const bool aligned = original->CellAligned();
            const int w = original->Width, h = original->Height;

            // Flips work in place, so they get a copy. The quarter turn writes to a second block,
            // because width and height change places.
            auto flipped = std::make_unique<Block>(*original);
            FlipHorizontal(*flipped);
            auto turned = NewBlock();
            RotateClockwise(*original, *turned);
            ASSERT_EQ(turned->Width, h);
            ASSERT_EQ(turned->Height, w);
            auto upsideDown = std::make_unique<Block>(*original);
            FlipVertical(*upsideDown);
            for (int k = 0; k < original->Screens; ++k) {
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        const int p = original->Pixel(k, x, y);
                        // In the 40 x 24 block, pixel (0, 0) moves to (39, 0) when flipped, to (0,
                        // 23) upside down and to (23, 0) after the clockwise turn.
                        ASSERT_EQ(flipped->Pixel(k, w - 1 - x, y), p);
                        ASSERT_EQ(upsideDown->Pixel(k, x, h - 1 - y), p);
                        ASSERT_EQ(turned->Pixel(k, h - 1 - y, x), p);
                    }
                }
            }
            EXPECT_EQ(flipped->CellsWide > 0, aligned);
            EXPECT_EQ(turned->CellsWide > 0, aligned);
            // A mask entry belongs to a row. A quarter turn makes rows into columns, so there is
            // nothing left for it to describe.
            EXPECT_FALSE(turned->HasMask);
            // An upside-down flip keeps rows as rows, so the mask stays and is reversed along with
            // them.
            for (int y = 0; y < h && upsideDown->HasMask; ++y)
                EXPECT_EQ(upsideDown->MaskRows[h - 1 - y], original->MaskRows[y]);
            if (!aligned) continue;
            const int cw = original->CellsWide, ch = original->CellsHigh;
            for (int k = 0; k < original->Screens; ++k) {
                for (int j = 0; j < ch; ++j) {
                    for (int i = 0; i < cw; ++i) {
                        const int a = original->Attribute(k, i, j);
                        // Cells move by the same rule as pixels: in the 5 x 3 block, cell (0, 0)
                        // goes to (4, 0), (0, 2) and (2, 0) in turn.
                        EXPECT_EQ(flipped->Attribute(k, cw - 1 - i, j), a);
                        EXPECT_EQ(upsideDown->Attribute(k, i, ch - 1 - j), a);
                        EXPECT_EQ(turned->Attribute(k, ch - 1 - j, i), a);
                    }
                }
            }
        }
    }
}

// A whole screen turned four times comes back unchanged: a quarter turn loses nothing even when
// the turned block is taller than the screen.
TEST(BlockTest, FourQuarterTurnsOfAWholeScreenGiveItBack) {
    std::mt19937 rng(44);
    auto s = RandomScene(EditMode::Giga, rng);
    const auto original = CopyOfScene(*s, ScreenRect::Whole());
    auto b = std::make_unique<Block>(*original);
    auto scratch = NewBlock();
    // After the first and third turns the block is 192 wide and 256 high, so its storage must hold
    // both shapes.
    for (int i = 0; i < 4; ++i) TurnBlock(*b, BlockTurn::RotateClockwise, *scratch);
    // The sizes are settled first because PixelMismatches walks over the first block's size
    // without comparing it.
    ASSERT_EQ(b->Width, 256);
    ASSERT_EQ(b->Height, 192);
    EXPECT_EQ(PixelMismatches(*b, *original), 0);
    EXPECT_EQ(CellMismatches(*b, *original), 0);
    // Two equal flips cancel out, so each pair must bring back both pixels and cells.
    TurnBlock(*b, BlockTurn::FlipHorizontal, *scratch);
    TurnBlock(*b, BlockTurn::FlipHorizontal, *scratch);
    TurnBlock(*b, BlockTurn::FlipVertical, *scratch);
    TurnBlock(*b, BlockTurn::FlipVertical, *scratch);
    EXPECT_EQ(PixelMismatches(*b, *original), 0);
    EXPECT_EQ(CellMismatches(*b, *original), 0);
}

}  // namespace
}  // namespace qm
