#include "app/main_window/main_window.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include "app/common/file_names.h"
#include "app/common/panel_fonts.h"
#include "app/common/prompts.h"
#include "app/main_window/status_panel.h"
#include "app/panels/flash_panel.h"
#include "app/panels/normal_panel.h"
#include "app/panels/two_screen_panel.h"
#include "app/panels/ulaplus_panel.h"
#include "app/settings/settings_dialog.h"
#include "app/views/edit_image.h"
#include "app/views/flicker_view.h"
#include "app/views/framed_scroll_area.h"
#include "app/views/preview_image.h"
#include "app/views/view_navigation.h"
#include "core/editor.h"
#include "core/formats/screen_kinds.h"

namespace qm::app {

MainWindow::MainWindow(qm::Editor& editor, QWidget* parent) : QMainWindow(parent), editor_(editor) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillmark"));
    resize(765, 566);
    buildClientArea();
    buildMenus();
    buildPopups();
    buildToolBar();
    buildToolButtons();

    buildStatusBar();
    fitToWindowSize();

    // Autosaves are written on the editor's own thread; a failure it noticed after the stroke's
    // handler returned is shown by this poll (asking costs one uncontended lock).
    auto* autosavePoll = new QTimer(this);
    connect(autosavePoll, &QTimer::timeout, this, [this] {
        if (editor_.HasAutosaveMessages()) showChanges();
    });
    autosavePoll->start(250);
}

// The navigation watches every event of the application: it goes first, before the widgets it
// looks at are taken apart and send their last events.
MainWindow::~MainWindow() {
    delete navigation_;
}

void MainWindow::buildClientArea() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    client_->setFont(PanelFont());
    client_->installEventFilter(this);
    setCentralWidget(client_);

    ScrollBox1 = new FramedScrollArea(client_);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    QPalette black = ScrollBox1->palette();
    black.setColor(QPalette::Dark, Qt::black);
    black.setColor(QPalette::Window, Qt::black);
    ScrollBox1->setPalette(black);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image2 = new EditImage(editor_, *this, nullptr);
    Image2->setAccessibleName(QStringLiteral("Edit view"));
    ScrollBox1->setWidget(Image2);
    flickerView_ = new FlickerView(editor_, *this, *Image2);
    // A zoom from the wheel is chosen as the Magnify items choose it.
    navigation_ = new ViewNavigation(
        *ScrollBox1, *Image2,
        [this](int zoom) {
            const QString item = QLatin1Char('X') + QString::number(zoom) + QLatin1Char('1');
            findChild<QAction*>(item)->trigger();
        },
        this);

    ScrollBox2 = new NormalPanel(editor_, *this, client_);
    ScrollBox3 = new TwoScreenPanel(editor_, *this, qm::EditMode::Giga, client_);
    ScrollBox4 = new FlashPanel(client_);
    ScrollBox5 = new TwoScreenPanel(editor_, *this, qm::EditMode::Ifli, client_);
    multicolourPanels_ = {
        new NormalPanel(editor_, *this, client_, qm::PenId::Multicolour8x1, "MulticolourPanel1",
                        "Multicolour 8×1 mode"),
        new NormalPanel(editor_, *this, client_, qm::PenId::Multicolour8x2, "MulticolourPanel2",
                        "Multicolour 8×2 mode"),
        new NormalPanel(editor_, *this, client_, qm::PenId::Multicolour8x4, "MulticolourPanel4",
                        "Multicolour 8×4 mode")};
    ulaPlusPanel_ = new UlaPlusPanel(editor_, *this, client_);
    for (std::size_t i = 0; i < multiGigaPanels_.size(); ++i)
        multiGigaPanels_[i] = new TwoScreenPanel(editor_, *this, MultiGigaModes[i], client_);
    borderPanels_ = {
        new NormalPanel(editor_, *this, client_, qm::PenId::BorderScreen, "BorderScreenPanel",
                        "Border screen mode"),
        new NormalPanel(editor_, *this, client_, qm::PenId::BorderMulticolour4,
                        "BorderMulticolourPanel", "Border multicolour mode"),
        new NormalPanel(editor_, *this, client_, qm::PenId::AttributesOnly, "AttributesOnlyPanel",
                        "Attributes only mode")};
    const int widths[] = {287, 287, 297, 287, 287, 287, 287, 287, 287, 287, 287, 287, 287, 287, 287};
    static_assert(std::size(widths) == qm::AllEditModes.size());
    for (const qm::EditMode mode : qm::AllEditModes) {
        QScrollArea* panel = modePanel(mode);
        panel->setGeometry(2, 230, widths[qm::ModeIndex(mode)], 205);
        panel->setVisible(mode == editor_.Mode());
    }

    Panel1 = new QFrame(client_);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Box | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(1);
    Panel1->installEventFilter(this);
    Image1 = new PreviewImage(editor_, Panel1);
    Image1->setAccessibleName(QStringLiteral("Preview"));
    connect(Image1, &PreviewImage::navigate, this, &MainWindow::navigateTo);
    connect(Image1, &PreviewImage::fullscreenRequested, this, &MainWindow::onPreview);
    placePreviewPanel(2, 32, 197);
}

void MainWindow::attachWindows(const AppWindows& windows) {
    windows_ = windows;
}

void MainWindow::start() {
    editor_.Start();
    // Without a window manager nothing maximizes a window, so it is given the screen's space too.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    // A palette.dat that cannot be read is reported over the open window.
    showChanges();
}

int MainWindow::zoom() const {
    return Image2->zoom();
}

// The View menu, shown in fullscreen edit, comes with the border kinds for their Border switch
// and with the two-screen modes for As displayed and Flicker.
bool MainWindow::viewMenuShown() const {
    const qm::ModeDocument& document = editor_.Document(editor_.Mode());
    return state_.FullscreenEdit || document.HasBorder() || document.TwoScreens();
}

QScrollArea* MainWindow::modePanel(qm::EditMode mode) const {
    QScrollArea* const panels[] = {ScrollBox2, ScrollBox3, ScrollBox4, ScrollBox5,
                                   multicolourPanels_[0], multicolourPanels_[1],
                                   multicolourPanels_[2], ulaPlusPanel_,
                                   multiGigaPanels_[0],
                                   multiGigaPanels_[1],   multiGigaPanels_[2],
                                   multiGigaPanels_[3],   borderPanels_[0],
                                   borderPanels_[1],      borderPanels_[2]};
    static_assert(std::size(panels) == qm::AllEditModes.size());
    return panels[qm::ModeIndex(mode)];
}

std::vector<QWidget*> MainWindow::modePanels() const {
    std::vector<QWidget*> panels;
    for (const qm::EditMode mode : qm::AllEditModes) panels.push_back(modePanel(mode));
    return panels;
}

// Shows what the editor's operations changed, and only that: a freshly composed edit view comes
// back to its top-left corner, a stroke repaints only the cells it touched, a full refresh
// renews the swatches, captions and the document name.
void MainWindow::showChanges() {
    const qm::EditorChanges changes = editor_.TakeChanges();
    if (changes.Mode) SelectMode();
    if (changes.Border || changes.Mode || changes.FullRender || changes.EditViewRendered ||
        changes.Palette) {
        Image2->showBorder();
        Image1->showBorder();
    }
    if (changes.EditViewRendered) {
        ScrollBox1->horizontalScrollBar()->setValue(0);
        ScrollBox1->verticalScrollBar()->setValue(0);
        Image2->update();
        Image1->update();
    } else if (!changes.Empty()) {
        Image2->updatePicture(changes.Left, changes.Top, changes.Right, changes.Bottom);
        Image1->updatePicture(changes.Left, changes.Top, changes.Right, changes.Bottom);
    }
    if (changes.FullRender || changes.Mode || !changes.Empty()) flickerView_->refresh();
    if (changes.FullRender || changes.Pens) {
        if (auto* panel = dynamic_cast<PenPanel*>(modePanel(editor_.Mode()))) {
            panel->setCaptions();
            panel->paintSwatches();
        }
    }
    if (changes.Palette && windows_.Settings) windows_.Settings->paintSwatches();
    if (changes.FullRender || changes.Name || changes.Mode) {
        // A multicolour file's layout was guessed: the status bar says which was taken.
        QString document = ShownPath(editor_.DocumentName());
        if (editor_.HasLayoutChoice())
            document += QStringLiteral(" (%1 layout)")
                            .arg(QString::fromUtf8(qm::LayoutName(editor_.Layout()).data(),
                                                  qm::LayoutName(editor_.Layout()).size()));
        statusDocument_->setText(document);
    }
    if (changes.FullRender || changes.Name || changes.Mode || changes.Modified) showTitle();
    // A remark goes by itself; the panels come back when it does.
    if (!changes.Note.empty())
        statusBar()->showMessage(QString::fromStdString(changes.Note), 10000);
    statusCoordinates_->setText(QString::fromStdString(editor_.StatusCoordinates()));
    Image2->placeOutline();
    ShowErrors(this, changes.Messages);
}

void MainWindow::SelectMode() {
    const qm::EditMode mode = editor_.Mode();
    for (const qm::EditMode m : qm::AllEditModes) {
        if (!state_.FullscreenEdit) modePanel(m)->setVisible(m == mode);
        modeItems_[qm::ModeIndex(m)]->setChecked(m == mode);
    }
    Grid1->setChecked(editor_.GridShown());
    Previewfiltering1->setChecked(state_.PreviewFiltering);
    Previewfullscreen1->setChecked(state_.PreviewFullscreen);
    Autosave1->setChecked(editor_.AutosaveOn());
    View1->setVisible(viewMenuShown());
    Border1->setChecked(editor_.BorderOn());
    showTools();
}

}  // namespace qm::app
