#include <gtest/gtest.h>

#include <cstring>

#include "editor_fixture.h"

namespace qm {
namespace {

using ApplyImportTest = test::EditorTest;

// The import's result goes into the Normal screen whatever the mode.
TEST_F(ApplyImportTest, WritesTheNormalScreenWithThePenColours) {
    e->EditMode = EditMode::Giga;
    e->GigaPlanes1.PixelPlane[5] = 1;
    e->CommitGiga();
    const GigaImage giga = e->GigaScreens;
    const int undo = e->NormalUndo.Count;
    e->NormalPen.Ink = 3, e->NormalPen.Paper = 5, e->NormalPen.Bright = 1;
    e->NormalPen.InkTransp = e->NormalPen.PaperTransp = e->NormalPen.BrightTransp = 1;

    BwPicture result{};
    result[0] = 1;                  // pixel (0, 0) white: ink
    result[191 * 256 + 255] = 255;  // any value above 0 counts
    e->TakeChanges();
    e->ApplyImport(result);

    EXPECT_EQ(e->NormalScreen.Bitmap[0], 0x80);
    EXPECT_EQ(e->NormalScreen.Bitmap[6143], 0x01);
    for (auto a : e->NormalScreen.Attributes) ASSERT_EQ(a, 64 + 5 * 8 + 3);
    EXPECT_EQ(e->NormalPlanes.ColourPlane[0], e->Palette.PaletteColour(8 + 3));
    EXPECT_EQ(e->NormalPlanes.ColourPlane[1], e->Palette.PaletteColour(8 + 5));
    EXPECT_EQ(e->NormalUndo.Count, undo);  // no undo step
    EXPECT_EQ(0, std::memcmp(&giga, &e->GigaScreens, sizeof giga));
    EXPECT_TRUE(e->TakeChanges().FullRender);
    e->SetEditMode(EditMode::Normal);
    EXPECT_EQ(e->EditPicture.ColourAt(0, 0), e->Palette.PaletteColour(11));
}

TEST_F(ApplyImportTest, AllBlackClearsEveryPixelToPaper) {
    e->NormalPlanes.PixelPlane.fill(1);
    e->ApplyImport(BwPicture{});
    for (auto b : e->NormalScreen.Bitmap) ASSERT_EQ(b, 0);
    for (auto a : e->NormalScreen.Attributes) ASSERT_EQ(a, 7);  // start-up pen
}

}  // namespace
}  // namespace qm
