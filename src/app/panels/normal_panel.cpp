#include "app/panels/normal_panel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "app/common/panel_fonts.h"
#include "app/common/view_host.h"
#include "app/panels/click_label.h"
#include "app/panels/swatch.h"
#include "core/edit/panel_captions.h"
#include "core/editor.h"

namespace qm::app {

using qm::PenId;

NormalPanel::NormalPanel(qm::Editor& editor, ViewHost& host, QWidget* parent, qm::PenId penId,
                         const char* objectName, const char* caption)
    : QScrollArea(parent), editor_(editor), host_(host), pen_(penId) {
    setObjectName(QString::fromLatin1(objectName));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setFont(PanelFont());
    content->setFixedSize(283, 205);

    auto* group = Place<QGroupBox>(content, "GroupBox5", 4, 0, 273, 49, caption);
    Place<QLabel>(group, "Label5", 4, 17, 28, 20, "Ink:")->setFont(PanelFont(16));
    const qm::Pen& pen = editor_.PenOf(pen_);
    const qm::PaletteTable& pal = editor_.Palette();
    ink_ = Place<Swatch>(group, "Image20", 32, 16, 25, 25, pal,
                         [&pen] { return pen.Bright * 8 + pen.Ink; });
    ink_->setAccessibleName(QStringLiteral("Ink"));
    auto* papLabel = Place<ClickLabel>(group, "Label6", 60, 17, 34, 20, "Pap:");
    papLabel->setFont(PanelFont(16));
    paper_ = Place<Swatch>(group, "Image21", 96, 16, 25, 25, pal,
                           [&pen] { return pen.Bright * 8 + pen.Paper; });
    paper_->setAccessibleName(QStringLiteral("Paper"));
    penMode_ = Place<QPushButton>(group, "Button10", 220, 12, 47, 33, "");
    for (Swatch* s : {ink_, paper_}) {
        connect(s, &Swatch::clicked, this, &NormalPanel::onSwapInkPaper);
        connect(s, &Swatch::doubleClicked, this, &NormalPanel::onSwapInkPaper);
    }
    connect(papLabel, &ClickLabel::clicked, this, &NormalPanel::onSwapInkPaper);
    connect(penMode_, &QPushButton::clicked, this, &NormalPanel::onPenMode);

    auto* notebook = Place<QTabWidget>(content, "TabbedNotebook1", 4, 52, 273, 137);
    auto* colour = new QWidget;
    buildColourPage(colour);
    notebook->addTab(colour, QStringLiteral("Color"));
    auto* other = new QWidget;
    Place<QLabel>(other, "Label7", 56, 36, 160, 16, "UNDER CONSTRUCTION");
    notebook->addTab(other, QStringLiteral("Other"));
    if (pen_ == qm::PenId::Multicolour8x1) notebook->addTab(buildLayoutPage(), QStringLiteral("Layout"));
    FitLabels(content);
    setWidget(content);
    setCaptions();
}

void NormalPanel::buildColourPage(QWidget* page) {
    Place<QLabel>(page, "Label2", 8, 18, 28, 20, "Ink:")->setFont(PanelFont(16));
    Place<QLabel>(page, "Label3", 0, 50, 34, 20, "Pap:")->setFont(PanelFont(16));
    const qm::Pen& pen = editor_.PenOf(pen_);
    const qm::PaletteTable& pal = editor_.Palette();
    for (int k = 0; k < 8; ++k) {
        const auto colour = [&pen, k] { return pen.Bright * 8 + k; };
        const QByteArray inkName = "Image" + QByteArray::number(3 + k);
        const QByteArray paperName = "Image" + QByteArray::number(11 + k);
        swatches_[k] =
            Place<Swatch>(page, inkName.constData(), 36 + 24 * k, 16, 25, 25, pal, colour);
        swatches_[8 + k] =
            Place<Swatch>(page, paperName.constData(), 36 + 24 * k, 44, 25, 25, pal, colour);
        swatches_[k]->setAccessibleName(QStringLiteral("Ink choice %1").arg(k));
        swatches_[8 + k]->setAccessibleName(QStringLiteral("Paper choice %1").arg(k));
        connect(swatches_[k], &Swatch::clicked, this, [this, k] {
            editor_.SetInk(pen_, k);
            host_.showChanges();
        });
        connect(swatches_[8 + k], &Swatch::clicked, this, [this, k] {
            editor_.SetPaper(pen_, k);
            host_.showChanges();
        });
    }
    Place<QLabel>(page, "Label4", 116, 74, 48, 20, "Bright:")->setFont(PanelFont(16));
    // The captions of the buttons come from the pen (setCaptions).
    bright_ = Place<QPushButton>(page, "Button5", 164, 72, 65, 25, "");
    inkT_ = Place<QPushButton>(page, "Button6", 232, 16, 25, 25, "");
    paperT_ = Place<QPushButton>(page, "Button7", 232, 44, 25, 25, "");
    brightT_ = Place<QPushButton>(page, "Button8", 232, 72, 25, 25, "");
    connect(bright_, &QPushButton::clicked, this, &NormalPanel::onBright);
    connect(inkT_, &QPushButton::clicked, this, &NormalPanel::onInkTransparent);
    connect(paperT_, &QPushButton::clicked, this, &NormalPanel::onPaperTransparent);
    connect(brightT_, &QPushButton::clicked, this, &NormalPanel::onBrightTransparent);
}

// A 12288-byte file does not say in which order it keeps its bitmap and attributes; the one it
// was read in was guessed, and another can be chosen.
QWidget* NormalPanel::buildLayoutPage() {
    auto* page = new QWidget;
    Place<QLabel>(page, "LayoutLabel", 8, 8, 250, 40,
                  "The order the file keeps its bitmap\nand attributes in:");
    layout_ = Place<QComboBox>(page, "LayoutBox", 8, 52, 250, 25);
    layout_->addItems({QStringLiteral("Linear (pixel rows in order)"),
                       QStringLiteral("Screen order (both interleaved)"),
                       QStringLiteral("Mixed (bitmap interleaved)")});
    layout_->setAccessibleName(QStringLiteral("File layout"));
    connect(layout_, &QComboBox::activated, this, [this](int index) {
        editor_.SetLayout(static_cast<qm::MulticolourLayout>(index));
        host_.showChanges();
    });
    return page;
}

void NormalPanel::paintSwatches() {
    for (Swatch* s : swatches_) s->update();
    ink_->update();
    paper_->update();
}

void NormalPanel::setCaptions() {
    const qm::Pen& pen = editor_.PenOf(pen_);
    inkT_->setText(QString::fromLatin1(qm::TranspCaption(pen.InkTransp)));
    paperT_->setText(QString::fromLatin1(qm::TranspCaption(pen.PaperTransp)));
    brightT_->setText(QString::fromLatin1(qm::TranspCaption(pen.BrightTransp)));
    bright_->setText(QString::fromLatin1(qm::BrightCaption(pen.Bright)));
    penMode_->setText(QString::fromLatin1(qm::PenModeCaption(pen)));
    if (layout_ && editor_.HasLayoutChoice()) {
        const QSignalBlocker quiet(layout_);
        layout_->setCurrentIndex(static_cast<int>(editor_.Layout()));
    }
}

void NormalPanel::onBright() {
    editor_.TogglePen(pen_, qm::PenSwitch::Bright);
    host_.showChanges();
}

void NormalPanel::onInkTransparent() {
    editor_.TogglePen(pen_, qm::PenSwitch::InkTransp);
    host_.showChanges();
}

void NormalPanel::onPaperTransparent() {
    editor_.TogglePen(pen_, qm::PenSwitch::PaperTransp);
    host_.showChanges();
}

void NormalPanel::onBrightTransparent() {
    editor_.TogglePen(pen_, qm::PenSwitch::BrightTransp);
    host_.showChanges();
}

void NormalPanel::onPenMode() {
    editor_.StepPenMode(pen_);
    host_.showChanges();
}

void NormalPanel::onSwapInkPaper() {
    editor_.SwapInkPaper(pen_);
    host_.showChanges();
}

}  // namespace qm::app
