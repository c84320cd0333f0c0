#include "app/import/tform6.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "app/common/prompts.h"
#include "app/common/view_host.h"
#include "app/common/view_image.h"
#include "core/editor.h"
#include "picture_io/picture_reader.h"
#include "picture_io/qt_colour.h"

namespace qm::app {

namespace {

QLabel* MakeView(QWidget* parent, const char* name, int x, int y) {
    auto* view = new QLabel(parent);
    view->setObjectName(QLatin1String(name));
    view->setGeometry(x, y, qm::ScreenWidth, qm::ScreenHeight);
    return view;
}

QImage sourceImage(const qm::ImportConversion& import) {
    QImage image(qm::ScreenWidth, qm::ScreenHeight, QImage::Format_RGB32);
    for (int y = 0; y < qm::ScreenHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < qm::ScreenWidth; ++x)
            row[x] = qm::ToViewPixel(import.Source[y * qm::ScreenWidth + x]);
    }
    return image;
}

}  // namespace

TForm6::TForm6(qm::Editor& editor, ViewHost& host)
    : QDialog(host.hostWindow()), editor_(editor), host_(host) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Import screen"));
    setModal(false);
    setFixedSize(541, 349);
    buildControls();
    showWeights();
    showSource();
}

const QString& TForm6::OpenFilter() {
    static const QString filter = QStringLiteral(
        "BMP files (*.bmp)|*.BMP|PNG, GIF and JPEG pictures|*.png;*.gif;*.jpg;*.jpeg");
    return filter;
}

void TForm6::buildControls() {
    auto* frame = new QGroupBox(QStringLiteral("Import screen"), this);
    frame->setObjectName(QStringLiteral("GroupBox1"));
    frame->setGeometry(4, 4, 533, 306);
    image1_ = MakeView(frame, "Image1", 8, 20);
    image1_->setCursor(Qt::SizeAllCursor);
    image2_ = MakeView(frame, "Image2", 269, 20);

    static const char* const channelNames[] = {"R", "G", "B"};
    for (int i = 0; i < 3; ++i) {
        const int top = 216 + i * 28;
        auto* label = new QLabel(QLatin1String(channelNames[i]), frame);
        label->setGeometry(8, top, 12, 24);
        auto* bar = new QSlider(Qt::Horizontal, frame);
        bar->setObjectName(QStringLiteral("TrackBar%1").arg(i + 1));
        bar->setGeometry(22, top, 200, 24);
        bar->setRange(0, 255);
        bar->setTickInterval(8);
        bar->setTickPosition(QSlider::TicksBelow);
        trackBars_[i] = bar;
        auto* box = new QCheckBox(frame);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        box->setGeometry(226, top, 20, 24);
        box->setChecked(true);
        connect(box, &QCheckBox::clicked, this, &TForm6::Button3Click);
        checkBoxes_[i] = box;
    }

    auto* convert = new QPushButton(QStringLiteral("Convert"), frame);
    convert->setObjectName(QStringLiteral("Button3"));
    convert->setGeometry(252, 222, 75, 25);
    connect(convert, &QPushButton::clicked, this, &TForm6::Button3Click);
    auto* defaults = new QPushButton(QStringLiteral("Default"), frame);
    defaults->setObjectName(QStringLiteral("Button4"));
    defaults->setGeometry(252, 256, 75, 25);
    connect(defaults, &QPushButton::clicked, this, &TForm6::Button4Click);

    auto* method = new QGroupBox(QStringLiteral("Method"), frame);
    method->setObjectName(QStringLiteral("GroupBox2"));
    method->setGeometry(335, 212, 190, 88);
    static const char* const methodNames[] = {"50% B/W", "Diffusion ", "Diffusion-2", "Chunks2x2",
                                              "Chunks4x4"};
    for (int i = 0; i < 5; ++i) {
        auto* radio = new QRadioButton(QLatin1String(methodNames[i]), method);
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        radio->setGeometry(8 + (i / 3) * 92, 18 + (i % 3) * 22, 90, 20);
        connect(radio, &QRadioButton::clicked, this, &TForm6::Button3Click);
        radioButtons_[i] = radio;
    }
    radioButtons_[static_cast<int>(editor_.Import.Method)]->setChecked(true);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    cancel->setGeometry(378, 318, 75, 25);
    connect(cancel, &QPushButton::clicked, this, &TForm6::Button2Click);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setGeometry(462, 318, 75, 25);
    connect(ok, &QPushButton::clicked, this, &TForm6::Button1Click);
}

void TForm6::Convert1Click() {
    const std::optional<QString> path = CurrentPrompts().openFile(host_.hostWindow(), OpenFilter());
    if (!path || !LoadSource(*path)) return;
    if (isVisible())
        raise();
    else
        show();
    editor_.Convert1Click();
    host_.showChanges();
}

bool TForm6::LoadSource(const QString& path) {
    QString reason;
    QImage picture = picture_io::ReadPicture(path, &reason);
    if (picture.isNull()) {
        CurrentPrompts().showError(host_.hostWindow(), QStringLiteral("%1: %2").arg(path, reason));
        return false;
    }
    // Drawn over what the source shows, so a picture with transparent parts lets it through,
    // as does everything beyond a smaller picture.
    QImage canvas = sourceImage(editor_.Import);
    picture.setDevicePixelRatio(1.0);
    {
        QPainter painter(&canvas);
        painter.drawImage(0, 0, picture);
    }
    editor_.Import.DrawSource(qm::ScreenWidth, qm::ScreenHeight, [&](int x, int y) {
        return qm::picture_io::ToTColor(canvas.pixel(x, y));
    });
    showSource();
    return true;
}

void TForm6::showWeights() {
    const qm::ImportConversion& import = editor_.Import;
    const int weights[3] = {import.WeightR, import.WeightG, import.WeightB};
    for (int i = 0; i < 3; ++i) trackBars_[i]->setValue(weights[i]);
}

void TForm6::showSource() {
    image1_->setPixmap(QPixmap::fromImage(sourceImage(editor_.Import)));
}

void TForm6::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Button3Click();
}

void TForm6::Button3Click() {
    qm::ImportConversion& import = editor_.Import;
    import.WeightR = trackBars_[0]->value();
    import.WeightG = trackBars_[1]->value();
    import.WeightB = trackBars_[2]->value();
    import.UseR = checkBoxes_[0]->isChecked();
    import.UseG = checkBoxes_[1]->isChecked();
    import.UseB = checkBoxes_[2]->isChecked();
    for (int i = 0; i < 5; ++i)
        if (radioButtons_[i]->isChecked()) import.Method = static_cast<qm::ImportMethod>(i);
    result_ = import.Convert();
    image2_->setPixmap(QPixmap::fromImage(BwImage(result_)));
}

void TForm6::Button4Click() {
    editor_.Import.DefaultWeights();
    showWeights();
    Button3Click();
}

void TForm6::Button1Click() {
    hide();
    editor_.ApplyImport(result_);
    host_.showChanges();
}

void TForm6::Button2Click() {
    hide();
}

}  // namespace qm::app
