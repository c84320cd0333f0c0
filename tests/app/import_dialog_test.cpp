#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "app/import/tform6.h"
#include "forms_fixture.h"
#include "gif_writer.h"

using namespace qm::app;

namespace {

using ImportDialogTest = FormsFixture;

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

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QImage shownImage(TForm6* dialog, const char* view) {
    return dialog->findChild<QLabel*>(QLatin1String(view))
        ->pixmap()
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TEST_F(ImportDialogTest, AsksForBitmapsFirstAndCancellingChangesNothing) {
    const auto sourceBefore = editor->Import.Source;
    const qm::ScreenImage screenBefore = editor->NormalScreen;
    forms.Form6->Convert1Click();
    ASSERT_EQ(fake.filtersSeen.size(), 1);
    EXPECT_TRUE(fake.filtersSeen[0].startsWith(QStringLiteral("BMP files (*.bmp)|*.BMP|")));
    for (const char* pattern : {"*.png", "*.gif", "*.jpg"})
        EXPECT_TRUE(fake.filtersSeen[0].contains(QLatin1String(pattern))) << pattern;
    EXPECT_FALSE(forms.Form6->isVisible());
    EXPECT_EQ(editor->Import.Source, sourceBefore);
    EXPECT_TRUE(SameScreen(editor->NormalScreen, screenBefore));
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
}

// Every kind of picture lands unscaled at the source's top-left corner, cut at 256 x 192.
TEST_F(ImportDialogTest, PicturesOfEveryDepthAndFormatReachTheSource) {
    struct Case {
        const char* file;
        const char* format;
        QImage::Format depth;
    } cases[] = {
        {"p24.bmp", "BMP", QImage::Format_RGB888}, {"p8.bmp", "BMP", QImage::Format_Indexed8},
        {"p1.bmp", "BMP", QImage::Format_Mono},    {"p.png", "PNG", QImage::Format_RGB32},
        {"p.gif", "GIF", QImage::Format_RGB32},    {"png-named.bmp", "PNG", QImage::Format_RGB32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QImage picture = twoTonePicture(300, 200).convertToFormat(c.depth, Qt::ThresholdDither);
        const QString path = pathOf(QLatin1String(c.file));
        if (QByteArray(c.format) == "GIF")
            ASSERT_TRUE(writeFile(path, GifOf(picture)));
        else
            ASSERT_TRUE(picture.save(path, c.format));
        fake.openAnswers.push_back(path);
        forms.Form6->Convert1Click();
        EXPECT_TRUE(fake.errorsSeen.isEmpty())
            << fake.errorsSeen.join(QLatin1Char('\n')).toStdString();
        int wrong = 0;
        for (int y = 0; y < qm::ScreenHeight; ++y)
            for (int x = 0; x < qm::ScreenWidth; ++x)
                wrong += editor->Import.Source[y * 256 + x] != tcolorOf(picture.pixel(x, y));
        EXPECT_EQ(wrong, 0);
        const QImage shown = shownImage(forms.Form6, "Image1");
        EXPECT_EQ(shown.pixel(3, 3), picture.pixel(3, 3));
        EXPECT_EQ(shown.pixel(255, 191), picture.pixel(255, 191));
        EXPECT_TRUE(forms.Form6->isVisible());
    }
}

TEST_F(ImportDialogTest, JpegPicturesArriveCloseToTheirColours) {
    QImage picture(256, 192, QImage::Format_RGB32);
    picture.fill(qRgb(200, 40, 90));
    const QString path = pathOf(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(picture.save(path, "JPEG", 100));
    fake.openAnswers.push_back(path);
    forms.Form6->Convert1Click();
    EXPECT_TRUE(fake.errorsSeen.isEmpty());
    int far = 0;
    for (const qm::TColor c : editor->Import.Source)
        far += std::abs(qm::Red(c) - 200) > 4 || std::abs(qm::Green(c) - 40) > 4 ||
               std::abs(qm::Blue(c) - 90) > 4;
    EXPECT_EQ(far, 0);
}

TEST_F(ImportDialogTest, SmallerPictureLeavesTheRestOfTheSource) {
    const QString big = pathOf(QStringLiteral("big.bmp"));
    const QString small = pathOf(QStringLiteral("small.png"));
    ASSERT_TRUE(twoTonePicture(256, 192).save(big));
    QImage blue(100, 50, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    ASSERT_TRUE(blue.save(small));
    fake.openAnswers = {big, small};
    forms.Form6->Convert1Click();
    forms.Form6->Convert1Click();
    const auto& source = editor->Import.Source;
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
    forms.Form6->Convert1Click();
    EXPECT_EQ(editor->Import.Source[5 * 256 + 5], 0x00FF00u);
    EXPECT_EQ(editor->Import.Source[6 * 256 + 6], 0xFFFFFFu);  // the white the source began with
}

TEST_F(ImportDialogTest, UnreadableFilesAreReportedAndChangeNothing) {
    const QImage picture = twoTonePicture(256, 192);
    QStringList paths{pathOf(QStringLiteral("missing.bmp")), dir.path()};
    const auto add = [&](const char* name, const QByteArray& bytes) {
        paths << pathOf(QLatin1String(name));
        ASSERT_TRUE(writeFile(paths.last(), bytes));
    };
    add("garbage.bmp", "this is not a picture at all");
    add("empty.bmp", QByteArray());
    // Each format cut off part way: the readers fill in the missing part of some silently.
    for (const char* format : {"BMP", "PNG", "JPEG"}) {
        QByteArray whole;
        QBuffer buffer(&whole);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, format));
        add(format, whole.left(whole.size() / 2));
    }
    add("cut.gif", GifOf(picture.convertToFormat(QImage::Format_RGB32)).left(4000));
    QFile locked(pathOf(QStringLiteral("locked.bmp")));
    ASSERT_TRUE(picture.save(locked.fileName()));
    locked.setPermissions(QFileDevice::WriteOwner);
    if (!locked.open(QIODevice::ReadOnly)) paths << locked.fileName();  // root reads anything

    const auto sourceBefore = editor->Import.Source;
    const qm::ScreenImage screenBefore = editor->NormalScreen;
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        fake.errorsSeen.clear();
        fake.openAnswers.push_back(path);
        forms.Form6->Convert1Click();
        ASSERT_EQ(fake.errorsSeen.size(), 1);
        EXPECT_TRUE(fake.errorsSeen[0].startsWith(path + QStringLiteral(": ")));
        EXPECT_GT(fake.errorsSeen[0].size(), path.size() + 4);  // a reason follows the name
        EXPECT_FALSE(forms.Form6->isVisible());
        EXPECT_EQ(editor->Import.Source, sourceBefore);
        EXPECT_TRUE(SameScreen(editor->NormalScreen, screenBefore));
    }
}

TEST_F(ImportDialogTest, ControlsStartAsTheDialogPromises) {
    TForm6* d = forms.Form6;
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Import screen"));
    EXPECT_EQ(d->size(), QSize(541, 349));
    EXPECT_FALSE(d->isModal());
    for (int i = 1; i <= 3; ++i) {
        auto* bar = d->findChild<QSlider*>(QStringLiteral("TrackBar%1").arg(i));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 255);
        EXPECT_EQ(bar->value(), 128);
        EXPECT_EQ(bar->tickInterval(), 8);
        auto* box = d->findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(i));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isChecked());
    }
    const char* captions[] = {"50% B/W", "Diffusion ", "Diffusion-2", "Chunks2x2", "Chunks4x4"};
    for (int i = 1; i <= 5; ++i) {
        auto* radio = d->findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(i));
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->text(), QLatin1String(captions[i - 1]));
        EXPECT_EQ(radio->isChecked(), i == 4);
    }
    const char* buttons[] = {"OK", "Cancel", "Convert", "Default"};
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(d->findChild<QPushButton*>(QStringLiteral("Button%1").arg(i))->text(),
                  QLatin1String(buttons[i - 1]));
}

class ImportConversionDialogTest : public FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        const QString path = pathOf(QStringLiteral("two.bmp"));
        ASSERT_TRUE(twoTonePicture(256, 192).save(path));
        fake.openAnswers.push_back(path);
        forms.Form6->Convert1Click();
        ASSERT_TRUE(forms.Form6->isVisible());
        dialog = forms.Form6;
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
    TForm6* dialog = nullptr;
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
    EXPECT_EQ(editor->Import.Method, qm::ImportMethod::Chunks4x4);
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
    editor->NormalPen.Ink = 2;
    editor->NormalPen.Paper = 5;
    editor->NormalPen.Bright = 1;
    const int undoBefore = editor->UndoCount();
    child<QPushButton>(QStringLiteral("Button1"))->click();
    EXPECT_FALSE(dialog->isVisible());
    const QImage shown = shownImage(dialog, "Image2");
    int wrong = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x)
            wrong +=
                editor->NormalPlanes.PixelPlane[y * 256 + x] != (shown.pixel(x, y) != 0xFF000000u);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(editor->NormalPlanes.PixelPlane[100 * 256 + 50], 1);   // light: ink
    EXPECT_EQ(editor->NormalPlanes.PixelPlane[100 * 256 + 200], 0);  // dark: paper
    for (int cell = 0; cell < qm::CellCount; ++cell)
        ASSERT_EQ(editor->NormalScreen.Attributes[cell], 2 + 5 * 8 + 64);
    EXPECT_EQ(editor->UndoCount(), undoBefore);
}

TEST_F(ImportConversionDialogTest, CancelAndClosingLeaveTheScreenAlone) {
    child<QRadioButton>(QStringLiteral("RadioButton1"))->click();
    const qm::ScreenImage before = editor->NormalScreen;
    child<QPushButton>(QStringLiteral("Button2"))->click();
    EXPECT_FALSE(dialog->isVisible());
    fake.openAnswers.push_back(pathOf(QStringLiteral("two.bmp")));
    dialog->Convert1Click();
    ASSERT_TRUE(dialog->isVisible());
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(SameScreen(editor->NormalScreen, before));
}

TEST_F(ImportConversionDialogTest, SettingsStayForTheNextImport) {
    child<QRadioButton>(QStringLiteral("RadioButton2"))->click();
    child<QCheckBox>(QStringLiteral("CheckBox2"))->click();
    child<QSlider>(QStringLiteral("TrackBar3"))->setValue(40);
    child<QPushButton>(QStringLiteral("Button2"))->click();
    fake.openAnswers.push_back(pathOf(QStringLiteral("two.bmp")));
    dialog->Convert1Click();
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("RadioButton2"))->isChecked());
    EXPECT_FALSE(child<QCheckBox>(QStringLiteral("CheckBox2"))->isChecked());
    EXPECT_EQ(child<QSlider>(QStringLiteral("TrackBar3"))->value(), 40);
    EXPECT_EQ(editor->Import.WeightB, 40);  // the conversion on showing took the weight
    EXPECT_FALSE(editor->Import.UseG);
}

}  // namespace
