#pragma once
#include <QFont>
#include <QWidget>

namespace qm::app {

// The windows' two type sizes: the interface font at 11 pixels, and 16 for the large labels.
QFont PanelFont(int pixelHeight = 11);

// Creates a child with an object name at a fixed place; the panels are laid out by coordinates.
template <typename W, typename... Args>
W* Place(QWidget* parent, const char* name, int x, int y, int w, int h, Args&&... args) {
    W* widget = new W(std::forward<Args>(args)..., parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

}  // namespace qm::app
