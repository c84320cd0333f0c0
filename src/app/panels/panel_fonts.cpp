#include "app/panels/panel_fonts.h"

#include <QApplication>

QFont PanelFont(int pixelHeight) {
    QFont font = QApplication::font();
    font.setPixelSize(pixelHeight);
    return font;
}
