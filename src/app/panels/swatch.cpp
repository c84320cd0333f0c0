#include "app/panels/swatch.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "core/editor.h"
#include "picture_io/qt_colour.h"

namespace qm::app {

Swatch::Swatch(const qm::PaletteTable& palette, std::function<int()> paletteIndex, QWidget* parent)
    : QWidget(parent), palette_(palette), paletteIndex_(std::move(paletteIndex)) {}

QString Swatch::accessibleValue() const {
    return ColourName(paletteIndex_());
}

void Swatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), qm::picture_io::ToQColor(palette_.PaletteColour(paletteIndex_())));
}

void Swatch::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void Swatch::mouseReleaseEvent(QMouseEvent* event) {
    if (pressed_ && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        emit clicked();
    pressed_ = false;
}

void Swatch::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}

ColourStrip::ColourStrip(qm::Editor& editor, qm::PenId pen, Part part, QWidget* parent)
    : QWidget(parent), editor_(editor), pen_(pen), part_(part) {}

QString ColourStrip::accessibleValue() const {
    const qm::Pen& pen = editor_.PenOf(pen_);
    return ColourName(pen.Bright * 8 + (part_ == Part::Ink ? pen.Ink : pen.Paper));
}

void ColourStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qm::Pen& pen = editor_.PenOf(pen_);
    const qm::PaletteTable& palette = editor_.Palette();
    const int base = pen.Bright * 8;
    for (int k = 0; k < 8; ++k)
        painter.fillRect(23 * k, 0, 23, 25,
                         qm::picture_io::ToQColor(palette.PaletteColour(base + k)));
    const QColor ink = qm::picture_io::ToQColor(palette.PaletteColour(base + pen.Ink));
    const QColor paper = qm::picture_io::ToQColor(palette.PaletteColour(base + pen.Paper));
    const bool inkStrip = part_ == Part::Ink;
    const int chosen = inkStrip ? pen.Ink : pen.Paper;
    // The "X" is written opaquely and crisply: its box in the chosen colour, the letter in the
    // other one.
    QFont font = painter.font();
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QRect box(23 * chosen + 5, 5, metrics.horizontalAdvance(QLatin1Char('X')),
                    metrics.height());
    painter.fillRect(box, inkStrip ? ink : paper);
    painter.setPen(inkStrip ? paper : ink);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("X"));
}

void ColourStrip::mousePressEvent(QMouseEvent* event) {
    emit pressedColour(std::clamp(static_cast<int>(event->position().x()) / 23, 0, 7));
}

}  // namespace qm::app
