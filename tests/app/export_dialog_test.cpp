#include "app/export/export_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>

#include "../core/spectrum_files.h"
#include "bmp_reader.h"
#include "main_window_fixture.h"
#include "editor_access.h"

using namespace qm::app;

namespace {

using qm::test::BmpFile;

class ExportDialogTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A busy picture: every attribute and many pixel patterns.
        for (int i = 0; i < 6144; ++i)
            NormalDoc(editor).Image.Screen1.Bitmap[i] = static_cast<std::uint8_t>(i * 13);
        for (int i = 0; i < 768; ++i)
            NormalDoc(editor).Image.Screen1.Attributes[i] = static_cast<std::uint8_t>(i & 0x7F);
        UnpackMode(editor, qm::EditMode::Normal);
        editor->RefreshViews();
        dialog = windows.Export;
        pixelFormat = dialog->findChild<QComboBox*>(QStringLiteral("PixelFormat"));
        ASSERT_NE(pixelFormat, nullptr);
    }
    // Filter entries: 0 BMP, 1 PNG, 2 GIF, 3 (GigaScreen only) the animation.
    void exportTo(const QString& name, int filter = 0) {
        dialog->showExport();
        fake.saveAnswers.push_back(pathOf(name));
        fake.filterAnswers.push_back(filter);
        dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    }
    // The picture of a file Qt reads, in 0xRRGGBB.
    QImage readImage(const QString& name) const {
        return QImage(pathOf(name)).convertToFormat(QImage::Format_RGB32);
    }
    static int PixelsDiffering(const QImage& image, const BmpFile& bmp) {
        int wrong = 0;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x) wrong += (image.pixel(x, y) & 0xFFFFFF) != bmp.At(x, y);
        return wrong;
    }
    static std::uint32_t rgbOf(qm::ViewPixel p) { return p & 0xFFFFFF; }
    BmpFile readBmp(const QString& name) const {
        return qm::test::ReadBmpFile(QFile::encodeName(pathOf(name)).toStdString());
    }

    ExportDialog* dialog = nullptr;
    QComboBox* pixelFormat = nullptr;
};

TEST_F(ExportDialogTest, PreviewShowsTheEditViewWithoutGridDots) {
    editor->ToggleGrid();
    ASSERT_EQ(SpaceOf(editor).Grid, 1);
    dialog->showExport();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());  // the main window stays usable
    const QImage shown = dialog->findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().toImage();
    const qm::ViewPicture picture = editor->ExportPicture();
    int wrong = 0, gridDotsDiffer = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) {
            wrong += (shown.pixel(x, y) & 0xFFFFFF) != rgbOf(picture.At(x, y));
            gridDotsDiffer +=
                x % 8 == 0 && y % 8 == 0 && picture.At(x, y) != editor->EditView().At(x, y);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(gridDotsDiffer, 0);
}

// The file holds 256 x 192 pixels at the depth its item names, whatever was chosen before;
// with none chosen, at 24 bits.
TEST_F(ExportDialogTest, WritesTheChosenDepth) {
    ASSERT_EQ(pixelFormat->count(), 4);
    EXPECT_EQ(pixelFormat->currentIndex(), -1);
    struct Case {
        int index;  // -1: nothing picked
        int bits;
        int tolerance;  // per channel, what the depth can keep of eight bits
    } cases[] = {{-1, 24, 0}, {2, 24, 0}, {3, 32, 0}, {1, 16, 8}, {0, 8, 0}};
    const qm::ViewPicture picture = editor->ExportPicture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        if (c.index >= 0) {
            EXPECT_EQ(pixelFormat->itemText(c.index), QStringLiteral("%1bit").arg(c.bits));
        }
        pixelFormat->setCurrentIndex(c.index);
        const QString name = QStringLiteral("pic%1").arg(c.bits);
        exportTo(name);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(fake.errorsSeen.isEmpty())
            << fake.errorsSeen.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(
            fake.filtersSeen.last().startsWith(QStringLiteral("BitMap files (*.bmp)|*.BMP|")))
            << fake.filtersSeen.last().toStdString();
        const BmpFile bmp = readBmp(name + QStringLiteral(".bmp"));
        ASSERT_EQ(bmp.error, "");
        EXPECT_EQ(bmp.bits, c.bits);
        EXPECT_EQ(bmp.width, 256);
        EXPECT_EQ(bmp.height, 192);
        EXPECT_EQ(bmp.fileSize, bmp.actualSize);
        int wrong = 0;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x) {
                const std::uint32_t want = rgbOf(picture.At(x, y)), got = bmp.At(x, y);
                for (int shift : {0, 8, 16})
                    wrong += std::abs(int((want >> shift) & 0xFF) - int((got >> shift) & 0xFF)) >
                             c.tolerance;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(ExportDialogTest, DepthStaysChosenForLaterExports) {
    pixelFormat->setCurrentIndex(1);
    exportTo(QStringLiteral("first"));
    exportTo(QStringLiteral("second"));
    EXPECT_EQ(readBmp(QStringLiteral("second.bmp")).bits, 16);
    EXPECT_EQ(pixelFormat->currentIndex(), 1);
}

TEST_F(ExportDialogTest, FileNamesGainTheBmpEndingOnce) {
    struct Case {
        const char* typed;
        const char* written;
    } cases[] = {{"pic", "pic.bmp"},
                 {"pic.bmp", "pic.bmp"},
                 {"shot.BMP", "shot.BMP"},
                 {"Ökrös képe", "Ökrös képe.bmp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        exportTo(QString::fromUtf8(c.typed));
        EXPECT_TRUE(QFile::exists(pathOf(QString::fromUtf8(c.written))));
    }
    const QStringList files =
        QDir(dir.path())
            .entryList({QStringLiteral("*.bmp*"), QStringLiteral("*.BMP*")}, QDir::Files);
    EXPECT_EQ(files.size(), 3) << files.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
}

// A name of a kind Export does not write is refused with the reason; nothing is written, not
// even under a name with the format's extension added.
TEST_F(ExportDialogTest, NameOfAnotherKindIsRefused) {
    const QByteArray screen(6912, 'x');
    QFile old(pathOf(QStringLiteral("pic.scr")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(screen);
    old.close();
    exportTo(QStringLiteral("pic.scr"));
    exportTo(QStringLiteral("notes.txt"), 1);
    ASSERT_EQ(fake.errorsSeen.size(), 2);
    EXPECT_EQ(fake.errorsSeen[0], pathOf(QStringLiteral("pic.scr")) +
                                      QStringLiteral(": ZX Spectrum screen file; Export writes "
                                                     ".bmp, .png or .gif"));
    EXPECT_EQ(fake.errorsSeen[1],
              pathOf(QStringLiteral("notes.txt")) +
                  QStringLiteral(": not a kind of file Export writes (.bmp, .png or .gif)"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("pic.scr")});
    QFile kept(pathOf(QStringLiteral("pic.scr")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), screen);
}

TEST_F(ExportDialogTest, CancelWritesNothing) {
    dialog->showExport();
    dialog->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(fake.filtersSeen.isEmpty());  // no file dialog
    dialog->showExport();
    dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->click();  // file dialog cancelled
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(fake.filtersSeen.size(), 1);
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.bmp")}, QDir::Files).isEmpty());
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
}

TEST_F(ExportDialogTest, FailedWriteIsReportedAndLeavesTheViews) {
    const qm::ViewPicture before = editor->PreviewView();
    exportTo(QStringLiteral("no-such-folder/pic"));
    ASSERT_EQ(fake.errorsSeen.size(), 1);
    EXPECT_TRUE(fake.errorsSeen[0].contains(pathOf(QStringLiteral("no-such-folder/pic.bmp"))))
        << fake.errorsSeen[0].toStdString();
    EXPECT_EQ(editor->PreviewView().Pixels, before.Pixels);
}

// PNG and GIF hold the very picture the BMP export writes, at the same size; a name without an
// extension gains the chosen format's, and one with a picture's extension is written as that.
TEST_F(ExportDialogTest, EachFilterWritesItsFormat) {
    exportTo(QStringLiteral("ref"));
    const BmpFile bmp = readBmp(QStringLiteral("ref.bmp"));
    ASSERT_EQ(bmp.error, "");
    ASSERT_EQ(fake.filtersSeen.last(),
              QStringLiteral("BitMap files (*.bmp)|*.BMP|PNG image (*.png)|*.png|"
                             "GIF image (*.gif)|*.gif"));
    struct Case {
        const char* typed;
        int filter;
        const char* written;
        const char* format;
    } cases[] = {{"pic", 1, "pic.png", "png"},
                 {"pic.PNG", 1, "pic.PNG", "png"},
                 {"pic", 2, "pic.gif", "gif"},
                 {"still.bmp", 1, "still.bmp", "bmp"},
                 {"shot.png", 2, "shot.png", "png"},
                 {"exp1.png", 0, "exp1.png", "png"},
                 {"exp2.gif", 0, "exp2.gif", "gif"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        exportTo(QString::fromUtf8(c.typed), c.filter);
        EXPECT_TRUE(fake.errorsSeen.isEmpty())
            << fake.errorsSeen.join(QLatin1Char('\n')).toStdString();
        QImageReader reader(pathOf(QString::fromUtf8(c.written)));
        EXPECT_EQ(reader.format(), QByteArray(c.format));
        const QImage image = readImage(QString::fromUtf8(c.written));
        ASSERT_EQ(image.size(), QSize(256, 192));
        EXPECT_EQ(PixelsDiffering(image, bmp), 0);
    }
    for (const char* added : {"shot.png.gif", "exp1.png.bmp", "exp2.gif.bmp"})
        EXPECT_FALSE(QFile::exists(pathOf(QString::fromLatin1(added)))) << added;
}

// The file dialog asked about the name as typed; a file that the added extension names is asked
// about before it is replaced.
TEST_F(ExportDialogTest, AFileTheAddedExtensionNamesIsAskedAbout) {
    const QByteArray old("not yet a picture");
    QFile file(pathOf(QStringLiteral("pic.bmp")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();
    fake.yesNoAnswers = {false, true};
    exportTo(QStringLiteral("pic"));
    ASSERT_EQ(fake.questionsSeen,
              QStringList({QStringLiteral("pic.bmp already exists. Replace it?")}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    file.close();
    exportTo(QStringLiteral("pic"));
    EXPECT_EQ(readBmp(QStringLiteral("pic.bmp")).error, "");
    exportTo(QStringLiteral("pic.bmp"));
    EXPECT_EQ(fake.questionsSeen.size(), 2);
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
}

TEST_F(ExportDialogTest, FailedPngAndGifWritesNameTheFile) {
    exportTo(QStringLiteral("no-such-folder/pic"), 1);
    exportTo(QStringLiteral("no-such-folder/pic"), 2);
    ASSERT_EQ(fake.errorsSeen.size(), 2);
    EXPECT_TRUE(fake.errorsSeen[0].startsWith(pathOf(QStringLiteral("no-such-folder/pic.png: "))))
        << fake.errorsSeen[0].toStdString();
    EXPECT_TRUE(fake.errorsSeen[1].startsWith(pathOf(QStringLiteral("no-such-folder/pic.gif: "))))
        << fake.errorsSeen[1].toStdString();
}

// Only a GigaScreen offers the animation: its two screens in turn, each as the edit view shows a
// Normal screen, 2/100 s each, for ever. Chosen from the main window's Export command.
TEST_F(ExportDialogTest, GigaScreenExportsItsScreensAlternating) {
    exportTo(QStringLiteral("normal"), 3);  // no such entry in Normal mode: a BMP
    EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral("normal.bmp"))));
    EXPECT_FALSE(fake.filtersSeen.last().contains(QStringLiteral("Animated")));

    // Each screen's reference: the BMP export of it as a Normal screen.
    const qm::ScreenImage screens[] = {NormalDoc(editor).Image.Screen1, qm::test::RandomScreen(21)};
    NormalDoc(editor).Image.Screen1 = screens[1];
    UnpackMode(editor, qm::EditMode::Normal);
    editor->RefreshViews();
    exportTo(QStringLiteral("second"));
    NormalDoc(editor).Image.Screen1 = screens[0];
    UnpackMode(editor, qm::EditMode::Normal);
    editor->RefreshViews();
    exportTo(QStringLiteral("first"));
    const BmpFile wanted[] = {readBmp(QStringLiteral("first.bmp")),
                              readBmp(QStringLiteral("second.bmp"))};

    GigaDoc(editor).Image.Screen1 = screens[0];
    GigaDoc(editor).Image.Screen2 = screens[1];
    UnpackMode(editor, qm::EditMode::Giga);
    editor->ToggleGrid();  // the animation leaves the grid out, as the BMP export does
    main->onGigaMode();
    main->onExport();
    ASSERT_TRUE(dialog->isVisible());
    fake.saveAnswers.push_back(pathOf(QStringLiteral("anim")));
    fake.filterAnswers.push_back(3);
    dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    ASSERT_TRUE(fake.errorsSeen.isEmpty()) << fake.errorsSeen.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(fake.filtersSeen.last().endsWith(
        QStringLiteral("|Animated GIF, both screens (*.gif)|*.gif")));

    QImageReader reader(pathOf(QStringLiteral("anim.gif")));
    ASSERT_TRUE(reader.supportsAnimation());
    EXPECT_EQ(reader.imageCount(), 2);
    EXPECT_TRUE(reader.loopCount() == -1 || reader.loopCount() == 0) << reader.loopCount();
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(reader.nextImageDelay(), 20);
        ASSERT_EQ(image.size(), QSize(256, 192));
        EXPECT_EQ(PixelsDiffering(image, wanted[frame]), 0);
    }
}

}  // namespace
