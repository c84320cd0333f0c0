#include "core/edit/tools/recolour_cells.h"

#include <gtest/gtest.h>

#include <random>

#include "tool_scene.h"

namespace qm {
namespace {

using testing::CopyOf;
using testing::RandomScene;

// The cell as one plot of the brush finishes it: RecolourCell, then the grid dot put back.
bool FinishLikeTheBrush(testing::Scene& s, int col, int row) {
    if (!s.Shown) {
        RecolourCell(s.Screens(), s.Palette, col, row, nullptr, nullptr);
        return false;
    }
    bool written = RecolourCell(s.Screens(), s.Palette, col, row, &s.Edit, &s.Preview);
    ViewPixel& dot = s.Edit.At(col * 8, row * 8);
    if (s.GridOn && dot != ToViewPixel(0xFFFFFF)) {
        dot = ToViewPixel(0xFFFFFF);
        written = true;
    }
    return written;
}

// Attributes and pixels changed behind the colour planes' back, random cells recoloured at once
// or one by one: the same planes, views and changed cells, in every mode, with Hide flags, line
// masks, grid dots and hidden views.
TEST(RecolourCellsTest, RecolouringASetEqualsRecolouringEachCell) {
    std::mt19937 rng(71);
    for (int trial = 0; trial < 150; ++trial) {
        const EditMode mode = testing::SceneModes[trial % 3];
        auto batch = RandomScene(mode, rng);
        batch->GridOn = rng() % 2;
        batch->Shown = rng() % 4 != 0;
        batch->Render();
        const int edits = rng() % 3000;
        for (int i = 0; i < edits; ++i) {
            ScreenPlanes& planes = rng() % 2 ? batch->Planes1 : batch->Planes2;
            planes.PixelPlane[rng() % ScreenPixels] ^= 1;
            if (rng() % 8 == 0) planes.AttrPlane[rng() % CellCount] = rng() % 128;
        }
        CellSet cells;
        const int count = rng() % 2 ? rng() % 12 : rng() % 800;
        for (int i = 0; i < count; ++i) cells.Add(rng() % 32, rng() % 24);
        auto single = CopyOf(*batch);

        const ScreenRect changed = RecolourCells(
            batch->Screens(), batch->Palette, cells, batch->Shown ? &batch->Edit : nullptr,
            batch->Shown ? &batch->Preview : nullptr, batch->GridOn);
        ScreenRect expected;
        for (int row = 0; row < CellRows; ++row)
            for (int col = 0; col < CellColumns; ++col)
                if (cells.Rows[row] >> col & 1 && FinishLikeTheBrush(*single, col, row))
                    expected.Add({col * 8, row * 8, col * 8 + 8, row * 8 + 8});
        SCOPED_TRACE(::testing::Message() << "trial " << trial << " mode " << mode);
        testing::ExpectSameScreens(*batch, *single);
        EXPECT_EQ(changed, expected);
        if (HasFailure()) break;
    }
}

TEST(RecolourCellsTest, CoveringARectangleTakesEveryCellItTouches) {
    CellSet cells;
    cells.AddCovering({-5, 7, 9, 9});         // cells 0..1 of row 0 and 1
    cells.AddCovering({250, 190, 400, 300});  // the last cell
    cells.AddCovering({100, -50, 90, 10});    // empty
    EXPECT_EQ(cells.Rows[0], 0b11u);
    EXPECT_EQ(cells.Rows[1], 0b11u);
    EXPECT_EQ(cells.Rows[23], 1u << 31);
    for (int row = 2; row < 23; ++row) EXPECT_EQ(cells.Rows[row], 0u);
    cells.AddCovering(ScreenRect::Whole());
    for (std::uint32_t r : cells.Rows) EXPECT_EQ(r, ~0u);
}

}  // namespace
}  // namespace qm
