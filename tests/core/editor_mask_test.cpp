/*
 * Checks how IFLI mode chooses, row by row, whether screen 1, screen 2 or a mix of both is shown.
 * The fixture gives the screens different paper colours, so the colour of a row tells which mask
 * value was used. The tests then send pointer events, single-row calls or presets and compare the
 * working mask, the image's mask bytes and the rendered views. Changes are drained before an
 * action whenever a test inspects what that action reported.
 */
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "editor_access.h"

namespace qm {
namespace {

class LineMaskTest : public test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        SpaceOf(e).Mode = EditMode::Ifli;
        // Screen1 red paper, Screen2 green paper, so each rule shows a different colour.
        IfliDoc(e).Planes[0].AttrPlane.fill(2 * 8);
        IfliDoc(e).Planes[1].AttrPlane.fill(4 * 8);
        CommitMode(e, qm::EditMode::Ifli);
        UnpackMode(e, qm::EditMode::Ifli);
        e->RefreshViews();
        // Drops the changes made by this setup; the out-of-range test needs an empty list to start
        // from.
        e->TakeChanges();
    }
    TColor Red() const { return SpaceOf(e).Palette.PaletteColour(2); }
    TColor Green() const { return SpaceOf(e).Palette.PaletteColour(4); }
    // Sends a move with no press before it. The column is fixed because a mask value covers the
    // whole row.
    void Drag(unsigned shift, int row) { e->MoveOnView(shift, 10, row); }
};

// With several keys held, Shift wins over Alt and Alt wins over Ctrl.
TEST_F(LineMaskTest, ModifierKeysWithTheLeftButtonSetThePointerRow) {
    struct {
        unsigned keys;
        int expected;
    } cases[] = {
        {ssCtrl, MaskScreen1},
        {ssAlt, MaskScreen2},
        {ssShift, MaskInterlace},
        {ssCtrl | ssAlt, MaskScreen2},
        {ssCtrl | ssShift, MaskInterlace},
        {ssCtrl | ssAlt | ssShift, MaskInterlace},
    };
    for (const auto& c : cases) {
        // Starts from a value other than the expected one, so a drag that does nothing fails.
        IfliDoc(e).Mask[20] = c.expected == MaskScreen1 ? MaskScreen2 : MaskScreen1;
        Drag(ssLeft | c.keys, 20);
        EXPECT_EQ(IfliDoc(e).Mask[20], c.expected) << "keys " << c.keys;
        EXPECT_EQ(IfliDoc(e).Image.MaskBytes[20], c.expected) << "keys " << c.keys;
    }
}

// Each drag lacks one condition: the left button, any button, a key, then the mode. Separate rows
// show which one slipped through.
TEST_F(LineMaskTest, MaskDragNeedsIfliTheLeftButtonAndAKey) {
    Drag(ssRight | ssCtrl, 30);
    Drag(ssCtrl, 31);
    Drag(ssLeft, 32);
    SpaceOf(e).Mode = EditMode::Giga;
    Drag(ssLeft | ssCtrl, 33);
    for (int r : {30, 31, 32, 33}) EXPECT_EQ(IfliDoc(e).Mask[r], MaskInterlace) << r;
}

TEST_F(LineMaskTest, APressWithAKeySetsNothingUntilTheFirstMove) {
    e->PressOnView(ButtonLeft, ssCtrl, 10, 40);
    EXPECT_EQ(IfliDoc(e).Mask[40], MaskInterlace);
    Drag(ssLeft | ssCtrl, 40);
    EXPECT_EQ(IfliDoc(e).Mask[40], MaskScreen1);
    const int before = IfliDoc(e).UndoCount();
    e->ReleaseOnView(ButtonLeft, ssCtrl, 10, 40);
    EXPECT_EQ(IfliDoc(e).UndoCount(), before + 1);
    // The count before the release is also the index of the slot the release fills.
    EXPECT_EQ(IfliDoc(e).History()->Pictures.Slots[before].MaskBytes[40], MaskScreen1);
}

TEST_F(LineMaskTest, MaskMoveDuringAStrokePlotsNothing) {
    e->PressOnView(ButtonLeft, 0, 100, 60);
    // Copied after the press, so the dot from the press itself is not counted as a difference.
    const auto ink = IfliDoc(e).Planes[0].PixelPlane;
    e->MoveOnView(ssLeft | ssAlt, 120, 70);
    EXPECT_EQ(ink, IfliDoc(e).Planes[0].PixelPlane);
    EXPECT_EQ(IfliDoc(e).Mask[70], MaskScreen2);
    e->MoveOnView(ssLeft, 130, 70);  // key let go: the stroke draws again
    EXPECT_EQ(IfliDoc(e).Planes[0].PixelPlane[70 * 256 + 130], 1);
    e->ReleaseOnView(ButtonLeft, 0, 0, 0);
}

TEST_F(LineMaskTest, RowsOutsideThePictureChangeNothing) {
    const LineMaskArray mask = IfliDoc(e).Mask;
    const auto bytes = IfliDoc(e).Image.MaskBytes;
    const ViewPicture edit = e->EditView();
    // Valid rows are 0 to 191, so -1 and 192 test the edges.
    for (int y : {-1, -12, 192, 625}) {
        e->MoveOnView(ssLeft | ssCtrl, 10, y);
        e->SetMaskLine(y, MaskScreen2);
    }
    EXPECT_EQ(mask, IfliDoc(e).Mask);
    EXPECT_EQ(bytes, IfliDoc(e).Image.MaskBytes);
    EXPECT_EQ(edit.Pixels, e->EditView().Pixels);
    EXPECT_TRUE(e->TakeChanges().Empty());
}

TEST_F(LineMaskTest, SetMaskLineRedrawsTheRowWithoutHideOrGrid) {
    SpaceOf(e).Grid = 1;
    IfliDoc(e).Pens[0].Hide = 1;
    e->RefreshViews();
    e->TakeChanges();
    ASSERT_EQ(e->EditView().ColourAt(0, 16), 0xFFFFFFu);  // grid dot
    // Screen 1 is hidden and counts as black, so an interlaced row shows green at half strength.
    ASSERT_EQ(e->EditView().ColourAt(1, 16), HalveColour(Green()));

    Drag(ssLeft | ssShift, 16);
    const EditorChanges area = e->TakeChanges();
    EXPECT_EQ(area.Top, 16);
    // Bottom is exclusive: 16 to 17 is one row.
    EXPECT_EQ(area.Bottom, 17);
    EXPECT_EQ(area.Left, 0);
    EXPECT_EQ(area.Right, 256);
    for (int x : {0, 1, 8, 255}) {
        EXPECT_EQ(e->EditView().ColourAt(x, 16), MixColours(Red(), Green())) << x;
        EXPECT_EQ(e->PreviewView().ColourAt(x, 16), MixColours(Red(), Green())) << x;
    }
    Drag(ssLeft | ssCtrl, 17);
    EXPECT_EQ(e->EditView().ColourAt(5, 17), Red());  // hidden screen, shown until a refresh
    e->RefreshViews();
    // The refresh applies Hide again: row 17 shows only screen 1, which is hidden, so it turns
    // black.
    EXPECT_EQ(e->EditView().ColourAt(5, 17), 0u);
    EXPECT_EQ(e->EditView().ColourAt(0, 16), 0xFFFFFFu);
}

TEST_F(LineMaskTest, PresetsSetEveryRowAndRefresh) {
    struct {
        MaskPreset preset;
        int (*expected)(int row);
    } cases[] = {
        {MaskPreset::Alternate, [](int r) { return r % 2 == 0 ? 1 : 2; }},
        {MaskPreset::FourRows, [](int r) { return r % 8 < 4 ? 1 : 2; }},
        {MaskPreset::AllInterlaced, [](int) { return 3; }},
    };
    for (const auto& c : cases) {
        e->SetMaskPreset(c.preset);
        // Taking the changes on every pass makes each preset ask for its own full render.
        EXPECT_TRUE(e->TakeChanges().FullRender);
        for (int r = 0; r < 192; ++r) {
            ASSERT_EQ(IfliDoc(e).Mask[r], c.expected(r)) << r;
            ASSERT_EQ(IfliDoc(e).Image.MaskBytes[r], c.expected(r)) << r;
            const TColor shown = c.expected(r) == 1   ? Red()
                                 : c.expected(r) == 2 ? Green()
                                                      : MixColours(Red(), Green());
            ASSERT_EQ(e->PreviewView().ColourAt(100, r), shown) << r;
        }
    }
}

}  // namespace
}  // namespace qm
