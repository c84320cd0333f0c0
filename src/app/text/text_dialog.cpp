#include "app/text/text_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <algorithm>

#include "app/common/prompts.h"
#include "app/common/view_host.h"
#include "app/common/view_image.h"
#include "app/text/text_controls.h"
#include "app/text/text_rendering.h"
#include "core/editor.h"

namespace qm::app {

namespace {

const QString defaultFace = QStringLiteral("Default");

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->adjustSize();
    label->move(x, y);
    return label;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text, QRect where) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(where);
    return box;
}

}  // namespace

TextDialog::TextDialog(qm::Editor& editor, ViewHost& host)
    : QDialog(host.hostWindow()), editor_(editor), host_(host) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Text"));
    setModal(true);
    setFixedSize(473, 271);
    buildControls();
    fillFontNames();
    renderPreview();
}

void TextDialog::buildControls() {
    image1_ = new TextPreview(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(8, 8, qm::ScreenWidth, qm::ScreenHeight);
    connect(image1_, &TextPreview::released, this, &TextDialog::onPreviewClick);

    MakeLabel(this, QStringLiteral("FontName"), 276, 6);
    fontName_ = new QComboBox(this);
    fontName_->setObjectName(QStringLiteral("FontName"));
    fontName_->setGeometry(276, 22, 189, 24);

    MakeLabel(this, QStringLiteral("FontSize"), 276, 52);
    edit2_ = new QLineEdit(QStringLiteral("10"), this);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    edit2_->setGeometry(276, 68, 56, 24);
    auto* upDown = new QWidget(this);
    upDown->setObjectName(QStringLiteral("UpDown1"));
    upDown->setGeometry(332, 68, 16, 24);
    const struct {
        const char* name;
        Qt::ArrowType arrow;
        int step;
    } arrows[] = {{"UpDown1Up", Qt::UpArrow, 1}, {"UpDown1Down", Qt::DownArrow, -1}};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QToolButton(upDown);
        button->setObjectName(QLatin1String(arrows[i].name));
        button->setArrowType(arrows[i].arrow);
        button->setAutoRepeat(true);
        button->setGeometry(0, i * 12, 16, 12);
        const int step = arrows[i].step;
        connect(button, &QToolButton::clicked, this, [this, step] { onSizeStep(step); });
    }

    MakeLabel(this, QStringLiteral("FontStyle"), 276, 98);
    bold_ = MakeCheckBox(this, "CheckBox1", QStringLiteral("Bold"), {276, 114, 60, 20});
    italic_ = MakeCheckBox(this, "CheckBox2", QStringLiteral("Italic"), {340, 114, 60, 20});
    underline_ = MakeCheckBox(this, "CheckBox3", QStringLiteral("Underline"), {276, 136, 90, 20});
    screen_ = MakeCheckBox(this, "CheckBox4", QStringLiteral("Screen"), {380, 136, 80, 20});

    MakeLabel(this, QStringLiteral("Coordinates"), 276, 162);
    MakeLabel(this, QStringLiteral("X"), 276, 182);
    spinX_ = new CoordinateSpin(this);
    spinX_->setObjectName(QStringLiteral("SpinEdit1"));
    spinX_->setGeometry(290, 178, 64, 24);
    MakeLabel(this, QStringLiteral("Y"), 370, 182);
    spinY_ = new CoordinateSpin(this);
    spinY_->setObjectName(QStringLiteral("SpinEdit2"));
    spinY_->setGeometry(384, 178, 64, 24);

    edit1_ = new QLineEdit(this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setGeometry(8, 208, 457, 24);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    cancel->setAutoDefault(false);
    cancel->setGeometry(306, 240, 75, 25);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setAutoDefault(false);
    ok->setGeometry(390, 240, 75, 25);

    const auto render = [this] {
        if (!quiet_) renderPreview();
    };
    connect(edit1_, &QLineEdit::textChanged, this, render);
    connect(edit2_, &QLineEdit::textChanged, this, render);
    connect(fontName_, &QComboBox::currentIndexChanged, this, render);
    for (QCheckBox* box : {bold_, italic_, underline_, screen_})
        connect(box, &QCheckBox::toggled, this, render);
    connect(spinX_, &QSpinBox::valueChanged, this, &TextDialog::coordinateChanged);
    connect(spinY_, &QSpinBox::valueChanged, this, &TextDialog::coordinateChanged);
    connect(ok, &QPushButton::clicked, this, &TextDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, &TextDialog::onCancel);
}

void TextDialog::fillFontNames() {
    QStringList names = QFontDatabase::families();
    if (!names.contains(defaultFace)) names << defaultFace;
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    quiet_ = true;
    fontName_->addItems(names);
    fontName_->setCurrentIndex(-1);
    quiet_ = false;
}

void TextDialog::coordinateChanged() {
    if (quiet_) return;
    TextX = spinX_->value();
    TextY = spinY_->value();
    renderPreview();
}

bool TextDialog::renderPreview() {
    // The fields hold the position within their range, and the position follows them.
    quiet_ = true;
    spinX_->setValue(TextX);
    spinY_->setValue(TextY);
    quiet_ = false;
    TextX = spinX_->value();
    TextY = spinY_->value();

    rendering_ = screen_->isChecked()
                     ? ViewImage(editor_.PreviewView())
                     : QImage(qm::ScreenWidth, qm::ScreenHeight, QImage::Format_RGB32);
    if (!screen_->isChecked()) rendering_.fill(Qt::white);

    bool sizeOk = true;
    const QString sizeText = edit2_->text();
    if (!sizeText.isEmpty()) {
        const int points = sizeText.trimmed().toInt(&sizeOk);
        if (sizeOk) points_ = points;
    }
    if (sizeOk) {
        TextLook look;
        look.Text = edit1_->text();
        const QString face = fontName_->currentIndex() >= 0 ? fontName_->currentText() : QString();
        look.Family = face == defaultFace ? QString() : face;
        look.Points = points_;
        look.Bold = bold_->isChecked();
        look.Italic = italic_->isChecked();
        look.Underline = underline_->isChecked();
        look.X = TextX;
        look.Y = TextY;
        DrawTextLine(rendering_, look);
    }
    image1_->setPixmap(QPixmap::fromImage(rendering_));
    if (!sizeOk)
        CurrentPrompts().showError(
            this, QStringLiteral("'%1' is an invalid number for the font size").arg(sizeText));
    return sizeOk;
}

void TextDialog::onSizeStep(int step) {
    bool ok = false;
    const int typed = edit2_->text().trimmed().toInt(&ok);
    if (ok) upDownPosition_ = std::clamp(typed, 1, 200);
    upDownPosition_ = std::clamp(upDownPosition_ + step, 1, 200);
    edit2_->setText(QString::number(upDownPosition_));
}

void TextDialog::onPreviewClick(QPoint at) {
    TextX = at.x();
    TextY = at.y();
    renderPreview();
}

void TextDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen())
        move(screen->availableGeometry().center() - rect().center());
    edit1_->setFocus();
    // The backdrop follows the picture, which may have changed since the dialog was last open.
    if (screen_->isChecked()) renderPreview();
}

void TextDialog::onOk() {
    quiet_ = true;
    screen_->setChecked(false);
    quiet_ = false;
    if (!renderPreview()) return;
    editor_.TextOK(PictureOf(rendering_));
    host_.showChanges();
    accept();
}

void TextDialog::onCancel() {
    reject();
}

}  // namespace qm::app
