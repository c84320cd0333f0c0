#include "app/common/panel_fonts.h"

#include <QApplication>

namespace qm::app {

QFont PanelFont(int pixelHeight) {
    QFont font = QApplication::font();
    font.setPixelSize(pixelHeight);
    return font;
}

}  // namespace qm::app
