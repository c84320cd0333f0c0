#pragma once
#include <QAccessible>
#include <QString>

namespace qm::app {

// A widget that paints what it shows (a status panel's text, a colour) and tells a screen reader
// the same through Qt's accessibility interface: its role, and its value read when asked, so a
// repaint never has to keep a copy up to date.
class AccessibleText {
public:
    virtual QAccessible::Role accessibleRole() const = 0;
    virtual QString accessibleValue() const = 0;

protected:
    AccessibleText();
    ~AccessibleText() = default;
};

// "black" ... "white", "bright black" ... "bright white": palette entry 0..15 in words.
QString ColourName(int paletteIndex);

}  // namespace qm::app
