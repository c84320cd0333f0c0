#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/formats/screen_kinds.h"
#include "editor_access.h"
#include "main_window_fixture.h"

namespace {

using MultiGigaModeTest = MainWindowTest;

// Each MultiGigaScreen mode comes from the Mode menu with its own two-screen panel and pens; a
// click on the picture plots on both screens, each in its own pen's colours, in a cell of the
// mode's height.
TEST_F(MultiGigaModeTest, MenuItemsOpenTheirPanelsAndAClickDrawsOnBothScreens) {
    struct Row {
        const char* Item;
        const char* Panel;
        qm::EditMode Mode;
        qm::PenId First;
    };
    const Row rows[] = {
        {"MultiGiga1", "MultiGigaPanel1", qm::EditMode::MultiGiga8x1, qm::PenId::MultiGiga8x1Screen1},
        {"MultiGiga2", "MultiGigaPanel2", qm::EditMode::MultiGiga8x2, qm::PenId::MultiGiga8x2Screen1},
        {"MultiGiga4", "MultiGigaPanel4", qm::EditMode::MultiGiga8x4, qm::PenId::MultiGiga8x4Screen1},
        {"MultiGiga8", "MultiGigaPanel8", qm::EditMode::MultiGiga8x8, qm::PenId::MultiGiga8x8Screen1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Item);
        action(r.Item)->trigger();
        EXPECT_TRUE(action(r.Item)->isChecked());
        EXPECT_EQ(action(r.Item)->text(), QString::fromUtf8(qm::ModeName(r.Mode)));
        EXPECT_EQ(editor->Mode(), r.Mode);
        QWidget* panel = control(r.Panel);
        EXPECT_FALSE(panel->isHidden());
        EXPECT_TRUE(control("ScrollBox3")->isHidden());
        // Its own pens: Hide on the first screen's button switches that pen only.
        auto* hide = panel->findChild<QPushButton*>(QStringLiteral("Button13"));
        ASSERT_NE(hide, nullptr);
        hide->click();
        EXPECT_EQ(editor->PenOf(r.First).Hide, 1);
        EXPECT_EQ(editor->PenOf(qm::PenId::Giga1).Hide, 0);

        hide->click();
        EXPECT_EQ(editor->PenOf(r.First).Hide, 0);

        editor->SetInk(r.First, 2);
        editor->SetPaper(r.First, 6);
        QWidget* view = control("Image2");
        const int z = main->zoom();
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(21 * z + z / 2, 13 * z + z / 2));
        const qm::ModeDocument& d = SpaceOf(editor).Document(r.Mode);
        const qm::Pen& second = d.Pens[1];
        for (int s = 0; s < 2; ++s) {
            EXPECT_EQ(d.Planes[s].PixelPlane[13 * 256 + 21], 1) << s;
            EXPECT_EQ(d.Planes[s].PixelPlane[13 * 256 + 22], 0) << s;
        }
        EXPECT_EQ(d.Planes[0].Attr(21, 13), 6 << 3 | 2);
        EXPECT_EQ(d.Planes[1].Attr(21, 13), second.Paper << 3 | second.Ink);
        // The cell is 8 pixels wide and the mode's height high: the row below it kept its colours.
        const int h = qm::TraitsOf(r.Mode).CellHeight;
        EXPECT_EQ(d.Planes[0].Attr(21, 13 / h * h + h), 0);
        EXPECT_EQ(d.Planes[0].Attr(21, 13 / h * h - 1), 0);
        EXPECT_EQ(editor->UndoCount(), 1);
    }
}

}  // namespace

namespace {

// GigaScreen's Save dialog offers .img after .gsc; a name typed without an extension with that
// entry chosen becomes a 13824-byte .img: both bitmaps, then both sets of attributes.
TEST_F(MultiGigaModeTest, GigaScreenSavesAnImgChosenInTheDialog) {
    action("GigaScreen1")->trigger();
    GigaDoc(editor).Image.Screen1.Bitmap.fill(0x11);
    GigaDoc(editor).Image.Screen2.Bitmap.fill(0x22);
    GigaDoc(editor).Image.Screen1.Attributes.fill(0x33);
    GigaDoc(editor).Image.Screen2.Attributes.fill(0x44);
    UnpackMode(editor, qm::EditMode::Giga);
    fake.saveAnswers.push_back(path("pair"));
    fake.filterAnswers.push_back(1);
    action("Savescreen1")->trigger();
    ASSERT_FALSE(fake.filtersSeen.isEmpty());
    const QStringList entries = fake.filtersSeen.last().split(QLatin1Char('|'));
    ASSERT_GE(entries.size(), 4);
    EXPECT_EQ(entries[0], QStringLiteral("ZX Spectrum GigaScreen file (*.gsc)"));
    EXPECT_EQ(entries[2], QStringLiteral("ZX Spectrum GigaScreen file (*.img)"));
    EXPECT_TRUE(fake.errorsSeen.isEmpty()) << fake.errorsSeen.join(' ').toStdString();
    const QByteArray written = readFile(path("pair.img"));
    ASSERT_EQ(written.size(), 13824);
    EXPECT_EQ(written.left(6144), QByteArray(6144, '\x11'));
    EXPECT_EQ(written.mid(6144, 6144), QByteArray(6144, '\x22'));
    EXPECT_EQ(written.mid(12288, 768), QByteArray(768, '\x33'));
    EXPECT_EQ(written.mid(13056), QByteArray(768, '\x44'));
}

}  // namespace
