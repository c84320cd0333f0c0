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
#include "picture_io/picture_reader.h"

using namespace qm::picture_io;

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

// The picture's formats and depths, and the files it cannot be read from, are the picture
// reader's own tests; these are the dialog's.

// A picture lands unscaled at the source's top-left corner, cut at 256 x 192.
TEST_F(ImportDialogTest, APictureLandsUnscaledAtTheSourcesCorner) {
    const QImage picture = twoTonePicture(300, 200);
    const QString path = pathOf(QStringLiteral("p.png"));
    ASSERT_TRUE(picture.save(path));
    fake.openAnswers.push_back(path);
    forms.Form6->Convert1Click();
    EXPECT_TRUE(fake.errorsSeen.isEmpty()) << fake.errorsSeen.join(QLatin1Char('\n')).toStdString();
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

// Whatever the picture reader refuses is shown in its own words after the file's name, and
// nothing changes.
TEST_F(ImportDialogTest, AReaderFailureShowsTheReadersMessageAndChangesNothing) {
    QByteArray whole;
    QBuffer buffer(&whole);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(twoTonePicture(256, 192).save(&buffer, "PNG"));
    const QString path = pathOf(QStringLiteral("cut.png"));
    ASSERT_TRUE(writeFile(path, whole.left(whole.size() / 2)));
    QString reason;
    ASSERT_TRUE(ReadPicture(path, &reason).isNull());

    const auto sourceBefore = editor->Import.Source;
    const qm::ScreenImage screenBefore = editor->NormalScreen;
    fake.openAnswers.push_back(path);
    forms.Form6->Convert1Click();
    EXPECT_EQ(fake.errorsSeen, QStringList{path + QStringLiteral(": ") + reason});
    EXPECT_FALSE(forms.Form6->isVisible());
    EXPECT_EQ(editor->Import.Source, sourceBefore);
    EXPECT_TRUE(SameScreen(editor->NormalScreen, screenBefore));
}

// The controls show the conversion's settings from the start, and each sets its own.
TEST_F(ImportDialogTest, ControlsShowAndSetTheConversionsSettings) {
    TForm6* d = forms.Form6;
    const qm::ImportConversion& settings = editor->Import;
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
