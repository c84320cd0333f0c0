#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "editor_access.h"

namespace qm {
namespace {

using test::Bytes;
using test::BytesOf;

class UndoTest : public test::EditorTest {
protected:
    // A stroke in Normal mode that leaves its number in cell 0's attribute and the top-left
    // byte, followed by the mouse-up's snapshot.
    void Stroke(int k) {
        NormalDoc(e).Planes[0].AttrPlane[0] = k & 0x7F;
        for (int m = 0; m < 8; ++m) NormalDoc(e).Planes[0].PixelPlane[m] = (k >> (7 - m)) & 1;
        e->TakeSnapshot();
    }
    // The stroke number the picture shows, checked in the packed image and in the planes.
    int Shown() {
        const int packed = NormalDoc(e).Image.Screen1.Attributes[0];
        EXPECT_EQ(NormalDoc(e).Planes[0].AttrPlane[0], packed) << "not unpacked";
        EXPECT_EQ(NormalDoc(e).Image.Screen1.Bitmap[0], packed);
        return packed;
    }
    void Undo(int times = 1) {
        for (int i = 0; i < times; ++i) e->Undo();
    }
};

TEST_F(UndoTest, ThreeStrokesBackAndForth) {
    for (int k = 1; k <= 3; ++k) Stroke(k);
    EXPECT_EQ(e->UndoCount(), 3);
    Undo();
    EXPECT_EQ(Shown(), 2);
    Undo();
    EXPECT_EQ(Shown(), 1);
    e->TakeChanges();
    e->Redo();
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(e->UndoCount(), 2);
    EXPECT_TRUE(e->TakeChanges().FullRender);
}

// Count 0 restores the picture from before the first snapshot: here the loaded file.
TEST_F(UndoTest, UndoToZeroRestoresThePictureBeforeTheHistory) {
    const Bytes file = test::ReadBytes(RandomFile("a.scr", 6912, 1));
    ASSERT_TRUE(e->LoadScreen(dir / "a.scr"));
    const Bytes loaded = BytesOf(NormalDoc(e).Image.Screen1);
    Stroke(1);
    Stroke(2);
    Undo(2);
    EXPECT_EQ(e->UndoCount(), 0);
    EXPECT_EQ(BytesOf(NormalDoc(e).Image.Screen1), loaded);
    EXPECT_EQ(NormalDoc(e).Planes[0].AttrPlane[0], file[6144] & 0x7F);
    // At 0 Undo only refreshes.
    e->TakeChanges();
    Undo();
    EXPECT_EQ(e->UndoCount(), 0);
    EXPECT_EQ(BytesOf(NormalDoc(e).Image.Screen1), loaded);
    EXPECT_TRUE(e->TakeChanges().FullRender);
    // Redo from 0 brings slot 1 back, and the next snapshot from 0 goes to slot 1.
    e->Redo();
    EXPECT_EQ(Shown(), 1);
    Undo();
    Stroke(7);
    EXPECT_EQ(e->UndoCount(), 1);
    Undo();
    EXPECT_EQ(BytesOf(NormalDoc(e).Image.Screen1), loaded);
}

// After 40 strokes the history holds strokes 9..40; undoing to 0 shows stroke 8, the snapshot
// that was dropped last.
TEST_F(UndoTest, FullHistoryKeepsTheDroppedSnapshotAsItsBase) {
    for (int k = 1; k <= 40; ++k) Stroke(k);
    EXPECT_EQ(e->UndoCount(), 32);
    Undo(31);
    EXPECT_EQ(e->UndoCount(), 1);
    EXPECT_EQ(Shown(), 9);
    Undo();
    EXPECT_EQ(e->UndoCount(), 0);
    EXPECT_EQ(Shown(), 8);
    Undo(5);
    EXPECT_EQ(Shown(), 8);
    for (int i = 0; i < 32; ++i) e->Redo();
    EXPECT_EQ(Shown(), 40);
    EXPECT_EQ(e->UndoCount(), 32);
}

TEST_F(UndoTest, StrokeAfterUndoAtAFullHistoryTakesTheTop) {
    for (int k = 1; k <= 32; ++k) Stroke(k);
    Undo();
    Stroke(99);
    EXPECT_EQ(e->UndoCount(), 32);
    Undo();
    EXPECT_EQ(Shown(), 31);
    e->Redo();
    EXPECT_EQ(Shown(), 99);
}

// A snapshot after Undo discards the later ones: Redo never shows an abandoned or empty slot.
TEST_F(UndoTest, RedoStopsAtTheNewestSnapshot) {
    Stroke(1);
    e->TakeChanges();
    e->Redo();
    EXPECT_EQ(e->UndoCount(), 1);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(e->TakeChanges().FullRender);

    Stroke(2);
    Stroke(3);
    Undo(2);
    Stroke(4);
    e->Redo();
    EXPECT_EQ(e->UndoCount(), 2);
    EXPECT_EQ(Shown(), 4);
}

TEST_F(UndoTest, LoadingTakesNoSnapshot) {
    for (int k = 1; k <= 3; ++k) Stroke(k);
    ASSERT_TRUE(e->LoadScreen(RandomFile("a.scr", 6912, 2)));
    EXPECT_EQ(e->UndoCount(), 3);
    Undo();
    EXPECT_EQ(Shown(), 2);
    e->Redo();
    EXPECT_EQ(Shown(), 3);
}

TEST_F(UndoTest, GigaRestoresBothScreensAndIfliTheMask) {
    e->SetEditMode(EditMode::Giga);
    Scribble(GigaDoc(e).Planes[0], 0, 0, 0x01);
    Scribble(GigaDoc(e).Planes[1], 0, 0, 0x02);
    e->TakeSnapshot();
    const Bytes first = BytesOf(GigaPicture(e));
    Scribble(GigaDoc(e).Planes[0], 9, 9, 0x03);
    Scribble(GigaDoc(e).Planes[1], 9, 9, 0x04);
    e->TakeSnapshot();
    Undo();
    EXPECT_EQ(BytesOf(GigaPicture(e)), first);
    EXPECT_EQ(GigaDoc(e).Planes[1].PixelPlane[9 * 256 + 9], 0);
    EXPECT_EQ(NormalDoc(e).UndoCount(), 0);

    e->SetEditMode(EditMode::Ifli);
    IfliDoc(e).Mask.fill(MaskScreen1);
    e->TakeSnapshot();
    IfliDoc(e).Mask.fill(MaskScreen2);
    e->TakeSnapshot();
    Undo();
    EXPECT_EQ(IfliDoc(e).Mask[77], MaskScreen1);
    EXPECT_EQ(IfliDoc(e).Image.MaskBytes[77], MaskScreen1);
    Undo();
    EXPECT_EQ(IfliDoc(e).Mask[77], MaskInterlace);  // as it was before the first snapshot
    EXPECT_EQ(GigaDoc(e).UndoCount(), 1);
}

TEST_F(UndoTest, FlashColorOnlyRedraws) {
    Stroke(5);
    e->SetEditMode(EditMode::Flash);
    const ViewPicture edit = e->EditView();
    e->TakeChanges();
    e->Undo();
    e->Redo();
    EXPECT_EQ(NormalDoc(e).UndoCount(), 1);
    EXPECT_EQ(e->UndoCount(), 0);
    EXPECT_EQ(e->EditView().Pixels, edit.Pixels);
    EXPECT_TRUE(e->TakeChanges().FullRender);
    e->TakeSnapshot();
    EXPECT_EQ(NormalDoc(e).UndoCount(), 1);
}

TEST_F(UndoTest, PutUndoScreenIsANormalSnapshotInAnyMode) {
    e->SetEditMode(EditMode::Giga);
    NormalDoc(e).Planes[0].AttrPlane[0] = 0x4A;
    NormalDoc(e).Planes[0].ColourPlane[0] = 0x123;  // stale: the unpack recomputes it
    qm::EditorTestAccess::PutUndoScreen(EditorOf(e));
    EXPECT_EQ(NormalDoc(e).UndoCount(), 1);
    EXPECT_EQ(GigaDoc(e).UndoCount(), 0);
    EXPECT_EQ(NormalDoc(e).Image.Screen1.Attributes[0], 0x4A);
    EXPECT_EQ(NormalDoc(e).Planes[0].ColourPlane[0], DefaultPalette().Entries[8 + 1]);
    EXPECT_TRUE(e->TakeChanges().FullRender);
}

}  // namespace
}  // namespace qm
