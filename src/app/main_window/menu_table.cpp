#include "app/main_window/menu_table.h"

#include "app/main_window/main_window.h"

namespace qm::app {

namespace {

using K = MenuEntry::Kind;
using F = MainWindow;

// Ctrl+A stays Redo; Ctrl+Y and Ctrl+Shift+Z are what users of other editors press.
const MenuEntry Entries[] = {
    {K::Menu, "File1", "File"},
    {K::Item, "New1", "New", &F::New1Click},
    {K::Item, "Loadscreen1", "Load screen...", &F::Loadscreen1Click},
    {K::Item, "Savescreen1", "Save screen...", &F::Savescreen1Click},
    {K::Item, "RecoverAutosave1", "Recover autosave", &F::RecoverAutosave1Click},
    {K::Separator, "N3", ""},
    {K::Item, "Convert1", "Import...", &F::Convert1Click},
    {K::Item, "Export1", "Export...", &F::Export1Click},
    {K::Separator, "N1", ""},
    {K::Item, "Exit1", "Exit", &F::Exit1Click},

    {K::Menu, "Edit1", "Edit"},
    {K::Item, "Cut1", "Cut", &F::Cut1Click, "Ctrl+X"},
    {K::Item, "Copy1", "Copy", &F::Copy1Click, "Ctrl+C"},
    {K::Item, "Paste1", "Paste", &F::Paste1Click, "Ctrl+V"},
    {K::Item, "Delete1", "Delete", &F::Delete1Click, "Del"},
    {K::Item, "SelectAll1", "Select all", &F::SelectAll1Click},
    {K::Separator, "N8", ""},
    {K::Item, "FlipHorizontal1", "Flip horizontal", &F::FlipHorizontal1Click},
    {K::Item, "FlipVertical1", "Flip vertical", &F::FlipVertical1Click},
    {K::Item, "Rotate1", "Rotate 90° clockwise", &F::Rotate1Click},

    {K::Menu, "Mode1", "Mode"},
    {K::Item, "Normalscreen1", "Normal screen", &F::Normalscreen1Click, "", true, true},
    {K::Item, "GigaScreen1", "GigaScreen", &F::GigaScreen1Click, "", true},
    {K::Item, "FlashColor1", "FlashColor", &F::FlashColor1Click, "", true, false, false},
    {K::Item, "IFLI1", "IFLI", &F::IFLI1Click, "", true},

    {K::Menu, "Options1", "Options"},
    {K::Item, "Fullscreenedit1", "Fullscreen edit", &F::Fullscreenedit1Click, "", true},
    {K::Item, "Grid1", "Grid", &F::Grid1Click, "", true},
    {K::Item, "Clearscreen1", "Clear screen", &F::Clearscreen1Click},
    {K::Separator, "N5", ""},
    {K::Item, "Colorsettings1", "Settings...", &F::Colorsettings1Click},
    {K::Separator, "N4", ""},
    {K::Item, "Preview1", "Preview screen", &F::Preview1Click},
    {K::Item, "Previewfiltering1", "Preview filtering", &F::Previewfiltering1Click, "", true, true},
    {K::Item, "Previewfullscreen1", "Preview fullscreen", &F::Previewfullscreen1Click, "", true,
     true},
    {K::Separator, "N7", ""},
    {K::Item, "Autosave1", "Autosave", &F::Autosave1Click, "", true, true},

    {K::Menu, "Effects1", "&Effects"},
    {K::Item, "UC1", "Chunking 2x2", &F::UC1Click},
    {K::Item, "Chunking4x41", "Chunking 4x4", &F::Chunking4x41Click},

    {K::BarItem, "Magnify2", "Magnify", &F::Magnify2Click},

    {K::Menu, "Window1", "&Window", nullptr, "", false, false, true, false},
    {K::Item, "Select1", "&Select", &F::BitBtn2Click},
    {K::Item, "SelectAll2", "Select &all"},

    {K::Menu, "View1", "View", nullptr, "", false, false, false},
    {K::Item, "ToolBar2", "ToolBar", nullptr, "", true, true, false},
    {K::Item, "StatusBar2", "StatusBar", &F::StatusBar2Click, "", true, true},
    {K::Item, "PreviewScreen1", "Preview Screen", &F::PreviewScreen1Click, "", true, true},

    {K::BarItem, "Undo1", "&Undo", &F::Undo1Click, "Ctrl+Z"},
    {K::BarItem, "Redo1", "&Redo", &F::Redo1Click, "Ctrl+A; Ctrl+Y; Ctrl+Shift+Z"},

    {K::Menu, "Help1", "Help"},
    {K::Item, "Help2", "Help...", &F::Help2Click},
    {K::Separator, "N2", ""},
    {K::Item, "About1", "About...", &F::About1Click},
};

}  // namespace

std::span<const MenuEntry> MenuTable() {
    return Entries;
}

}  // namespace qm::app
