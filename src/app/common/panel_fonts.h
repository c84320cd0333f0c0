#pragma once
#include <QFont>
#include <QWidget>

namespace qm::app {

// The windows' two type sizes: the interface font at 11 pixels, and 16 for the large labels.
QFont PanelFont(int pixelHeight = 11);

// Widens every one-line label under root that is too narrow for its text in the font in use,
// keeping its right edge where the layout put it (the labels sit left of what they name), and
// keeps it inside its parent so no edge of the text is cut off.
void FitLabels(QWidget* root);

// Creates a child with an object name at a fixed place; the panels are laid out by coordinates.
template <typename W, typename... Args>
W* Place(QWidget* parent, const char* name, int x, int y, int w, int h, Args&&... args) {
    W* widget = new W(std::forward<Args>(args)..., parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

}  // namespace qm::app
