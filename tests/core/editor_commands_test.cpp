#include <gtest/gtest.h>

#include "core/screen/screen_address.h"
#include "editor_in_temp_dir.h"

namespace qm {
namespace {

using test::Bytes;
using test::BytesOf;

// The per-half commands of both two-screen panels.
struct Half {
    EditMode mode;
    int screen;
    PenId pen;
    ScreenImage& (*image)(Editor&, int screen);
    ScreenPlanes& (*planes)(Editor&, int screen);
    const char* autosave;
};

ScreenImage& GigaHalf(Editor& e, int s) {
    return s == 1 ? e.GigaScreens.Screen1 : e.GigaScreens.Screen2;
}
ScreenImage& IfliHalf(Editor& e, int s) {
    return s == 1 ? e.IfliScreens.Screen1 : e.IfliScreens.Screen2;
}
ScreenPlanes& GigaPlanes(Editor& e, int s) {
    return s == 1 ? e.GigaPlanes1 : e.GigaPlanes2;
}
ScreenPlanes& IfliPlanes(Editor& e, int s) {
    return s == 1 ? e.IfliPlanes1 : e.IfliPlanes2;
}

const Half Halves[] = {
    {EditMode::Giga, 1, PenId::Giga1, GigaHalf, GigaPlanes, "autosave.gsc"},
    {EditMode::Giga, 2, PenId::Giga2, GigaHalf, GigaPlanes, "autosave.gsc"},
    {EditMode::Ifli, 1, PenId::Ifli1, IfliHalf, IfliPlanes, "autosave.icr"},
    {EditMode::Ifli, 2, PenId::Ifli2, IfliHalf, IfliPlanes, "autosave.icr"},
};

class HalfCommandTest : public test::EditorTest {
protected:
    // Strokes on both screens, not yet committed; the IFLI mask gets a recognisable shape.
    void DrawOnBoth(const Half& h) {
        e().SetEditMode(h.mode);
        Scribble(h.planes(e(), 1), 10, 20, 0x11);
        Scribble(h.planes(e(), 2), 30, 40, 0x22);
        e().LineMask.fill(MaskScreen2);
        e().TakeChanges();
    }
    static int Other(const Half& h) { return 3 - h.screen; }
};

// The other screen keeps its strokes, the loaded screen is the file; in IFLI the mask stays;
// neither the document name nor the undo history changes.
TEST_F(HalfCommandTest, LoadReplacesOneScreenOnly) {
    for (const Half& h : Halves) {
        DrawOnBoth(h);
        const std::string name = e().DocumentName();
        const int count = e().UndoCount();
        const Bytes file =
            test::ReadBytes(RandomFile("half.scr", 7000, ModeIndex(h.mode) * 10 + h.screen));
        ASSERT_TRUE(e().LoadHalf(h.mode, h.screen, dir / "half.scr"));
        EXPECT_EQ(BytesOf(h.image(e(), h.screen)), Bytes(file.begin(), file.begin() + 6912));
        const ScreenPlanes& other = h.planes(e(), Other(h));
        if (Other(h) == 1) {
            EXPECT_EQ(other.PixelPlane[20 * 256 + 10], 1);
        }
        if (Other(h) == 2) {
            EXPECT_EQ(other.PixelPlane[40 * 256 + 30], 1);
        }
        if (h.mode == EditMode::Ifli) {
            EXPECT_EQ(e().LineMask[100], MaskScreen2);
        }
        EXPECT_EQ(e().DocumentName(), name);
        EXPECT_EQ(e().UndoCount(), count);
        EXPECT_TRUE(e().TakeChanges().FullRender);
        // The commit before the load wrote the autosave of the picture with both strokes.
        EXPECT_EQ(test::ReadBytes(dir / h.autosave).size(),
                  h.mode == EditMode::Giga ? 13824u : 14080u);
    }
}

TEST_F(HalfCommandTest, FailedLoadKeepsTheScreenAndTheStrokes) {
    for (const Half& h : Halves) {
        DrawOnBoth(h);
        RandomFile("short.scr", 6911, 3);
        EXPECT_FALSE(e().LoadHalf(h.mode, h.screen, dir / "short.scr"));
        const EditorChanges changes = e().TakeChanges();
        EXPECT_EQ(changes.Messages,
                  std::vector<std::string>{(dir / "short.scr") + ": Read beyond end of file"});
        EXPECT_FALSE(changes.FullRender);
        // Committed, so the strokes are in the image now, and still in the planes.
        EXPECT_EQ(h.image(e(), 1).Bitmap[BitmapIndex(10, 20)], 0x20);
        EXPECT_EQ(h.planes(e(), 1).PixelPlane[20 * 256 + 10], 1);
    }
}

TEST_F(HalfCommandTest, SaveWritesTheCommittedScreen) {
    for (const Half& h : Halves) {
        DrawOnBoth(h);
        EXPECT_EQ(e().HalfSavePreset(), e().NormalFileName);
        const std::string out = dir / "out.scr";
        ASSERT_TRUE(e().SaveHalf(h.mode, h.screen, out));
        EXPECT_EQ(test::ReadBytes(out), BytesOf(h.image(e(), h.screen)));
        EXPECT_EQ(test::ReadBytes(out)[6144 + (h.screen == 1 ? 2 * 32 + 1 : 5 * 32 + 3)],
                  h.screen == 1 ? 0x11 : 0x22);
        EXPECT_FALSE(e().TakeChanges().FullRender);
        EXPECT_EQ(e().NormalFileName, "ZX Spectrum screen file");
    }
    EXPECT_FALSE(e().SaveHalf(EditMode::Giga, 1, dir / "nowhere/out.scr"));
    EXPECT_EQ(e().TakeChanges().Messages.size(), 1u);
}

TEST_F(HalfCommandTest, CancelledLoadAndSaveDoNothing) {
    DrawOnBoth(Halves[0]);
    e().Autosave1Click();
    EXPECT_TRUE(e().LoadHalf(EditMode::Giga, 1, std::nullopt));
    EXPECT_TRUE(e().SaveHalf(EditMode::Giga, 1, std::nullopt));
    EXPECT_EQ(e().GigaScreens.Screen1.Bitmap, ScreenImage{}.Bitmap);  // not even committed
    EXPECT_TRUE(dir.Names().empty());
}

TEST_F(HalfCommandTest, ClsFillsOneScreenWithItsPenColours) {
    for (const Half& h : Halves) {
        DrawOnBoth(h);
        Pen& pen = e().PenOf(h.pen);
        pen.Ink = 2, pen.Paper = 5, pen.Bright = 1;
        e().ClsHalf(h.mode, h.screen);
        const ScreenImage& cleared = h.image(e(), h.screen);
        EXPECT_EQ(cleared.Bitmap, ScreenImage{}.Bitmap);
        for (int i = 0; i < CellCount; ++i) ASSERT_EQ(cleared.Attributes[i], 0x6A);
        EXPECT_EQ(h.planes(e(), h.screen).AttrPlane[0], 0x6A);
        // The other screen's stroke was committed first and stays.
        const ScreenImage& other = h.image(e(), Other(h));
        EXPECT_EQ(other.Attributes[Other(h) == 1 ? 2 * 32 + 1 : 5 * 32 + 3],
                  Other(h) == 1 ? 0x11 : 0x22);
        if (h.mode == EditMode::Ifli) {
            EXPECT_EQ(e().LineMask[0], MaskScreen2);
        }
        EXPECT_TRUE(e().TakeChanges().FullRender);
        pen = e().PenOf(h.pen).TwoScreen ? Pen::TwoScreenDefault() : Pen::NormalDefault();
    }
}

using NewAndClearTest = test::EditorTest;

// New: bitmap empty, every cell in the Normal pen's colours; the name, the undo history and the
// status bar stay (the views are redrawn, but it is no full refresh).
TEST_F(NewAndClearTest, NewClearsTheNormalScreenInItsColours) {
    ASSERT_TRUE(e().Loadscreen1Click(RandomFile("a.scr", 6912, 1)));
    e().TakeSnapshot();
    e().TakeChanges();
    e().NormalPen.Ink = 3, e().NormalPen.Paper = 6, e().NormalPen.Bright = 1;
    e().New1Click(true);
    EXPECT_EQ(e().NormalScreen.Bitmap, ScreenImage{}.Bitmap);
    for (int i = 0; i < CellCount; ++i) ASSERT_EQ(e().NormalScreen.Attributes[i], 0x73);
    EXPECT_EQ(e().NormalFileName, dir / "a.scr");
    EXPECT_EQ(e().UndoCount(), 1);
    const EditorChanges changes = e().TakeChanges();
    EXPECT_FALSE(changes.FullRender);
    EXPECT_FALSE(changes.Empty());
    EXPECT_TRUE(changes.EditViewRendered);
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            ASSERT_EQ(e().PreviewPicture.ColourAt(x, y), 0x00EEEEu);
            ASSERT_EQ(e().EditPicture.ColourAt(x, y), 0x00EEEEu);
        }
}

TEST_F(NewAndClearTest, NewDoesNothingUnconfirmedOrOutsideNormalMode) {
    ASSERT_TRUE(e().Loadscreen1Click(RandomFile("a.scr", 6912, 2)));
    const Bytes normal = BytesOf(e().NormalScreen);
    e().New1Click(false);
    EXPECT_EQ(BytesOf(e().NormalScreen), normal);
    for (EditMode mode : {EditMode::Giga, EditMode::Flash, EditMode::Ifli}) {
        e().SetEditMode(mode);
        ASSERT_TRUE(e().Loadscreen1Click(
            RandomFile("m", mode == EditMode::Ifli ? 14016 : 13824, ModeIndex(mode))));
        const Bytes giga = BytesOf(e().GigaScreens), flash = BytesOf(e().FlashScreen),
                    ifli = BytesOf(e().IfliScreens);
        e().TakeChanges();
        e().New1Click(true);
        EXPECT_EQ(BytesOf(e().NormalScreen), normal);
        EXPECT_EQ(BytesOf(e().GigaScreens), giga);
        EXPECT_EQ(BytesOf(e().FlashScreen), flash);
        EXPECT_EQ(BytesOf(e().IfliScreens), ifli);
        EXPECT_TRUE(e().TakeChanges().Empty());
    }
}

TEST_F(NewAndClearTest, ClearScreenByMode) {
    for (const Half& h : Halves) {
        e().PenOf(h.pen).Ink = 1, e().PenOf(h.pen).Paper = 2, e().PenOf(h.pen).Bright = 1;
    }
    e().NormalPen.Paper = 1;
    // Normal: the Normal pen's colours, as New.
    Scribble(e().NormalPlanes, 5, 5, 0x07);
    e().Clearscreen1Click(true);
    for (int i = 0; i < CellCount; ++i) ASSERT_EQ(e().NormalScreen.Attributes[i], 0x0F);
    EXPECT_EQ(e().NormalPlanes.PixelPlane[5 * 256 + 5], 0);  // the stroke is discarded
    EXPECT_TRUE(e().TakeChanges().FullRender);

    // GigaScreen: both screens zero, whatever the pens.
    e().SetEditMode(EditMode::Giga);
    ASSERT_TRUE(e().Loadscreen1Click(RandomFile("g.gsc", 13824, 7)));
    Scribble(e().GigaPlanes2, 5, 5, 0x07);
    e().Clearscreen1Click(true);
    EXPECT_EQ(BytesOf(e().GigaScreens), Bytes(13824, 0));
    EXPECT_EQ(e().GigaPlanes2.PixelPlane[5 * 256 + 5], 0);

    e().SetEditMode(EditMode::Flash);
    ASSERT_TRUE(e().Loadscreen1Click(RandomFile("f.fcr", 6912, 8)));
    e().Clearscreen1Click(true);
    EXPECT_EQ(BytesOf(e().FlashScreen), Bytes(6912, 0));

    // IFLI: the whole picture, mask included.
    e().SetEditMode(EditMode::Ifli);
    Bytes ifli = test::RandomBytes(14016, 9);
    std::fill(ifli.begin() + 13824, ifli.end(), 1);
    test::WriteBytes(dir / "i.icr", ifli);
    ASSERT_TRUE(e().Loadscreen1Click(dir / "i.icr"));
    ASSERT_EQ(e().LineMask[150], MaskScreen1);
    e().Clearscreen1Click(true);
    const Bytes cleared = BytesOf(e().IfliScreens);
    EXPECT_EQ(Bytes(cleared.begin(), cleared.begin() + 14016), Bytes(14016, 0));
    for (int y = 0; y < ScreenHeight; ++y) ASSERT_EQ(e().LineMask[y], MaskInterlace) << y;
    // No commit before clearing, so no autosave either.
    EXPECT_FALSE(std::filesystem::exists(dir / "autosave.gsc"));
    EXPECT_FALSE(std::filesystem::exists(dir / "autosave.icr"));
}

TEST_F(NewAndClearTest, UnconfirmedClearChangesNothing) {
    for (EditMode mode : {EditMode::Normal, EditMode::Giga, EditMode::Flash, EditMode::Ifli}) {
        e().SetEditMode(mode);
        ASSERT_TRUE(e().Loadscreen1Click(RandomFile("m", 14016, ModeIndex(mode))));
        const Bytes all = BytesOf(e().NormalScreen);
        const Bytes two = BytesOf(e().GigaScreens), ifli = BytesOf(e().IfliScreens);
        e().TakeChanges();
        e().Clearscreen1Click(false);
        EXPECT_EQ(BytesOf(e().NormalScreen), all);
        EXPECT_EQ(BytesOf(e().GigaScreens), two);
        EXPECT_EQ(BytesOf(e().IfliScreens), ifli);
        EXPECT_FALSE(e().TakeChanges().FullRender);
    }
}

}  // namespace
}  // namespace qm
