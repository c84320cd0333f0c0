#include "app/main_window/tool_glyphs.h"

#include <QPainter>
#include <QPixmap>

namespace qm::app {

namespace {

void DrawGlyph(QPainter& p, Glyph glyph) {
    p.setPen(Qt::black);
    switch (glyph) {
        case Glyph::Fullscreen:
            p.drawRect(2, 2, 11, 11);
            p.fillRect(5, 5, 6, 6, Qt::black);
            break;
        case Glyph::Grid:
            for (int y = 3; y <= 12; y += 4)
                for (int x = 3; x <= 12; x += 4) p.fillRect(x, y, 2, 2, Qt::black);
            break;
        case Glyph::Magnify:
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::black, 1.5));
            p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
            p.drawLine(QPointF(6, 4), QPointF(6, 8));
            p.drawLine(QPointF(4, 6), QPointF(8, 6));
            p.setPen(QPen(Qt::black, 2.5));
            p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
            break;
        case Glyph::BrushSize:
            p.fillRect(5, 5, 6, 6, Qt::black);
            p.drawLine(1, 1, 4, 4);
            p.drawLine(14, 1, 11, 4);
            p.drawLine(1, 14, 4, 11);
            p.drawLine(14, 14, 11, 11);
            p.drawLine(1, 1, 3, 1), p.drawLine(1, 1, 1, 3);
            p.drawLine(14, 1, 12, 1), p.drawLine(14, 1, 14, 3);
            p.drawLine(1, 14, 3, 14), p.drawLine(1, 14, 1, 12);
            p.drawLine(14, 14, 12, 14), p.drawLine(14, 14, 14, 12);
            break;
        case Glyph::Pencil:
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::black, 3));
            p.drawLine(QPointF(4, 12), QPointF(13, 3));
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(QPointF(1.5, 14.5), QPointF(4, 12));
            break;
        case Glyph::Selection:
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawRect(2, 2, 11, 11);
            break;
    }
}

}  // namespace

QIcon GlyphIcon(Glyph glyph) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    DrawGlyph(painter, glyph);
    return QIcon(pixmap);
}

QIcon PatternIcon(const qm::BrushPattern& pattern) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    for (int i = 0; i < 16; ++i)
        if (pattern[i]) painter.fillRect((i % 4) * 4, (i / 4) * 4, 4, 4, Qt::black);
    return QIcon(pixmap);
}

}  // namespace qm::app
