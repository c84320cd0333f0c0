#pragma once
#include <span>

namespace qm::app {

class MainWindow;

// One entry of the main window's menu bar, in the order the bar shows them: a menu, an item or
// separator of the menu above it, or an item that sits on the bar itself and acts when clicked.
struct MenuEntry {
    enum class Kind { Menu, Item, Separator, BarItem };
    Kind kind;
    const char* name;  // the Qt object name
    const char* caption;
    void (MainWindow::*handler)() = nullptr;
    const char* shortcuts = "";  // QKeySequence's portable text, several separated by "; "
    bool checkable = false;
    bool checked = false;
    bool visible = true;
    bool enabled = true;
};

// The whole menu bar; MainWindow builds its menus from it in one loop.
std::span<const MenuEntry> MenuTable();

}  // namespace qm::app
