/*
 * Supplies the panels' font at a given pixel height and enlarges labels whose text does not fit.
 */
#include "app/common/panel_fonts.h"

#include <QApplication>
#include <QLabel>
#include <algorithm>

namespace qm::app {

QFont PanelFont(int pixelHeight) {
    QFont font = QApplication::font();
    font.setPixelSize(pixelHeight);
    return font;
}

// Labels only ever grow. One at x 10, 50 wide, that needs 70 keeps its right edge at 59 and so
// would start at -10; the last step moves it to 0.
void FitLabels(QWidget* root) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->wordWrap() || !label->parentWidget()) continue;
        const QSize needed = label->sizeHint();
        const QRect was = label->geometry();
        QRect place = was;
        place.setWidth(std::max(place.width(), needed.width()));
        place.setHeight(std::max(place.height(), needed.height()));
        // A parent not sized yet (a notebook page) has no edge to keep to.
        const QWidget* parent = label->parentWidget();
        // QRect's right() is the last column inside, hence the parent's width less 1.
        if (parent->testAttribute(Qt::WA_Resized))
            place.moveRight(std::min(was.right(), parent->width() - 1));
        else
            place.moveRight(was.right());
        if (place.left() < 0) place.moveLeft(0);
        if (place != was) label->setGeometry(place);
    }
}

}  // namespace qm::app
