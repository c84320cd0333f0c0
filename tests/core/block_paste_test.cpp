/*
 * Checks what a pasted block leaves on the screens, pixel by pixel and cell by cell. Most tests
 * copy a block out of one random scene, paste it into another and compare the result with a copy
 * taken before the paste, with the source, or with a second copy drawn by the brush. PasteBlock is
 * tried on the cell grid, off it, and with a mix of whole cells and loose edges; PutBlock is tried
 * for clipping, for differing numbers of screens and with no mask. The random generators have
 * fixed seeds, and scenes draw from them in turn, so adding or moving a RandomScene call changes
 * the later ones.
 */
#include "core/edit/tools/block_paste.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "tool_scene.h"

namespace qm {
namespace {

using testing::CopyOf;
using testing::RandomScene;
using testing::Scene;

// The block to paste and the pixel set that PasteBlock takes as its last argument. Both live on
// the heap, which keeps them off the test's stack; the tests pass the set on but never look into
// it.
struct PasteFixture {
    std::unique_ptr<Block> block = std::make_unique<Block>();
    std::unique_ptr<PixelSet> pixels = std::make_unique<PixelSet>();
};

// A cell-aligned block on the cell grid lands as it was: pixels, attributes and, in IFLI, the
// mask of its rows; the rest of the screens stays, and the views show the result, the mask's
// whole rows included.
TEST(BlockPasteTest, AlignedPasteCarriesPixelsAttributesAndMaskRows) {
    std::mt19937 rng(51);
    for (EditMode mode : testing::SceneModes) {
        SCOPED_TRACE(::testing::Message() << "mode " << mode);
        PasteFixture f;
        auto source = RandomScene(mode, rng);
        CopyBlock(source->Screens(), {64, 40, 112, 72}, *f.block);  // 6 x 4 cells
        auto s = RandomScene(mode, rng);
        s->GridOn = true;
        s->Render();
        auto before = CopyOf(*s);
        const ScreenRect changed = PasteBlock(s->Target(), &s->Mask, *f.block, 16, 120, *f.pixels);

        // The 48 x 32 block lands at (16, 120), so it ends at (64, 152). It came from (64, 40),
        // hence the offsets below: screen pixel (16, 120) is source pixel (64, 40), and screen
        // cell (2, 15) is source cell (8, 5).
        const ScreenRect place{16, 120, 64, 152};
        for (int k = 0; k < (s->TwoScreens() ? 2 : 1); ++k) {
            const ScreenPlanes& to = k ? s->Planes2 : s->Planes1;
            const ScreenPlanes& was = k ? before->Planes2 : before->Planes1;
            const ScreenPlanes& from = k ? source->Planes2 : source->Planes1;
            for (int y = 0; y < ScreenHeight; ++y)
                for (int x = 0; x < ScreenWidth; ++x)
                    ASSERT_EQ(to.PixelPlane[y * 256 + x],
                              place.Contains(x, y) ? from.PixelPlane[(y - 80) * 256 + x + 48]
                                                   : was.PixelPlane[y * 256 + x])
                        << x << "," << y;
            for (int cell = 0; cell < CellCount; ++cell) {
                const int col = cell % 32, row = cell / 32;
                const bool in = place.Contains(col * 8, row * 8);
                EXPECT_EQ(to.AttrPlane[cell],
                          in ? from.AttrPlane[(row - 10) * 32 + col + 6] : was.AttrPlane[cell]);
            }
        }
        for (int y = 0; y < ScreenHeight; ++y) {
            // Mask rows travel with the block only in IFLI: screen rows 120 to 151 take source
            // rows 40 to 71. The other two modes must leave the mask as it was.
            const bool masked = mode == EditMode::Ifli && y >= 120 && y < 152;
            EXPECT_EQ(s->Mask[y], masked ? source->Mask[y - 80] : before->Mask[y]) << y;
        }
        testing::ExpectConsistent(*s);
        // The rectangle PasteBlock returns has to cover whatever it altered. One that is too small
        // leaves changes outside it, and the count is then not zero.
        EXPECT_EQ(testing::ChangesOutside(*before, *s, changed), 0);
    }
}

// Anywhere else a block draws its shape with the pen, as a left-button stroke over the pixels
// that are ink on any of its screens: the same as the brush plotting those pixels.
TEST(BlockPasteTest, UnalignedPasteDrawsTheBlocksInkThroughThePens) {
    std::mt19937 rng(52);
    // The third case starts on the grid but still draws: its first whole cell begins at source
    // column 64, three pixels into the block, and so lands at column 19, off the grid. In the last
    // case an 80 x 50 block at (200, 170) keeps 56 columns and 22 rows on the screen.
    struct {
        ScreenRect copied;
        int x, y;
    } cases[] = {
        {{64, 40, 112, 72}, 13, 24},  // aligned block off the grid
        {{64, 40, 112, 72}, 16, 27},
        {{61, 40, 112, 75}, 16, 24},   // block not made of whole cells, on the grid
        {{0, 0, 256, 192}, -3, 5},     // clipped left and bottom
        {{10, 10, 90, 60}, 200, 170},  // clipped right and bottom
    };
    for (EditMode mode : testing::SceneModes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " at " << c.x << "," << c.y);
            PasteFixture f;
            auto source = RandomScene(mode, rng);
            CopyBlock(source->Screens(), c.copied, *f.block);
            auto s = RandomScene(mode, rng);
            s->GridOn = rng() % 2;
            s->Render();
            // One copy gets the brush strokes and becomes the expected result; the other stays
            // untouched, to show what the paste changed.
            auto brush = CopyOf(*s), before = CopyOf(*s);
            const ScreenRect changed =
                PasteBlock(s->Target(), &s->Mask, *f.block, c.x, c.y, *f.pixels);

            std::vector<PixelPoint> ink;
            for (int y = 0; y < f.block->Height; ++y)
                for (int x = 0; x < f.block->Width; ++x) {
                    const int sx = c.x + x, sy = c.y + y;
                    // Block pixels beyond the edges are left out here, so the paste must drop them
                    // too. With the block at x = -3, its columns 0 to 2 are skipped and column 3
                    // lands at screen column 0.
                    if (!PixelSet::OnScreen(sx, sy)) continue;
                    const int i = (c.copied.Top + y) * 256 + c.copied.Left + x;
                    // Ink on either screen counts once, since the stroke visits a place and not a
                    // screen. Normal mode has one screen, so its second plane is not asked.
                    if (source->Planes1.PixelPlane[i] ||
                        (mode != EditMode::Normal && source->Planes2.PixelPlane[i]))
                        ink.push_back({sx, sy});
                }
            brush->PlotOneByOne(ink, false);
            testing::ExpectSameScreens(*s, *brush);
            EXPECT_EQ(testing::ChangesOutside(*before, *s, changed), 0);
        }
    }
}

// A block whose whole cells land on screen cells puts them as they are, colours and all; the
// pixels around them draw through the pens as anywhere else.
TEST(BlockPasteTest, WholeCellsOnTheGridBringTheirColoursAndTheRestDrawsWithThePens) {
    std::mt19937 rng(53);
    for (EditMode mode : testing::SceneModes) {
        SCOPED_TRACE(::testing::Message() << "mode " << mode);
        PasteFixture f;
        auto source = RandomScene(mode, rng);
        // Whole cells 64..112 x 40..72, with three pixels more on the left and the top.
        CopyBlock(source->Screens(), {61, 37, 112, 75}, *f.block);
        auto s = RandomScene(mode, rng);
        s->GridOn = true;
        s->Render();
        auto brush = CopyOf(*s), before = CopyOf(*s);
        const ScreenRect changed = PasteBlock(s->Target(), &s->Mask, *f.block, 13, 21, *f.pixels);

        // Screen pixel (x, y) came from (x + 48, y + 16); the whole cells landed here:
        const ScreenRect cells{16, 24, 64, 56};
        // The block covers columns 13 to 63 and rows 21 to 58. Outside the whole cells that leaves
        // three columns on the left, three rows above and three below. Only the ink there goes to
        // the brush; inside the cells the source replaces the screen, paper pixels included.
        std::vector<PixelPoint> ink;
        for (int y = 21; y < 21 + 38; ++y)
            for (int x = 13; x < 13 + 51; ++x) {
                const int i = (y + 16) * 256 + x + 48;
                const bool inked = source->Planes1.PixelPlane[i] ||
                                   (mode != EditMode::Normal && source->Planes2.PixelPlane[i]);
                if (inked && !cells.Contains(x, y)) ink.push_back({x, y});
            }
        brush->PlotOneByOne(ink, false);
        for (int k = 0; k < (s->TwoScreens() ? 2 : 1); ++k) {
            const ScreenPlanes& to = k ? s->Planes2 : s->Planes1;
            const ScreenPlanes& drawn = k ? brush->Planes2 : brush->Planes1;
            const ScreenPlanes& from = k ? source->Planes2 : source->Planes1;
            for (int y = 0; y < ScreenHeight; ++y)
                for (int x = 0; x < ScreenWidth; ++x)
                    ASSERT_EQ(to.PixelPlane[y * 256 + x],
                              cells.Contains(x, y) ? from.PixelPlane[(y + 16) * 256 + x + 48]
                                                   : drawn.PixelPlane[y * 256 + x])
                        << x << "," << y;
            for (int cell = 0; cell < CellCount; ++cell) {
                const int col = cell % 32, row = cell / 32;
                // The pixel offsets 48 and 16 are 6 and 2 cells, so screen cell (2, 3) takes its
                // colours from source cell (8, 5). Outside the cells the colours are those the
                // pens left.
                EXPECT_EQ(to.AttrPlane[cell], cells.Contains(col * 8, row * 8)
                                                  ? from.AttrPlane[(row + 2) * 32 + col + 6]
                                                  : drawn.AttrPlane[cell])
                    << col << "," << row;
            }
        }
        // A block copied in IFLI carries mask rows even when its edges are loose, but such a paste
        // must not put them into the scene.
        EXPECT_TRUE(testing::SameArray("line mask", s->Mask, before->Mask));
        testing::ExpectConsistent(*s);
        EXPECT_EQ(testing::ChangesOutside(*before, *s, changed), 0);
    }
}

// Blocks beyond the edges keep their on-screen part in place; nothing wraps round.
TEST(BlockPasteTest, AlignedPasteIsClippedAtEveryEdge) {
    std::mt19937 rng(53);
    PasteFixture f;
    auto source = RandomScene(EditMode::Giga, rng);
    CopyBlock(source->Screens(), {0, 0, 128, 64}, *f.block);
    // The positions are multiples of 8, so the cells stay on the grid. Of the 128 x 64 block, the
    // first keeps 56 x 32 pixels on the screen, the second 48 x 24 and the third 120 x 16.
    for (PixelPoint at : {PixelPoint{200, 160}, PixelPoint{-80, -40}, PixelPoint{-8, 176}}) {
        SCOPED_TRACE(::testing::Message() << "at " << at.X << "," << at.Y);
        auto s = RandomScene(EditMode::Giga, rng);
        auto before = CopyOf(*s);
        PutBlock(s->Target(), &s->Mask, *f.block, at.X, at.Y);
        // This rectangle may reach past the screen. The loops visit screen pixels only, so they
        // compare just the part that should survive clipping.
        const ScreenRect place{at.X, at.Y, at.X + 128, at.Y + 64};
        int wrong = 0;
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x) {
                const int i = y * 256 + x;
                const int expected = place.Contains(x, y)
                                         ? source->Planes2.PixelPlane[(y - at.Y) * 256 + x - at.X]
                                         : before->Planes2.PixelPlane[i];
                wrong += s->Planes2.PixelPlane[i] != expected;
            }
        EXPECT_EQ(wrong, 0);
        for (int cell = 0; cell < CellCount; ++cell) {
            const int x = cell % 32 * 8, y = cell / 32 * 8;
            // Contains has already held, so neither difference is negative and the division picks
            // the right cell. With the block at x = -80, screen column 0 gives (0 + 80) / 8, block
            // column 10.
            EXPECT_EQ(s->Planes1.AttrPlane[cell],
                      place.Contains(x, y)
                          ? source->Planes1.AttrPlane[(y - at.Y) / 8 * 32 + (x - at.X) / 8]
                          : before->Planes1.AttrPlane[cell]);
        }
        testing::ExpectConsistent(*s);
    }
}

TEST(BlockPasteTest, OneScreenBlocksFillBothScreensAndTwoScreenBlocksGiveNormalTheFirst) {
    std::mt19937 rng(54);
    PasteFixture f;
    auto normal = RandomScene(EditMode::Normal, rng);
    CopyBlock(normal->Screens(), {0, 0, 32, 16}, *f.block);
    auto giga = RandomScene(EditMode::Giga, rng);
    PutBlock(giga->Target(), &giga->Mask, *f.block, 40, 80);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            const int p = normal->Planes1.PixelPlane[y * 256 + x];
            ASSERT_EQ(giga->Planes1.PixelPlane[(y + 80) * 256 + x + 40], p);
            ASSERT_EQ(giga->Planes2.PixelPlane[(y + 80) * 256 + x + 40], p);
        }
    // The block's first cell lands at (40, 80), which is column 5 of cell row 10. The second
    // screen must get its colours as well as its pixels.
    EXPECT_EQ(giga->Planes2.AttrPlane[10 * 32 + 5], normal->Planes1.AttrPlane[0]);
    testing::ExpectConsistent(*giga);

    auto ifli = RandomScene(EditMode::Ifli, rng);
    // The same block object is filled again, so nothing of the earlier one-screen copy may show in
    // this paste.
    CopyBlock(ifli->Screens(), {0, 0, 32, 16}, *f.block);
    normal = RandomScene(EditMode::Normal, rng);
    // A copy by value, because the scene's own mask is handed to PutBlock as something it could
    // write to.
    const LineMaskArray mask = normal->Mask;
    PutBlock(normal->Target(), &normal->Mask, *f.block, 8, 8);
    EXPECT_EQ(normal->Planes1.PixelPlane[8 * 256 + 8], ifli->Planes1.PixelPlane[0]);
    EXPECT_EQ(normal->Planes1.AttrPlane[1 * 32 + 1], ifli->Planes1.AttrPlane[0]);
    EXPECT_TRUE(testing::SameArray("mask", normal->Mask, mask)) << "Normal mode has no mask";
    testing::ExpectConsistent(*normal);
}

TEST(BlockPasteTest, WithoutAMaskTheLineMaskStays) {
    std::mt19937 rng(55);
    PasteFixture f;
    auto source = RandomScene(EditMode::Ifli, rng);
    // The source rows differ from the target's in all 32 rows that are pasted, so a mask row
    // carried over by mistake would show.
    for (int y = 0; y < 32; ++y) source->Mask[y] = MaskScreen2;
    CopyBlock(source->Screens(), {0, 0, 64, 32}, *f.block);
    auto s = RandomScene(EditMode::Ifli, rng);
    for (int y = 0; y < ScreenHeight; ++y) s->Mask[y] = MaskScreen1;
    // The mask was set by hand after the scene was made, so the views are drawn again before the
    // paste; the consistency check then judges the paste and not a stale view.
    s->Render();
    PutBlock(s->Target(), nullptr, *f.block, 0, 0);
    for (int y = 0; y < ScreenHeight; ++y) ASSERT_EQ(s->Mask[y], MaskScreen1);
    testing::ExpectConsistent(*s);
}

}  // namespace
}  // namespace qm
