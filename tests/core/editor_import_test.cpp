/*
 * Checks how the editor takes in converted pictures: a black-and-white one through ApplyImport, a
 * colour one through ApplyColourImport and a two-screen one through ApplyGigaImport. Each test
 * prepares a document, commits it, notes its picture and undo count, runs the import and compares
 * bitmap, attributes, planes and reported changes. The black-and-white import adds no undo step
 * and leaves the other document alone, while the other two add exactly one step and switch the
 * mode to the document they wrote. TakeChanges is called just before an import whose changes are
 * checked, so that what it returns afterwards comes from the import alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "editor_fixture.h"
#include "editor_access.h"

namespace qm {
namespace {

using ApplyImportTest = test::EditorTest;

// The import's result goes into the Normal screen whatever the mode.
TEST_F(ApplyImportTest, WritesTheNormalScreenWithThePenColours) {
    SpaceOf(e).Mode = EditMode::Giga;
    GigaDoc(e).Planes[0].PixelPlane[5] = 1;
    CommitMode(e, qm::EditMode::Giga);
    const GigaImage giga = GigaPicture(e);
    const int undo = NormalDoc(e).UndoCount();
    NormalDoc(e).Pens[0].Ink = 3, NormalDoc(e).Pens[0].Paper = 5, NormalDoc(e).Pens[0].Bright = 1;
    // Even with all three transparency flags set, the import is expected to give every cell the
    // pen's ink, paper and bright.
    NormalDoc(e).Pens[0].InkTransp = NormalDoc(e).Pens[0].PaperTransp = NormalDoc(e).Pens[0].BrightTransp = 1;

    BwPicture result{};
    result[0] = 1;                  // pixel (0, 0) white: ink
    // The last pixel of the last row lands in the lowest bit of the last bitmap byte, 6143.
    result[191 * 256 + 255] = 255;  // any value above 0 counts
    e->TakeChanges();
    e->ApplyImport(result);

    EXPECT_EQ(NormalDoc(e).Image.Screen1.Bitmap[0], 0x80);
    EXPECT_EQ(NormalDoc(e).Image.Screen1.Bitmap[6143], 0x01);
    // Bright is 64, paper 5 sits three bits up as 40 and ink is 3, so every attribute byte is 107.
    for (auto a : NormalDoc(e).Image.Screen1.Attributes) ASSERT_EQ(a, 64 + 5 * 8 + 3);
    EXPECT_EQ(NormalDoc(e).Planes[0].ColourPlane[0], SpaceOf(e).Palette.PaletteColour(8 + 3));
    EXPECT_EQ(NormalDoc(e).Planes[0].ColourPlane[1], SpaceOf(e).Palette.PaletteColour(8 + 5));
    EXPECT_EQ(NormalDoc(e).UndoCount(), undo);  // no undo step
    EXPECT_EQ(0, std::memcmp(&giga, &GigaDoc(e).Image, sizeof giga));
    EXPECT_TRUE(e->TakeChanges().FullRender);
    e->SetEditMode(EditMode::Normal);
    EXPECT_EQ(e->EditView().ColourAt(0, 0), SpaceOf(e).Palette.PaletteColour(11));
}

// The planes are filled without a commit, so the import must overwrite unsaved work too. Attribute
// 7 is ink 7 on paper 0 without bright.
TEST_F(ApplyImportTest, AllBlackClearsEveryPixelToPaper) {
    NormalDoc(e).Planes[0].PixelPlane.fill(1);
    e->ApplyImport(BwPicture{});
    for (auto b : NormalDoc(e).Image.Screen1.Bitmap) ASSERT_EQ(b, 0);
    for (auto a : NormalDoc(e).Image.Screen1.Attributes) ASSERT_EQ(a, 7);  // start-up pen
}

// Bit 7 of an attribute is the flash bit; the mask keeps bright, paper and ink.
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
    // The generator's sequence is fixed for a given seed, so a failing comparison can be repeated
    // with the same picture.
    for (std::size_t i = 0; i < sizeof image; ++i) bytes[i] = static_cast<unsigned char>(random());
    ClearFlash(image);
    return image;
}

template <typename Image>
bool Same(const Image& a, const Image& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(ApplyImportTest, AGigaImportIsOneUndoStepOfTheGigaDocumentAndShowsIt) {
    GigaDoc(e).Planes[0].PixelPlane[7] = 1;  // some earlier work, committed
    CommitMode(e, qm::EditMode::Giga);
    const GigaImage before = GigaPicture(e);
    const ScreenImage normal = NormalDoc(e).Image.Screen1;
    const int undo = GigaDoc(e).UndoCount();
    const GigaImage imported = RandomImage<GigaImage>(5);
    e->TakeChanges();
    e->ApplyGigaImport(imported);

    EXPECT_TRUE(Same(GigaPicture(e), imported));
    EXPECT_EQ(SpaceOf(e).Mode, EditMode::Giga);
    EXPECT_EQ(GigaDoc(e).UndoCount(), undo + 1);
    EXPECT_TRUE(Same(NormalDoc(e).Image.Screen1, normal));
    const EditorChanges changes = e->TakeChanges();
    EXPECT_TRUE(changes.Mode);
    EXPECT_TRUE(changes.FullRender);
    // The views show the import's mix: its planes were unpacked from it.
    EXPECT_EQ(e->PreviewView().ColourAt(3, 5), e->PreviewColour(3, 5));
    // A commit right after the import must change neither the picture nor the planes; otherwise
    // merely committing would alter imported cells.
    const ScreenPlanes planes = GigaDoc(e).Planes[0];
    CommitMode(e, qm::EditMode::Giga);
    EXPECT_TRUE(Same(GigaPicture(e), imported));
    EXPECT_EQ(0, std::memcmp(&planes, &GigaDoc(e).Planes[0], sizeof planes));

    e->Undo();
    EXPECT_TRUE(Same(GigaPicture(e), before));
    // Undo has to bring back the planes as well as the picture, since the planes are what gets
    // edited.
    EXPECT_EQ(GigaDoc(e).Planes[0].PixelPlane[7], 1);
    e->Redo();
    EXPECT_TRUE(Same(GigaPicture(e), imported));
}

TEST_F(ApplyImportTest, AColourImportIsOneUndoStepOfTheNormalDocumentAndShowsIt) {
    // Starting in Giga mode makes the import's switch to Normal visible as a reported mode change.
    e->SetEditMode(EditMode::Giga);
    NormalDoc(e).Planes[0].PixelPlane[9] = 1;
    CommitMode(e, qm::EditMode::Normal);
    const ScreenImage before = NormalDoc(e).Image.Screen1;
    const GigaImage giga = GigaPicture(e);
    const int undo = NormalDoc(e).UndoCount();
    const ScreenImage imported = RandomImage<ScreenImage>(9);
    e->TakeChanges();
    e->ApplyColourImport(imported);

    EXPECT_TRUE(Same(NormalDoc(e).Image.Screen1, imported));
    EXPECT_EQ(SpaceOf(e).Mode, EditMode::Normal);
    EXPECT_TRUE(e->TakeChanges().Mode);
    EXPECT_EQ(NormalDoc(e).UndoCount(), undo + 1);
    EXPECT_TRUE(Same(GigaPicture(e), giga));
    const int attribute = imported.Attributes[0];
    const int ink = (imported.Bitmap[0] >> 7) & 1;
    // Works out the palette index of pixel (0, 0) independently of the editor: bright adds 8, a
    // set pixel takes the low three bits and a clear one the next three. Attribute 0x45 would give
    // 13 for a set pixel and 8 for a clear one.
    const int index = (attribute & 0x40 ? 8 : 0) + (ink ? attribute & 7 : (attribute >> 3) & 7);
    EXPECT_EQ(NormalDoc(e).Planes[0].ColourPlane[0], SpaceOf(e).Palette.PaletteColour(index));

    e->Undo();
    EXPECT_TRUE(Same(NormalDoc(e).Image.Screen1, before));
    EXPECT_EQ(NormalPixel(9, 0), 1);
}

}  // namespace
}  // namespace qm
