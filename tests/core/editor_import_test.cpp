#include <gtest/gtest.h>

#include <cstring>
#include <random>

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

void ClearFlash(ScreenImage& screen) {
    for (auto& a : screen.Attributes) a &= 0x7F;
}
void ClearFlash(GigaImage& giga) {
    ClearFlash(giga.Screen1);
    ClearFlash(giga.Screen2);
}

// A screen of random bytes, as a colour import may give any bitmap and attributes (flash clear,
// as the colour imports leave it).
template <typename Image>
Image RandomImage(unsigned seed) {
    Image image;
    std::mt19937 random(seed);
    auto* bytes = reinterpret_cast<unsigned char*>(&image);
    for (std::size_t i = 0; i < sizeof image; ++i) bytes[i] = static_cast<unsigned char>(random());
    ClearFlash(image);
    return image;
}

template <typename Image>
bool Same(const Image& a, const Image& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(ApplyImportTest, AGigaImportIsOneUndoStepOfTheGigaDocumentAndShowsIt) {
    e->GigaPlanes1.PixelPlane[7] = 1;  // some earlier work, committed
    e->CommitGiga();
    const GigaImage before = e->GigaScreens;
    const ScreenImage normal = e->NormalScreen;
    const int undo = e->GigaUndo.Count;
    const GigaImage imported = RandomImage<GigaImage>(5);
    e->TakeChanges();
    e->ApplyGigaImport(imported);

    EXPECT_TRUE(Same(e->GigaScreens, imported));
    EXPECT_EQ(e->EditMode, EditMode::Giga);
    EXPECT_EQ(e->GigaUndo.Count, undo + 1);
    EXPECT_TRUE(Same(e->NormalScreen, normal));
    const EditorChanges changes = e->TakeChanges();
    EXPECT_TRUE(changes.Mode);
    EXPECT_TRUE(changes.FullRender);
    // The views show the import's mix: its planes were unpacked from it.
    EXPECT_EQ(e->PreviewPicture.ColourAt(3, 5), e->PreviewColour(3, 5));
    const ScreenPlanes planes = e->GigaPlanes1;
    e->CommitGiga();
    EXPECT_TRUE(Same(e->GigaScreens, imported));
    EXPECT_EQ(0, std::memcmp(&planes, &e->GigaPlanes1, sizeof planes));

    e->Undo();
    EXPECT_TRUE(Same(e->GigaScreens, before));
    EXPECT_EQ(e->GigaPlanes1.PixelPlane[7], 1);
    e->Redo();
    EXPECT_TRUE(Same(e->GigaScreens, imported));
}

TEST_F(ApplyImportTest, AColourImportIsOneUndoStepOfTheNormalDocumentAndShowsIt) {
    e->SetEditMode(EditMode::Giga);
    e->NormalPlanes.PixelPlane[9] = 1;
    e->CommitNormal();
    const ScreenImage before = e->NormalScreen;
    const GigaImage giga = e->GigaScreens;
    const int undo = e->NormalUndo.Count;
    const ScreenImage imported = RandomImage<ScreenImage>(9);
    e->TakeChanges();
    e->ApplyColourImport(imported);

    EXPECT_TRUE(Same(e->NormalScreen, imported));
    EXPECT_EQ(e->EditMode, EditMode::Normal);
    EXPECT_TRUE(e->TakeChanges().Mode);
    EXPECT_EQ(e->NormalUndo.Count, undo + 1);
    EXPECT_TRUE(Same(e->GigaScreens, giga));
    const int attribute = imported.Attributes[0];
    const int ink = (imported.Bitmap[0] >> 7) & 1;
    const int index = (attribute & 0x40 ? 8 : 0) + (ink ? attribute & 7 : (attribute >> 3) & 7);
    EXPECT_EQ(e->NormalPlanes.ColourPlane[0], e->Palette.PaletteColour(index));

    e->Undo();
    EXPECT_TRUE(Same(e->NormalScreen, before));
    EXPECT_EQ(NormalPixel(9, 0), 1);
}

}  // namespace
}  // namespace qm
