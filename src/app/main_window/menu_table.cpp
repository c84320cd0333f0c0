#include "app/main_window/menu_table.h"

#include "app/main_window/main_window.h"

namespace qm::app {

namespace {

using K = MenuEntry::Kind;
using F = MainWindow;

// Ctrl+A stays Redo; Ctrl+Y and Ctrl+Shift+Z are what users of other editors press. The File
// and Help keys are the ones every desktop program has. The letters alone choose drawing tools
// (main_window_tools.cpp), so every key here has Ctrl, or is a function or editing key.
const MenuEntry Entries[] = {
    {K::Menu, "File1", "File"},
    {K::Item, "New1", "New", &F::onNew, "Ctrl+N"},
    {K::Item, "Loadscreen1", "Load screen...", &F::onLoadScreen, "Ctrl+O"},
    {K::Item, "Save1", "Save", &F::onSave, "Ctrl+S"},
    {K::Item, "Savescreen1", "Save screen...", &F::onSaveScreen, "Ctrl+Shift+S"},
    {K::Item, "RecoverAutosave1", "Recover autosave", &F::onRecoverAutosave},
    {K::Separator, "N3", ""},
    {K::Item, "Convert1", "Import...", &F::onImport, "Ctrl+I"},
    {K::Item, "Export1", "Export...", &F::onExport, "Ctrl+E"},
    {K::Separator, "N1", ""},
    {K::Item, "Exit1", "Exit", &F::onExit},

    {K::Menu, "Edit1", "Edit"},
    {K::Item, "Cut1", "Cut", &F::onCut, "Ctrl+X"},
    {K::Item, "Copy1", "Copy", &F::onCopy, "Ctrl+C"},
    {K::Item, "Paste1", "Paste", &F::onPaste, "Ctrl+V"},
    {K::Item, "Delete1", "Delete", &F::onDelete, "Del"},
    {K::Item, "SelectAll1", "Select all", &F::onSelectAll},
    {K::Separator, "N8", ""},
    {K::Item, "FlipHorizontal1", "Flip horizontal", &F::onFlipHorizontal},
    {K::Item, "FlipVertical1", "Flip vertical", &F::onFlipVertical},
    {K::Item, "Rotate1", "Rotate 90° clockwise", &F::onRotate},

    {K::Menu, "Mode1", "Mode"},
    {K::Item, "Normalscreen1", "Normal screen", &F::onNormalMode, "", true, true},
    {K::Item, "GigaScreen1", "GigaScreen", &F::onGigaMode, "", true},
    {K::Item, "FlashColor1", "FlashColor", &F::onFlashMode, "", true, false, false},
    {K::Item, "IFLI1", "IFLI", &F::onIfliMode, "", true},

    {K::Menu, "Options1", "Options"},
    {K::Item, "Fullscreenedit1", "Fullscreen edit", &F::onFullscreenEdit, "", true},
    {K::Item, "Grid1", "Grid", &F::onGrid, "", true},
    {K::Item, "Clearscreen1", "Clear screen", &F::onClearScreen},
    {K::Separator, "N5", ""},
    {K::Item, "Colorsettings1", "Settings...", &F::onSettings},
    {K::Separator, "N4", ""},
    {K::Item, "Preview1", "Preview screen", &F::onPreview},
    {K::Item, "Previewfiltering1", "Preview filtering", &F::onPreviewFiltering, "", true, true},
    {K::Item, "Previewfullscreen1", "Preview fullscreen", &F::onPreviewFullscreen, "", true, true},
    {K::Separator, "N7", ""},
    {K::Item, "Autosave1", "Autosave", &F::onAutosave, "", true, true},

    {K::Menu, "Effects1", "&Effects"},
    {K::Item, "UC1", "Chunking 2x2", &F::onChunk2x2},
    {K::Item, "Chunking4x41", "Chunking 4x4", &F::onChunk4x4},

    {K::BarItem, "Magnify2", "Magnify", &F::onMagnify},

    {K::Menu, "Window1", "&Window", nullptr, "", false, false, true, false},
    {K::Item, "Select1", "&Select", &F::onSelectTool},
    {K::Item, "SelectAll2", "Select &all"},

    {K::Menu, "View1", "View", nullptr, "", false, false, false},
    {K::Item, "ToolBar2", "ToolBar", nullptr, "", true, true, false},
    {K::Item, "StatusBar2", "StatusBar", &F::onStatusBar, "", true, true},
    {K::Item, "PreviewScreen1", "Preview Screen", &F::onPreviewPanel, "", true, true},
    {K::Item, "Fit1", "Fit", &F::onFitZoom, "Ctrl+0"},

    {K::BarItem, "Undo1", "&Undo", &F::onUndo, "Ctrl+Z"},
    {K::BarItem, "Redo1", "&Redo", &F::onRedo, "Ctrl+A; Ctrl+Y; Ctrl+Shift+Z"},

    {K::Menu, "Help1", "Help"},
    {K::Item, "Help2", "Help...", &F::onHelp, "F1"},
    {K::Separator, "N2", ""},
    {K::Item, "About1", "About...", &F::onAbout},
};

}  // namespace

std::span<const MenuEntry> MenuTable() {
    return Entries;
}

}  // namespace qm::app
