#include "app/import/import_dialog.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include "app/import/colour_import_job.h"
#include "core/convert/colour_conversion.h"
#include "core/convert/colour_into_kind.h"
#include "core/convert/giga_colour_conversion.h"
#include "core/convert/picture_preparation.h"
#include "core/convert/seen_measure.h"
#include "core/formats/screen_kind_conversion.h"
#include "core/render/picture_render.h"
#include "editor_access.h"
#include "main_window_fixture.h"
#include "picture_io/picture_reader.h"
#include "picture_io/source_picture_image.h"

using namespace qm::picture_io;

using namespace qm::app;

namespace {

using ImportDialogTest = MainWindowTest;

qm::TColor tcolorOf(QRgb c) {
    return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
}

// Left half light grey, right half dark grey, a red square at the top-left corner.
QImage twoTonePicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x < width / 2 ? qRgb(200, 200, 200) : qRgb(50, 50, 50));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// Waits, as a user would, until the picture chosen has been read and shown; false if it never is.
bool readDone(ImportDialog* dialog) {
    return QTest::qWaitFor([dialog] { return !dialog->reading(); }, 10000);
}

// A picture large enough that reading it takes far longer than a turn of the event loop: dark on
// the left of the screen's part, light elsewhere. Written once for all the tests.
const QString& largePicture() {
    static QTemporaryDir dir;
    static const QString path = [] {
        QImage image(6000, 4000, QImage::Format_RGB32);
        image.fill(qRgb(200, 200, 200));
        QPainter(&image).fillRect(0, 0, 128, 192, QColor(50, 50, 50));
        const QString file = dir.filePath(QStringLiteral("large.png"));
        return image.save(file) ? file : QString();
    }();
    return path;
}

// Lets every read still on another thread end, and whatever it sends arrive.
void letReadsEnd() {
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

QImage shownImage(ImportDialog* dialog, const char* view) {
    return dialog->findChild<QLabel*>(QLatin1String(view))
        ->pixmap()
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The dialog opens on its first entry, so that one shows every picture Import reads.
TEST_F(ImportDialogTest, AsksForEveryPictureFirstAndCancellingChangesNothing) {
    const auto sourceBefore = windows.Import->conversion().Source;
    const qm::ScreenImage screenBefore = NormalDoc(editor).Image.Screen1;
    windows.Import->run();
    ASSERT_EQ(fake.filtersSeen.size(), 1);
    const QStringList entries = QtFileFilter(fake.filtersSeen[0]).split(QStringLiteral(";;"));
    EXPECT_EQ(entries[0], QStringLiteral("All pictures (*.bmp *.png *.gif *.jpg *.jpeg) "
                                         "(*.bmp *.png *.gif *.jpg *.jpeg)"));
    EXPECT_TRUE(entries.contains(QStringLiteral("BMP files (*.bmp) (*.BMP)")));
    EXPECT_FALSE(windows.Import->isVisible());
    EXPECT_EQ(windows.Import->conversion().Source, sourceBefore);
    EXPECT_TRUE(SameScreen(NormalDoc(editor).Image.Screen1, screenBefore));
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
}

// The picture's formats and depths, and the files it cannot be read from, are the picture
// reader's own tests; these are the dialog's.

// A picture lands unscaled at the source's top-left corner, cut at 256 x 192.
TEST_F(ImportDialogTest, APictureLandsUnscaledAtTheSourcesCorner) {
    const QImage picture = twoTonePicture(300, 200);
    const QString path = pathOf(QStringLiteral("p.png"));
    ASSERT_TRUE(picture.save(path));
    fake.openAnswers.push_back(path);
    windows.Import->run();
    ASSERT_TRUE(readDone(windows.Import));
    EXPECT_TRUE(fake.errorsSeen.isEmpty()) << fake.errorsSeen.join(QLatin1Char('\n')).toStdString();
    int wrong = 0;
    for (int y = 0; y < qm::ScreenHeight; ++y)
        for (int x = 0; x < qm::ScreenWidth; ++x)
            wrong +=
                windows.Import->conversion().Source[y * 256 + x] != tcolorOf(picture.pixel(x, y));
    EXPECT_EQ(wrong, 0);
    const QImage shown = shownImage(windows.Import, "Image1");
    EXPECT_EQ(shown.pixel(3, 3), picture.pixel(3, 3));
    EXPECT_EQ(shown.pixel(255, 191), picture.pixel(255, 191));
    EXPECT_TRUE(windows.Import->isVisible());
}

TEST_F(ImportDialogTest, SmallerPictureLeavesTheRestOfTheSource) {
    const QString big = pathOf(QStringLiteral("big.bmp"));
    const QString small = pathOf(QStringLiteral("small.png"));
    ASSERT_TRUE(twoTonePicture(256, 192).save(big));
    QImage blue(100, 50, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    ASSERT_TRUE(blue.save(small));
    fake.openAnswers = {big, small};
    windows.Import->run();
    ASSERT_TRUE(readDone(windows.Import));
    windows.Import->run();
    ASSERT_TRUE(readDone(windows.Import));
    const auto& source = windows.Import->conversion().Source;
    EXPECT_EQ(source[49 * 256 + 99], 0xFF0000u);                      // blue, inside 100 x 50
    EXPECT_EQ(source[50 * 256 + 99], tcolorOf(qRgb(200, 200, 200)));  // the older picture
    EXPECT_EQ(source[10 * 256 + 200], tcolorOf(qRgb(50, 50, 50)));
}

TEST_F(ImportDialogTest, TransparentPartsShowWhatWasThereBefore) {
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(5, 5, qRgba(0, 255, 0, 255));
    const QString path = pathOf(QStringLiteral("alpha.png"));
    ASSERT_TRUE(picture.save(path));
    fake.openAnswers.push_back(path);
    windows.Import->run();
    ASSERT_TRUE(readDone(windows.Import));
    EXPECT_EQ(windows.Import->conversion().Source[5 * 256 + 5], 0x00FF00u);
    EXPECT_EQ(windows.Import->conversion().Source[6 * 256 + 6],
              0xFFFFFFu);  // the white the source began with
}

// Whatever the picture reader refuses is shown in its own words after the file's name, and
// nothing changes.
TEST_F(ImportDialogTest, AReaderFailureShowsTheReadersMessageAndChangesNothing) {
    QByteArray whole;
    QBuffer buffer(&whole);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(twoTonePicture(256, 192).save(&buffer, "PNG"));
    const QString path = pathOf(QStringLiteral("cut.png"));
    ASSERT_NO_FATAL_FAILURE(writeFile(path, whole.left(whole.size() / 2)));
    QString reason;
    ASSERT_TRUE(ReadPicture(path, &reason).isNull());

    const auto sourceBefore = windows.Import->conversion().Source;
    const qm::ScreenImage screenBefore = NormalDoc(editor).Image.Screen1;
    fake.openAnswers.push_back(path);
    windows.Import->run();
    ASSERT_TRUE(readDone(windows.Import));
    EXPECT_EQ(fake.errorsSeen, QStringList{path + QStringLiteral(": ") + reason});
    EXPECT_FALSE(windows.Import->isVisible());
    EXPECT_EQ(windows.Import->conversion().Source, sourceBefore);
    EXPECT_TRUE(SameScreen(NormalDoc(editor).Image.Screen1, screenBefore));
}

// Cancel while a picture is read closes the dialog at once; the picture is dropped when it comes,
// as it is when the dialog is gone by then.
TEST_F(ImportDialogTest, CancelOrClosingTheDialogDuringAReadDropsThePicture) {
    ASSERT_FALSE(largePicture().isEmpty());
    const auto sourceBefore = windows.Import->conversion().Source;
    const qm::ScreenImage screenBefore = NormalDoc(editor).Image.Screen1;
    fake.openAnswers.push_back(largePicture());
    windows.Import->run();
    ASSERT_TRUE(windows.Import->reading());
    windows.Import->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    EXPECT_FALSE(windows.Import->isVisible());
    EXPECT_FALSE(windows.Import->reading());
    letReadsEnd();
    EXPECT_FALSE(windows.Import->isVisible());
    EXPECT_EQ(windows.Import->conversion().Source, sourceBefore);

    fake.openAnswers.push_back(largePicture());
    windows.Import->run();
    ASSERT_TRUE(windows.Import->reading());
    delete windows.Import;
    windows.Import = nullptr;
    letReadsEnd();
    EXPECT_TRUE(SameScreen(NormalDoc(editor).Image.Screen1, screenBefore));
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
}

// The controls show the conversion's settings from the start, and each sets its own.
TEST_F(ImportDialogTest, ControlsShowAndSetTheConversionsSettings) {
    ImportDialog* d = windows.Import;
    const qm::ImportConversion& settings = windows.Import->conversion();
    const int weights[] = {settings.WeightR, settings.WeightG, settings.WeightB};
    const bool use[] = {settings.UseR, settings.UseG, settings.UseB};
    for (int i = 1; i <= 3; ++i) {
        auto* bar = d->findChild<QSlider*>(QStringLiteral("TrackBar%1").arg(i));
        auto* box = d->findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(i));
        ASSERT_TRUE(bar && box) << i;
        EXPECT_EQ(bar->value(), weights[i - 1]) << i;
        EXPECT_EQ(box->isChecked(), use[i - 1]) << i;
    }
    const qm::ImportMethod methods[] = {qm::ImportMethod::Bw50, qm::ImportMethod::Diffusion,
                                        qm::ImportMethod::Diffusion2, qm::ImportMethod::Chunks2x2,
                                        qm::ImportMethod::Chunks4x4};
    for (int i = 1; i <= 5; ++i) {
        auto* radio = d->findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(i));
        ASSERT_NE(radio, nullptr) << i;
        EXPECT_EQ(radio->isChecked(), settings.Method == methods[i - 1]) << i;
    }
    for (int i = 5; i >= 1; --i) {
        d->findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(i))->click();
        EXPECT_EQ(settings.Method, methods[i - 1]) << i;
    }
    // Weights run from 0 to 255 and reach the conversion with "Convert".
    const int asked[] = {-7, 300, 77};
    const int kept[] = {0, 255, 77};
    for (int i = 1; i <= 3; ++i)
        d->findChild<QSlider*>(QStringLiteral("TrackBar%1").arg(i))->setValue(asked[i - 1]);
    d->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
    EXPECT_EQ(settings.WeightR, kept[0]);
    EXPECT_EQ(settings.WeightG, kept[1]);
    EXPECT_EQ(settings.WeightB, kept[2]);
}

class ImportConversionDialogTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        const QString path = pathOf(QStringLiteral("two.bmp"));
        ASSERT_TRUE(twoTonePicture(256, 192).save(path));
        fake.openAnswers.push_back(path);
        windows.Import->run();
        ASSERT_TRUE(readDone(windows.Import));
        ASSERT_TRUE(windows.Import->isVisible());
        dialog = windows.Import;
    }
    template <typename T>
    T* child(const QString& name) {
        return dialog->findChild<T*>(name);
    }
    int whiteIn(const QRect& area) {
        const QImage shown = shownImage(dialog, "Image2");
        int white = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                white += shown.pixel(x, y) == 0xFFFFFFFFu;
        return white;
    }
    ImportDialog* dialog = nullptr;
    const QRect light{16, 16, 100, 160};
    const QRect dark{140, 16, 100, 160};
};

TEST_F(ImportConversionDialogTest, MethodsAndSwitchesConvertAtOnceButWeightsWaitForConvert) {
    child<QRadioButton>(QStringLiteral("RadioButton1"))->click();  // "50% B/W"
    EXPECT_EQ(whiteIn(light), light.width() * light.height());
    EXPECT_EQ(whiteIn(dark), 0);

    for (int i = 1; i <= 3; ++i) child<QSlider>(QStringLiteral("TrackBar%1").arg(i))->setValue(0);
    EXPECT_EQ(whiteIn(light), light.width() * light.height());  // not converted yet
    child<QPushButton>(QStringLiteral("Button3"))->click();
    EXPECT_EQ(whiteIn(light), 0);

    child<QPushButton>(QStringLiteral("Button4"))->click();  // "Default"
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(child<QSlider>(QStringLiteral("TrackBar%1").arg(i))->value(), 128);
    EXPECT_EQ(whiteIn(light), light.width() * light.height());

    for (int i = 1; i <= 3; ++i) child<QCheckBox>(QStringLiteral("CheckBox%1").arg(i))->click();
    EXPECT_EQ(whiteIn(light), 0);  // no channel: black
    for (int i = 1; i <= 3; ++i) child<QCheckBox>(QStringLiteral("CheckBox%1").arg(i))->click();
    EXPECT_EQ(whiteIn(light), light.width() * light.height());

    // The chunk methods draw patterns: some white and some black in the light half.
    child<QRadioButton>(QStringLiteral("RadioButton5"))->click();
    const int chunky = whiteIn(light);
    EXPECT_GT(chunky, 0);
    EXPECT_LT(chunky, light.width() * light.height());
    EXPECT_EQ(windows.Import->conversion().Method, qm::ImportMethod::Chunks4x4);
}

// The window goes on while a large picture is read; the dialog says what it reads, and Convert,
// OK and the preview wait for the picture, then show it with the settings chosen meanwhile.
TEST_F(ImportConversionDialogTest, ALargePictureIsReadWhileTheWindowGoesOn) {
    ASSERT_FALSE(largePicture().isEmpty());
    fake.openAnswers.push_back(largePicture());
    dialog->run();
    bool readingOnFirstTurn = false;
    QTimer::singleShot(0, dialog, [&] { readingOnFirstTurn = dialog->reading(); });
    auto* note = child<QLabel>(QStringLiteral("ReadingNote"));
    auto* ok = child<QPushButton>(QStringLiteral("Button1"));
    auto* convert = child<QPushButton>(QStringLiteral("Button3"));
    ASSERT_TRUE(dialog->reading());
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Reading large.png\u2026"));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(convert->isEnabled());
    const QImage resultBefore = shownImage(dialog, "Image2");
    child<QRadioButton>(QStringLiteral("RadioButton1"))->click();  // "50% B/W"
    EXPECT_EQ(shownImage(dialog, "Image2"), resultBefore);

    ASSERT_TRUE(readDone(dialog));
    EXPECT_TRUE(readingOnFirstTurn);
    EXPECT_FALSE(note->isVisible());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(convert->isEnabled());
    EXPECT_EQ(windows.Import->conversion().Source[100 * 256 + 50], tcolorOf(qRgb(50, 50, 50)));
    EXPECT_EQ(windows.Import->conversion().Source[100 * 256 + 200], tcolorOf(qRgb(200, 200, 200)));
    EXPECT_EQ(shownImage(dialog, "Image1").pixel(50, 100), qRgb(50, 50, 50));
    EXPECT_EQ(whiteIn(light), 0);
    EXPECT_EQ(whiteIn(dark), dark.width() * dark.height());
}

// A file chosen while another is read wins, though the other ends later; a file that cannot be
// read says why and leaves the picture shown before.
TEST_F(ImportConversionDialogTest, TheNewestChoiceWinsAndABrokenOneChangesNothing) {
    QImage blue(100, 50, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    ASSERT_TRUE(blue.save(pathOf(QStringLiteral("blue.png"))));
    ASSERT_FALSE(largePicture().isEmpty());
    fake.openAnswers = {largePicture(), pathOf(QStringLiteral("blue.png"))};
    dialog->run();
    dialog->run();
    ASSERT_TRUE(readDone(dialog));
    letReadsEnd();
    EXPECT_EQ(windows.Import->conversion().Source[10 * 256 + 10], 0xFF0000u);  // blue
    EXPECT_EQ(windows.Import->conversion().Source[100 * 256 + 50], tcolorOf(qRgb(200, 200, 200)));
    EXPECT_TRUE(fake.errorsSeen.isEmpty());

    const QString broken = pathOf(QStringLiteral("broken.png"));
    ASSERT_NO_FATAL_FAILURE(writeFile(broken, "\x89PNG\r\n\x1a\n and then no picture"));
    QString reason;
    ASSERT_TRUE(ReadPicture(broken, &reason).isNull());
    const auto source = windows.Import->conversion().Source;
    const QImage shownSource = shownImage(dialog, "Image1");
    const QImage shownResult = shownImage(dialog, "Image2");
    fake.openAnswers.push_back(broken);
    dialog->run();
    ASSERT_TRUE(readDone(dialog));
    EXPECT_EQ(fake.errorsSeen, QStringList{broken + QStringLiteral(": ") + reason});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(windows.Import->conversion().Source, source);
    EXPECT_EQ(shownImage(dialog, "Image1"), shownSource);
    EXPECT_EQ(shownImage(dialog, "Image2"), shownResult);
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("Button1"))->isEnabled());
}

TEST_F(ImportConversionDialogTest, ResultViewHoldsOnlyBlackAndWhite) {
    for (int i = 1; i <= 5; ++i) {
        child<QRadioButton>(QStringLiteral("RadioButton%1").arg(i))->click();
        const QImage shown = shownImage(dialog, "Image2");
        ASSERT_EQ(shown.size(), QSize(256, 192));
        int other = 0;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x)
                other += shown.pixel(x, y) != 0xFFFFFFFFu && shown.pixel(x, y) != 0xFF000000u;
        EXPECT_EQ(other, 0) << "method " << i;
    }
}

TEST_F(ImportConversionDialogTest, OkWritesTheResultIntoTheNormalScreen) {
    child<QRadioButton>(QStringLiteral("RadioButton1"))->click();
    NormalDoc(editor).Pens[0].Ink = 2;
    NormalDoc(editor).Pens[0].Paper = 5;
    NormalDoc(editor).Pens[0].Bright = 1;
    const int undoBefore = editor->UndoCount();
    child<QPushButton>(QStringLiteral("Button1"))->click();
    EXPECT_FALSE(dialog->isVisible());
    const QImage shown = shownImage(dialog, "Image2");
    int wrong = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x)
            wrong += NormalDoc(editor).Planes[0].PixelPlane[y * 256 + x] !=
                     (shown.pixel(x, y) != 0xFF000000u);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(NormalDoc(editor).Planes[0].PixelPlane[100 * 256 + 50], 1);   // light: ink
    EXPECT_EQ(NormalDoc(editor).Planes[0].PixelPlane[100 * 256 + 200], 0);  // dark: paper
    for (int cell = 0; cell < qm::CellCount; ++cell)
        ASSERT_EQ(NormalDoc(editor).Image.Screen1.Attributes[cell], 2 + 5 * 8 + 64);
    EXPECT_EQ(editor->UndoCount(), undoBefore);
}

TEST_F(ImportConversionDialogTest, CancelAndClosingLeaveTheScreenAlone) {
    child<QRadioButton>(QStringLiteral("RadioButton1"))->click();
    const qm::ScreenImage before = NormalDoc(editor).Image.Screen1;
    child<QPushButton>(QStringLiteral("Button2"))->click();
    EXPECT_FALSE(dialog->isVisible());
    fake.openAnswers.push_back(pathOf(QStringLiteral("two.bmp")));
    dialog->run();
    ASSERT_TRUE(dialog->isVisible());
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(SameScreen(NormalDoc(editor).Image.Screen1, before));
}

TEST_F(ImportConversionDialogTest, SettingsStayForTheNextImport) {
    child<QRadioButton>(QStringLiteral("RadioButton2"))->click();
    child<QCheckBox>(QStringLiteral("CheckBox2"))->click();
    child<QSlider>(QStringLiteral("TrackBar3"))->setValue(40);
    child<QPushButton>(QStringLiteral("Button2"))->click();
    fake.openAnswers.push_back(pathOf(QStringLiteral("two.bmp")));
    dialog->run();
    ASSERT_TRUE(readDone(dialog));
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("RadioButton2"))->isChecked());
    EXPECT_FALSE(child<QCheckBox>(QStringLiteral("CheckBox2"))->isChecked());
    EXPECT_EQ(child<QSlider>(QStringLiteral("TrackBar3"))->value(), 40);
    EXPECT_EQ(windows.Import->conversion().WeightB,
              40);  // the conversion on showing took the weight
    EXPECT_FALSE(windows.Import->conversion().UseG);
}

// The colour methods and the picture's preparation run off the window's thread; these wait for
// the newest result as a user would, without blocking the window.
class ColourImportDialogTest : public ImportConversionDialogTest {
protected:
    // Waits until no conversion is on its way; false if one never arrives.
    bool settle() {
        return QTest::qWaitFor([this] { return !dialog->previewPending(); }, 10000);
    }
    // The picture as a fresh read gives it, prepared by the given options.
    std::array<qm::TColor, qm::ScreenPixels> prepared(const qm::PrepareOptions& options) {
        QString reason;
        const QImage picture = ReadPicture(pathOf(QStringLiteral("two.bmp")), &reason);
        return qm::PreparePicture(SourcePictureFromImage(picture), options);
    }
    QComboBox* dither() { return child<QComboBox>(QStringLiteral("DitherBox")); }
    QComboBox* scale() { return child<QComboBox>(QStringLiteral("ScaleBox")); }
};

TEST_F(ColourImportDialogTest, NewControlsStartAtTheirDefaultsAndConvertTheOldWay) {
    EXPECT_FALSE(child<QRadioButton>(QStringLiteral("RadioButton6"))->isChecked());
    EXPECT_FALSE(child<QRadioButton>(QStringLiteral("RadioButton7"))->isChecked());
    EXPECT_EQ(child<QRadioButton>(QStringLiteral("RadioButton6"))->text(), "Colour");
    EXPECT_EQ(child<QRadioButton>(QStringLiteral("RadioButton7"))->text(), "GigaScreen colour");
    EXPECT_EQ(scale()->currentText(), "None");
    EXPECT_EQ(dither()->currentText(), "Floyd-Steinberg");
    EXPECT_EQ(child<QSpinBox>(QStringLiteral("StrengthBox"))->value(), 100);
    for (const char* bar : {"BrightnessBar", "ContrastBar", "SaturationBar"})
        EXPECT_EQ(child<QSlider>(QLatin1String(bar))->value(), 0) << bar;
    EXPECT_EQ(child<QDoubleSpinBox>(QStringLiteral("GammaBox"))->value(), 1.0);
    // Today's controls stay where they were.
    EXPECT_EQ(child<QPushButton>(QStringLiteral("Button1"))->geometry(), QRect(462, 318, 75, 25));
    EXPECT_EQ(child<QRadioButton>(QStringLiteral("RadioButton5"))->geometry(),
              QRect(100, 40, 90, 20));
    // Unscaled and unadjusted, an old method converts at once, on the window's thread.
    child<QRadioButton>(QStringLiteral("RadioButton1"))->click();
    EXPECT_FALSE(dialog->previewPending());
    EXPECT_EQ(whiteIn(light), light.width() * light.height());
}

TEST_F(ColourImportDialogTest, ScaleAndAdjustmentsReachTheOldMethodsOffTheWindowsThread) {
    child<QRadioButton>(QStringLiteral("RadioButton1"))->click();  // "50% B/W"
    child<QSlider>(QStringLiteral("BrightnessBar"))->setValue(-100);
    ASSERT_TRUE(settle());
    EXPECT_EQ(whiteIn(light), 0);  // 200 - 127.5: no channel above 128
    child<QPushButton>(QStringLiteral("NeutralButton"))->click();
    EXPECT_FALSE(dialog->previewPending());  // back to the source as it stands, at once
    EXPECT_EQ(whiteIn(light), light.width() * light.height());

    // A 512 x 192 picture under Fit: the two halves side by side in the middle rows, white
    // paper above and below.
    QImage wide(512, 192, QImage::Format_RGB32);
    for (int x = 0; x < 512; ++x)
        for (int y = 0; y < 192; ++y)
            wide.setPixel(x, y, x < 256 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    ASSERT_TRUE(wide.save(pathOf(QStringLiteral("wide.png"))));
    fake.openAnswers.push_back(pathOf(QStringLiteral("wide.png")));
    dialog->run();
    ASSERT_TRUE(readDone(dialog));
    scale()->setCurrentIndex(1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(whiteIn({0, 0, 256, 40}), 256 * 40);
    EXPECT_EQ(whiteIn({0, 60, 120, 70}), 0);
    EXPECT_EQ(whiteIn({136, 60, 120, 70}), 120 * 70);
    const QImage source = shownImage(dialog, "Image1");  // the prepared picture
    EXPECT_EQ(source.pixel(10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(source.pixel(10, 100), 0xFF000000u);
}

TEST_F(ColourImportDialogTest, ColourShowsAndOkAppliesTheConversionAsOneUndoStep) {
    child<QRadioButton>(QStringLiteral("RadioButton6"))->click();
    dither()->setCurrentIndex(static_cast<int>(qm::DitherMethod::Ordered8));
    child<QSpinBox>(QStringLiteral("StrengthBox"))->setValue(60);
    ASSERT_TRUE(settle());
    const qm::ScreenImage expected =
        qm::ConvertColour(prepared({}), SpaceOf(editor).Palette, qm::DitherMethod::Ordered8, 60);
    EXPECT_EQ(shownImage(dialog, "Image2"), ShownScreen(expected, SpaceOf(editor).Palette));
    // The red corner is shown red, not ink on paper.
    const QRgb corner = shownImage(dialog, "Image2").pixel(3, 3);
    EXPECT_GT(qRed(corner), 150);
    EXPECT_LT(qGreen(corner), 60);

    // From GigaScreen mode too the result is shown: OK switches to Normal mode.
    editor->SetEditMode(qm::EditMode::Giga);
    const int undo = NormalDoc(editor).UndoCount();
    child<QPushButton>(QStringLiteral("Button1"))->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(SameScreen(NormalDoc(editor).Image.Screen1, expected));
    EXPECT_EQ(NormalDoc(editor).UndoCount(), undo + 1);
    EXPECT_EQ(SpaceOf(editor).Mode, qm::EditMode::Normal);
}

// The flicker limit reaches the conversion, is only offered for GigaScreen colour, and the
// preview's figures say how it measures up; As displayed shows each screen alone in turn.
TEST_F(ColourImportDialogTest, FlickerLimitFiguresAndScreensInTurn) {
    auto* flicker = child<QComboBox>(QStringLiteral("FlickerBox"));
    auto* figures = child<QLabel>(QStringLiteral("PreviewFigures"));
    EXPECT_EQ(flicker->currentText(), "Low");
    child<QRadioButton>(QStringLiteral("RadioButton6"))->click();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(flicker->isEnabled());
    EXPECT_TRUE(figures->text().startsWith(QStringLiteral("Seen \u0394E ")))
        << figures->text().toStdString();
    EXPECT_FALSE(figures->text().contains(QStringLiteral("Flicker")));

    // Blue over red everywhere: only a flickering pair of screens makes it.
    const qm::PaletteTable& palette = SpaceOf(editor).Palette;
    const qm::TColor mix = qm::MixColours(palette.Entries[1], palette.Entries[2]);
    QImage purple(256, 192, QImage::Format_RGB32);
    purple.fill(qRgb(qm::Red(mix), qm::Green(mix), qm::Blue(mix)));
    const QString path = pathOf(QStringLiteral("purple.png"));
    ASSERT_TRUE(purple.save(path));
    fake.openAnswers.push_back(path);
    dialog->run();
    ASSERT_TRUE(readDone(dialog));
    child<QRadioButton>(QStringLiteral("RadioButton7"))->click();
    dither()->setCurrentIndex(static_cast<int>(qm::DitherMethod::None));
    flicker->setCurrentIndex(static_cast<int>(qm::FlickerLimit::Full));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(flicker->isEnabled());
    EXPECT_TRUE(figures->text().contains(QStringLiteral("Flicker")))
        << figures->text().toStdString();
    std::array<qm::TColor, qm::ScreenPixels> flat;
    flat.fill(mix);
    const qm::GigaImage full =
        qm::ConvertGigaColour(flat, palette, qm::DitherMethod::None, 100, qm::FlickerLimit::Full);
    EXPECT_EQ(shownImage(dialog, "Image2"), ShownGiga(full, SpaceOf(editor).Palette));

    const QImage one = ShownScreen(full.Screen1, SpaceOf(editor).Palette);
    const QImage two = ShownScreen(full.Screen2, SpaceOf(editor).Palette);
    ASSERT_NE(one, two);
    dialog->setAlternating(true);
    bool sawOne = false, sawTwo = false;
    const bool both = QTest::qWaitFor(
        [&] {
            const QImage now = shownImage(dialog, "Image2");
            sawOne = sawOne || now == one;
            sawTwo = sawTwo || now == two;
            return sawOne && sawTwo;
        },
        2000);
    EXPECT_TRUE(both) << "first " << sawOne << ", second " << sawTwo;
    dialog->setAlternating(false);
    EXPECT_EQ(shownImage(dialog, "Image2"), ShownGiga(full, SpaceOf(editor).Palette));
}

TEST_F(ColourImportDialogTest, GigaColourOkFillsTheGigaDocumentAndShowsIt) {
    editor->SetEditMode(qm::EditMode::Normal);
    child<QRadioButton>(QStringLiteral("RadioButton7"))->click();
    scale()->setCurrentIndex(2);  // Fill
    dither()->setCurrentIndex(static_cast<int>(qm::DitherMethod::None));
    child<QSlider>(QStringLiteral("SaturationBar"))->setValue(30);
    ASSERT_TRUE(settle());
    qm::PrepareOptions options;
    options.Scale = qm::ScaleMode::Fill;
    options.Adjustments.Saturation = 30;
    const qm::GigaImage expected =
        qm::ConvertGigaColour(prepared(options), SpaceOf(editor).Palette, qm::DitherMethod::None,
                              100, qm::DefaultFlickerLimit);
    EXPECT_EQ(shownImage(dialog, "Image2"), ShownGiga(expected, SpaceOf(editor).Palette));

    const int undo = GigaDoc(editor).UndoCount();
    const qm::ScreenImage normal = NormalDoc(editor).Image.Screen1;
    child<QPushButton>(QStringLiteral("Button1"))->click();
    EXPECT_EQ(0, std::memcmp(&GigaDoc(editor).Image, &expected, sizeof expected));
    EXPECT_EQ(GigaDoc(editor).UndoCount(), undo + 1);
    EXPECT_EQ(SpaceOf(editor).Mode, qm::EditMode::Giga);
    EXPECT_TRUE(SameScreen(NormalDoc(editor).Image.Screen1, normal));
    // The editor's own preview of the GigaScreen document is what the dialog showed.
    EXPECT_EQ(qm::ToViewPixel(editor->PreviewColour(100, 100)),
              ShownGiga(expected, SpaceOf(editor).Palette).pixel(100, 100));
}

// In a MultiGigaScreen mode "GigaScreen colour" converts at the mode's cells and "Colour" makes one
// screen at them shown on both; the dialog shows the result and OK replaces the mode's picture as
// one undo step, leaving the GigaScreen document alone.
TEST_F(ColourImportDialogTest, InAMultiGigaModeBothColourMethodsConvertAtItsCells) {
    editor->SetEditMode(qm::EditMode::MultiGiga8x2);
    const qm::GigaImage giga = GigaPicture(editor);
    const qm::PaletteTable& palette = SpaceOf(editor).Palette;
    const auto twoScreens = [&](qm::FlickerLimit limit) {
        return qm::ConvertIntoKind(prepared({}), qm::ScreenKind::MultiGiga2, palette,
                                   qm::DitherMethod::None, 100, limit);
    };
    // GigaScreen colour keeps within the flicker limit the dialog shows, as into a .gsc.
    const struct {
        const char* Button;
        qm::FlickerLimit Flicker;
        qm::SpectrumPicture Expected;
    } methods[] = {
        {"RadioButton6", qm::FlickerLimit::Low,
         qm::ConvertColourIntoKind(prepared({}), qm::ScreenKind::MultiGiga2, palette,
                                   qm::DitherMethod::None, 100)},
        {"RadioButton7", qm::FlickerLimit::Full, twoScreens(qm::FlickerLimit::Full)},
        {"RadioButton7", qm::FlickerLimit::Low, twoScreens(qm::FlickerLimit::Low)},
    };
    EXPECT_NE(methods[0].Expected.Bitmaps, methods[1].Expected.Bitmaps);
    EXPECT_NE(methods[1].Expected.Bitmaps, methods[2].Expected.Bitmaps);
    dither()->setCurrentIndex(static_cast<int>(qm::DitherMethod::None));
    for (const auto& m : methods) {
        SCOPED_TRACE(std::string(m.Button) + " flicker " +
                     std::to_string(static_cast<int>(m.Flicker)));
        child<QComboBox>(QStringLiteral("FlickerBox"))
            ->setCurrentIndex(static_cast<int>(m.Flicker));
        child<QRadioButton>(QLatin1String(m.Button))->click();
        ASSERT_TRUE(settle());
        EXPECT_EQ(shownImage(dialog, "Image2"), ShownPicture(m.Expected, palette));
        // The figures measure the picture shown.
        const std::vector<qm::TColor> seen = qm::SeenColours(m.Expected, palette);
        qm::ScreenPicture shown;
        std::copy(seen.begin(), seen.end(), shown.begin());
        const QString expected =
            QStringLiteral("Seen \u0394E %1")
                .arg(qm::MeasureSeenDifference(prepared({}), shown).Mean, 0, 'f', 2);
        const QString figures = child<QLabel>(QStringLiteral("PreviewFigures"))->text();
        EXPECT_TRUE(figures.startsWith(expected)) << figures.toStdString();
        qm::ModeDocument& d = SpaceOf(editor).Document(qm::EditMode::MultiGiga8x2);
        const int undo = d.UndoCount();
        child<QPushButton>(QStringLiteral("Button1"))->click();
        EXPECT_EQ(SpaceOf(editor).Mode, qm::EditMode::MultiGiga8x2);
        EXPECT_EQ(d.UndoCount(), undo + 1);
        EXPECT_EQ(d.Picture().Bitmaps, m.Expected.Bitmaps);
        EXPECT_EQ(d.Picture().Attributes, m.Expected.Attributes);
        EXPECT_EQ(0, std::memcmp(&GigaDoc(editor).Image, &giga, sizeof giga));
    }
}

TEST_F(ColourImportDialogTest, OnlyTheNewestRequestIsShownAndOkDoesNotWaitForTheWindow) {
    child<QRadioButton>(QStringLiteral("RadioButton6"))->click();
    // Many changes in a row, as a slider's drag gives: at most one runs, the newest follows.
    auto* bar = child<QSlider>(QStringLiteral("ContrastBar"));
    for (int v = 1; v <= 40; ++v) bar->setValue(v);
    EXPECT_TRUE(dialog->previewPending());
    ASSERT_TRUE(settle());
    qm::PrepareOptions options;
    options.Adjustments.Contrast = 40;
    const qm::ScreenImage newest = qm::ConvertColour(prepared(options), SpaceOf(editor).Palette,
                                                     qm::DitherMethod::FloydSteinberg, 100);
    EXPECT_EQ(shownImage(dialog, "Image2"), ShownScreen(newest, SpaceOf(editor).Palette));

    // OK right after a change applies that change's result, not the one before.
    bar->setValue(-50);
    ASSERT_TRUE(dialog->previewPending());
    child<QPushButton>(QStringLiteral("Button1"))->click();
    options.Adjustments.Contrast = -50;
    const qm::ScreenImage latest = qm::ConvertColour(prepared(options), SpaceOf(editor).Palette,
                                                     qm::DitherMethod::FloydSteinberg, 100);
    EXPECT_TRUE(SameScreen(NormalDoc(editor).Image.Screen1, latest));
    // The result still on its way when OK came is dropped.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(SameScreen(NormalDoc(editor).Image.Screen1, latest));
}

// A picture far larger than the screen is scaled once per scale and adjusted on every change;
// what the preview shows and what OK applies are still the conversion of the whole picture.
TEST_F(ColourImportDialogTest, ABurstOverALargePictureEndsWithTheLastSettings) {
    QImage large(2400, 1000, QImage::Format_RGB32);
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            large.setPixel(x, y, qRgb(x * 255 / 2400, (x / 7 + y / 5) % 2 ? 220 : 30, y / 4));
    const QString path = pathOf(QStringLiteral("large.png"));
    ASSERT_TRUE(large.save(path));
    fake.openAnswers.push_back(path);
    dialog->run();
    ASSERT_TRUE(readDone(dialog));
    const qm::SourcePicture whole = SourcePictureFromImage(large);
    const auto saturation = child<QSlider>(QStringLiteral("SaturationBar"));

    // Method, dither, scale and a track bar in quick succession, none waited for.
    child<QRadioButton>(QStringLiteral("RadioButton6"))->click();
    scale()->setCurrentIndex(1);
    dither()->setCurrentIndex(static_cast<int>(qm::DitherMethod::Ordered4));
    for (int v = 10; v <= 50; v += 10) saturation->setValue(v);
    scale()->setCurrentIndex(2);
    child<QRadioButton>(QStringLiteral("RadioButton7"))->click();
    ASSERT_TRUE(settle());
    qm::PrepareOptions options;
    options.Scale = qm::ScaleMode::Fill;
    options.Adjustments.Saturation = 50;
    const qm::GigaImage shown =
        qm::ConvertGigaColour(qm::PreparePicture(whole, options), SpaceOf(editor).Palette,
                              qm::DitherMethod::Ordered4, 100, qm::DefaultFlickerLimit);
    EXPECT_EQ(shownImage(dialog, "Image2"), ShownGiga(shown, SpaceOf(editor).Palette));

    // OK in the middle of another burst applies its last settings.
    scale()->setCurrentIndex(1);
    for (int v = -10; v >= -60; v -= 10) saturation->setValue(v);
    child<QRadioButton>(QStringLiteral("RadioButton6"))->click();
    child<QPushButton>(QStringLiteral("Button1"))->click();
    options.Scale = qm::ScaleMode::Fit;
    options.Adjustments.Saturation = -60;
    const qm::ScreenImage applied =
        qm::ConvertColour(qm::PreparePicture(whole, options), SpaceOf(editor).Palette,
                          qm::DitherMethod::Ordered4, 100);
    EXPECT_TRUE(SameScreen(NormalDoc(editor).Image.Screen1, applied));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(SameScreen(NormalDoc(editor).Image.Screen1, applied));
}

TEST_F(ColourImportDialogTest, CancelDropsTheConversionOnItsWayAndChangesNothing) {
    const qm::ScreenImage normal = NormalDoc(editor).Image.Screen1;
    const qm::GigaImage giga = GigaPicture(editor);
    const auto mode = SpaceOf(editor).Mode;
    child<QRadioButton>(QStringLiteral("RadioButton7"))->click();
    ASSERT_TRUE(dialog->previewPending());
    const QImage before = shownImage(dialog, "Image2");
    child<QPushButton>(QStringLiteral("Button2"))->click();
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownImage(dialog, "Image2"), before);  // not shown after Cancel
    EXPECT_TRUE(SameScreen(NormalDoc(editor).Image.Screen1, normal));
    EXPECT_EQ(0, std::memcmp(&GigaDoc(editor).Image, &giga, sizeof giga));
    EXPECT_EQ(SpaceOf(editor).Mode, mode);
}

}  // namespace
