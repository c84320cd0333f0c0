#pragma once
#include <QMainWindow>
#include <array>
#include <optional>
#include <string>

#include "app/app_windows.h"
#include "app/common/view_host.h"
#include "app/common/window_options.h"
#include "core/screen/edit_mode.h"

class QAction;
class QFrame;
class QMenu;
class QScrollArea;
class QToolBar;
class QToolButton;
namespace qm {
class Editor;
}

namespace qm::app {

class EditImage;
class FlickerView;
class ViewNavigation;
class NormalPanel;
class PreviewImage;
class StatusPanel;
class TwoScreenPanel;
class UlaPlusPanel;

// The main window: menus, toolbar, tool buttons, the current mode's colour panel, the preview
// panel, the zoomed edit view and the status bar. Every handler calls one editor operation and
// then shows what the editor changed; showChanges alone decides what is repainted and ticked.
class MainWindow : public QMainWindow, public ViewHost {
    Q_OBJECT
public:
    explicit MainWindow(qm::Editor& editor, QWidget* parent = nullptr);
    ~MainWindow() override;

    void attachWindows(const AppWindows& windows);
    // start: the editor's start-up, then the window opens maximized.
    void start();

    void showChanges() override;
    QWidget* hostWindow() override { return this; }
    const WindowOptions& windowOptions() const { return state_; }
    int zoom() const;

    // Puts the preview panel, the edit view and the mode panels where the window's size says.
    void fitToWindowSize();

public slots:
    // File
    void onNew();
    void onLoadScreen();
    void onSave();        // to the document's own file; through the dialog while it has none
    void onSaveScreen();  // always through the dialog
    void onRecoverAutosave();
    void onImport();
    void onExport();
    void onExportData();
    void onExit();
    // Mode
    void onNormalMode();
    void onGigaMode();
    void onFlashMode();
    void onIfliMode();
    void onMulticolour8x1Mode();
    void onMulticolour8x2Mode();
    void onMulticolour8x4Mode();
    void onUlaPlusMode();
    void onMultiGiga8x1Mode();
    void onMultiGiga8x2Mode();
    void onMultiGiga8x4Mode();
    void onMultiGiga8x8Mode();
    void onBorderScreenMode();
    void onBorderMulticolourMode();
    void onAttributesOnlyMode();
    void onConvertFrom();
    // Options
    void onFullscreenEdit();
    void onGrid();
    void onBorder();  // View › Border: the border kinds' border shown or hidden
    void onClearScreen();
    void onSettings();
    void onPreview();
    void onPreviewFiltering();
    void onPreviewFullscreen();
    void onAutosave();
    // Effects
    void onChunk2x2();
    void onChunk4x4();
    // Edit (main_window_edit.cpp)
    void onCut();
    void onCopy();
    void onPaste();
    void onDelete();
    void onSelectAll();
    void onFlipHorizontal();
    void onFlipVertical();
    void onRotate();
    // Top-level items and the rest of the menu bar
    void onMagnify();
    void onFitZoom();
    void onSelectTool();
    void onStatusBar();
    void onPreviewPanel();
    void onUndo();
    void onRedo();
    void onHelp();
    void onAbout();
    // Tool buttons
    void onText();
    void onBrushSize();
    void onBrushPattern();
    void onGridButton();
    // View: the two screens in turn as a Spectrum shows them, and the cells that flicker.
    void onAsDisplayed();
    void onFlickerTint();
    void onMagnifyButton();
    // The preview as navigator: brings a picture point to the middle of the edit view.
    void navigateTo(QPoint picturePoint);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildClientArea();
    void buildMenus();
    QAction* menuItem(const char* name) const;
    void SelectMode();  // the mode's panel and every menu tick
    void showTools();   // the tool buttons the mode offers, and the editor's tool checked
    QScrollArea* modePanel(qm::EditMode mode) const;
    bool viewMenuShown() const;
    int placeDrawingTools(int panelHeight);
    void buildToolBar();
    void buildToolButtons();
    void buildDrawingTools();  // main_window_tools.cpp
    void buildPopups();
    void buildStatusBar();
    void showZoom();
    void setMode(qm::EditMode mode);
    void setZoom(int zoom);
    void popupAt(QMenu* popup, int dx, int dy);
    void placePreviewPanel(int left, int top, int height);
    void EnterFullscreenEdit();
    void LeaveFullscreenEdit();
    void dragPreviewPanel(QEvent* event);
    // Unsaved work (main_window_unsaved.cpp). settleUnsaved asks before the mode's unsaved work
    // would be lost: true when it was saved or may go.
    bool settleUnsaved(qm::EditMode mode);
    bool mayClose();  // every changed document settled, or nothing unsaved and leaving confirmed
    // Saves the mode's document to the file the user names, or to its own file when it has one
    // and askName is false; true only when it was written.
    bool saveDocument(qm::EditMode mode, bool askName);
    // dropsPalette: the name chosen takes the plain screen only, and the user agreed to that.
    std::optional<std::string> askSaveName(qm::EditMode mode, const std::string& name,
                                           bool& dropsPalette);
    bool mayShorten(qm::EditMode mode, const std::string& path);
    void showTitle();

    qm::Editor& editor_;
    AppWindows windows_;
    WindowOptions state_;

    QWidget* client_ = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QFrame* Panel1 = nullptr;
    PreviewImage* Image1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    EditImage* Image2 = nullptr;
    NormalPanel* ScrollBox2 = nullptr;
    TwoScreenPanel* ScrollBox3 = nullptr;
    QScrollArea* ScrollBox4 = nullptr;
    TwoScreenPanel* ScrollBox5 = nullptr;
    std::array<NormalPanel*, 3> multicolourPanels_{};  // 8x1, 8x2, 8x4
    UlaPlusPanel* ulaPlusPanel_ = nullptr;
    static constexpr std::array MultiGigaModes = {
        qm::EditMode::MultiGiga8x1, qm::EditMode::MultiGiga8x2, qm::EditMode::MultiGiga8x4,
        qm::EditMode::MultiGiga8x8};
    std::array<TwoScreenPanel*, MultiGigaModes.size()> multiGigaPanels_{};
    std::array<NormalPanel*, 3> borderPanels_{};  // border screen, border multicolour, attributes
    std::array<QWidget*, 4> toolButtons_{};       // BitBtn4, BitBtn5, BitBtn1, BitBtn2
    ViewNavigation* navigation_ = nullptr;
    QWidget* drawingTools_ = nullptr;  // the Brush ... Pick colour buttons
    StatusPanel* statusDocument_ = nullptr;
    StatusPanel* statusCoordinates_ = nullptr;
    StatusPanel* statusZoom_ = nullptr;

    std::array<QAction*, qm::AllEditModes.size()> modeItems_{};  // by EditMode
    // Every mode's panel, the one of the current mode shown.
    std::vector<QWidget*> modePanels() const;
    QAction* Fullscreenedit1 = nullptr;
    QAction* Grid1 = nullptr;
    QAction* Previewfiltering1 = nullptr;
    QAction* Previewfullscreen1 = nullptr;
    QAction* Autosave1 = nullptr;
    QAction* View1 = nullptr;
    QAction* Border1 = nullptr;
    QAction* StatusBar2 = nullptr;
    QAction* PreviewScreen1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QMenu* PopupMenu3 = nullptr;

    FlickerView* flickerView_ = nullptr;
    bool panelDragging_ = false;
    QPoint panelGrab_;
};

}  // namespace qm::app
