#include "app/text/text_rendering.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qm::app {

int PixelSizeOfPoints(int points) {
    return static_cast<int>(std::lround(std::min(points, MaxTextPoints) * 96.0 / 72.0));
}

void DrawTextLine(QImage& backdrop, const TextLook& look) {
    if (look.Points < 1 || look.Text.isEmpty()) return;
    QFont font;
    if (!look.Family.isEmpty()) font.setFamily(look.Family);
    font.setPixelSize(PixelSizeOfPoints(look.Points));
    font.setBold(look.Bold);
    font.setItalic(look.Italic);
    font.setUnderline(look.Underline);
    // Only exactly black pixels reach the screen, so smoothed edges would lose part of each
    // letter.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);

    QPainter painter(&backdrop);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    const QFontMetrics metrics(font, &backdrop);
    const QRect box(look.X, look.Y, metrics.horizontalAdvance(look.Text), metrics.height());
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(look.X, look.Y + metrics.ascent()), look.Text);
}

}  // namespace qm::app
