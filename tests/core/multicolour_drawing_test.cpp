#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "core/edit/tools/block.h"
#include "core/edit/tools/block_paste.h"
#include "core/edit/tools/pixel_set.h"
#include "core/edit/tools/selection.h"
#include "core/edit/tools/tool_plot.h"
#include "tool_scene.h"

namespace qm {
namespace {

using testing::CopyOf;
using testing::RandomScene;

constexpr int MulticolourHeights[] = {1, 2, 4};

// The attributes of a screen that differ between two scenes' first screens.
std::vector<int> ChangedAttributes(const testing::Scene& a, const testing::Scene& b) {
    std::vector<int> changed;
    for (int i = 0; i < AttributeCount(1); ++i)
        if (a.Planes1.AttrPlane[i] != b.Planes1.AttrPlane[i]) changed.push_back(i);
    return changed;
}

// One plotted pixel colours its own 8 x h cell and no other, on either screen of a two-screen
// picture; the colour planes and views follow.
TEST(MulticolourDrawingTest, APixelColoursExactlyItsOwnCell) {
    std::mt19937 rng(5);
    for (int h : MulticolourHeights) {
        for (EditMode mode : {EditMode::Normal, EditMode::Giga}) {
            SCOPED_TRACE(::testing::Message() << "cell height " << h << " mode " << mode);
            auto scene = RandomScene(mode, rng, h);
            scene->Pen1 = Pen::NormalDefault();
            scene->Pen1.Ink = 2, scene->Pen1.Paper = 5, scene->Pen1.Bright = 1;
            const ScreenImage blank{};
            const std::vector<std::uint8_t> white(AttributeCount(h), 0x07);
            UnpackScreen(blank.Bitmap.data(), white.data(), h, scene->Planes1, scene->Palette);
            scene->Render();
            const int x = 77, y = 131;
            auto before = CopyOf(*scene);
            auto pixel = std::make_unique<PixelSet>();
            pixel->Add(x, y);
            PlotPixels(scene->Target(), *pixel, false);
            EXPECT_EQ(ChangedAttributes(*before, *scene), std::vector<int>{CellIndex(x, y, h)});
            EXPECT_EQ(scene->Planes1.Attr(x, y), 0x40 | 5 << 3 | 2);
            testing::ExpectConsistent(*scene);
        }
    }
}

// Whole sets (brush footprints, shapes) give what the brush gives pixel by pixel, at every
// multicolour height, and leave no stale colour behind.
TEST(MulticolourDrawingTest, PlottingASetMatchesPlottingEachPixel) {
    std::mt19937 rng(6);
    auto pixels = std::make_unique<PixelSet>();
    for (int trial = 0; trial < 36; ++trial) {
        const int h = MulticolourHeights[trial % 3];
        const EditMode mode = trial % 2 ? EditMode::Giga : EditMode::Normal;
        SCOPED_TRACE(::testing::Message() << "trial " << trial << " cell height " << h);
        auto scene = RandomScene(mode, rng, h);
        scene->GridOn = trial % 4 == 0;
        scene->Render();
        pixels->Clear();
        for (int i = 0; i < 30; ++i)
            pixels->AddSpan(rng() % 256, rng() % 256, rng() % 192);
        auto brush = CopyOf(*scene);
        PlotPixels(scene->Target(), *pixels, trial % 5 == 0);
        brush->PlotOneByOne(testing::PixelsOf(*pixels, &rng), trial % 5 == 0);
        testing::ExpectSameScreens(*scene, *brush);
        testing::ExpectConsistent(*scene);
        if (HasFailure()) break;
    }
}

// A block cut from a multicolour picture keeps each row's colours: pasted on the cell grid it
// puts back the same attributes; flipped upside down, its rows' attributes come in reverse.
TEST(MulticolourDrawingTest, BlocksCarryEveryAttributeRow) {
    std::mt19937 rng(7);
    for (int h : MulticolourHeights) {
        SCOPED_TRACE(::testing::Message() << "cell height " << h);
        auto scene = RandomScene(EditMode::Normal, rng, h);
        auto block = std::make_unique<Block>();
        auto scratch = std::make_unique<Block>();
        const ScreenRect from{16, 24, 48, 48};
        CopyBlock(scene->Screens(), from, *block);
        PutBlock(scene->Target(), &scene->Mask, *block, 160, 120);
        for (int y = 0; y < from.Height(); ++y)
            for (int x = 0; x < from.Width(); x += 8)
                EXPECT_EQ(scene->Planes1.Attr(160 + x, 120 + y),
                          scene->Planes1.Attr(from.Left + x, from.Top + y));
        TurnBlock(*block, BlockTurn::FlipVertical, *scratch);
        PutBlock(scene->Target(), &scene->Mask, *block, 160, 120);
        for (int y = 0; y < from.Height(); ++y)
            EXPECT_EQ(scene->Planes1.Attr(160, 120 + y),
                      scene->Planes1.Attr(from.Left, from.Bottom - 1 - y));
        testing::ExpectConsistent(*scene);
    }
}

}  // namespace
}  // namespace qm
