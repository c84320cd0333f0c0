#include <QAction>
#include <QFont>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "app/main_window/tform1.h"
#include "app/main_window/tool_glyphs.h"
#include "core/editor.h"

QAction* TForm1::addItem(QMenu* menu, const char* name, const QString& caption,
                         void (TForm1::*handler)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (handler) connect(action, &QAction::triggered, this, handler);
    return action;
}

namespace {

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& title) {
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* Checkable(QAction* action, bool checked) {
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

}  // namespace

void TForm1::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = AddMenu(bar, "File1", QStringLiteral("File"));
    addItem(file, "New1", QStringLiteral("New"), &TForm1::New1Click);
    addItem(file, "Loadscreen1", QStringLiteral("Load screen..."), &TForm1::Loadscreen1Click);
    addItem(file, "Savescreen1", QStringLiteral("Save screen..."), &TForm1::Savescreen1Click);
    file->addSeparator()->setObjectName(QStringLiteral("N3"));
    addItem(file, "Convert1", QStringLiteral("Import..."), &TForm1::Convert1Click);
    addItem(file, "Export1", QStringLiteral("Export..."), &TForm1::Export1Click);
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    addItem(file, "Exit1", QStringLiteral("Exit"), &TForm1::Exit1Click);

    QMenu* mode = AddMenu(bar, "Mode1", QStringLiteral("Mode"));
    Normalscreen1 = Checkable(addItem(mode, "Normalscreen1", QStringLiteral("Normal screen"),
                                      &TForm1::Normalscreen1Click),
                              true);
    GigaScreen1 = Checkable(
        addItem(mode, "GigaScreen1", QStringLiteral("GigaScreen"), &TForm1::GigaScreen1Click),
        false);
    FlashColor1 = Checkable(
        addItem(mode, "FlashColor1", QStringLiteral("FlashColor"), &TForm1::FlashColor1Click),
        false);
    FlashColor1->setVisible(false);
    IFLI1 = Checkable(addItem(mode, "IFLI1", QStringLiteral("IFLI"), &TForm1::IFLI1Click), false);

    QMenu* options = AddMenu(bar, "Options1", QStringLiteral("Options"));
    Fullscreenedit1 =
        Checkable(addItem(options, "Fullscreenedit1", QStringLiteral("Fullscreen edit"),
                          &TForm1::Fullscreenedit1Click),
                  false);
    Grid1 =
        Checkable(addItem(options, "Grid1", QStringLiteral("Grid"), &TForm1::Grid1Click), false);
    addItem(options, "Clearscreen1", QStringLiteral("Clear screen"), &TForm1::Clearscreen1Click);
    options->addSeparator()->setObjectName(QStringLiteral("N5"));
    addItem(options, "Colorsettings1", QStringLiteral("Settings..."), &TForm1::Colorsettings1Click);
    options->addSeparator()->setObjectName(QStringLiteral("N4"));
    addItem(options, "Preview1", QStringLiteral("Preview screen"), &TForm1::Preview1Click);
    Previewfiltering1 =
        Checkable(addItem(options, "Previewfiltering1", QStringLiteral("Preview filtering"),
                          &TForm1::Previewfiltering1Click),
                  true);
    Previewfullscreen1 =
        Checkable(addItem(options, "Previewfullscreen1", QStringLiteral("Preview fullscreen"),
                          &TForm1::Previewfullscreen1Click),
                  true);
    options->addSeparator()->setObjectName(QStringLiteral("N7"));
    Autosave1 = Checkable(
        addItem(options, "Autosave1", QStringLiteral("Autosave"), &TForm1::Autosave1Click), true);

    QMenu* effects = AddMenu(bar, "Effects1", QStringLiteral("&Effects"));
    addItem(effects, "UC1", QStringLiteral("Chunking 2x2"), &TForm1::UC1Click);
    addItem(effects, "Chunking4x41", QStringLiteral("Chunking 4x4"), &TForm1::Chunking4x41Click);

    // Top-level items that act when clicked, without a menu below them.
    QAction* magnify = bar->addAction(QStringLiteral("Magnify"));
    magnify->setObjectName(QStringLiteral("Magnify2"));
    connect(magnify, &QAction::triggered, this, &TForm1::Magnify2Click);

    QMenu* window = AddMenu(bar, "Window1", QStringLiteral("&Window"));
    addItem(window, "Select1", QStringLiteral("&Select"), &TForm1::BitBtn2Click);
    addItem(window, "SelectAll2", QStringLiteral("Select &all"), nullptr);
    window->menuAction()->setEnabled(false);

    View1 = AddMenu(bar, "View1", QStringLiteral("View"));
    Checkable(addItem(View1, "ToolBar2", QStringLiteral("ToolBar"), nullptr), true)
        ->setVisible(false);
    StatusBar2 = Checkable(
        addItem(View1, "StatusBar2", QStringLiteral("StatusBar"), &TForm1::StatusBar2Click), true);
    PreviewScreen1 = Checkable(addItem(View1, "PreviewScreen1", QStringLiteral("Preview Screen"),
                                       &TForm1::PreviewScreen1Click),
                               true);
    View1->menuAction()->setVisible(false);

    // Ctrl+A stays Redo; Ctrl+Y and Ctrl+Shift+Z are what users of other editors press. The
    // actions also belong to the window itself so the keys work whichever control has the focus.
    QAction* undo = bar->addAction(QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("Undo1"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(undo, &QAction::triggered, this, &TForm1::Undo1Click);
    QAction* redo = bar->addAction(QStringLiteral("&Redo"));
    redo->setObjectName(QStringLiteral("Redo1"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::CTRL | Qt::Key_Y),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(redo, &QAction::triggered, this, &TForm1::Redo1Click);
    for (QAction* a : {undo, redo}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }

    QMenu* help = AddMenu(bar, "Help1", QStringLiteral("Help"));
    addItem(help, "Help2", QStringLiteral("Help..."), &TForm1::Help2Click);
    help->addSeparator()->setObjectName(QStringLiteral("N2"));
    addItem(help, "About1", QStringLiteral("About..."), &TForm1::About1Click);
}

void TForm1::buildPopups() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (int n = 1; n <= 16; ++n) {
        QAction* item = PopupMenu1->addAction(QString::number(n));
        item->setObjectName(QLatin1Char('X') + QString::number(n) + QLatin1Char('1'));
        connect(item, &QAction::triggered, this, [this, n] { setZoom(n); });
    }
    PopupMenu1->addAction(QStringLiteral("none"))->setObjectName(QStringLiteral("none1"));

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    for (int n = 1; n <= 8; ++n) {
        QAction* item = PopupMenu2->addAction(QStringLiteral("%1x%1").arg(n));
        item->setObjectName(QStringLiteral("N%1x%2").arg(n).arg(n * 10 + 1));
        connect(item, &QAction::triggered, this, [this, n] { editor_.BrushSize = n; });
    }

    // The pattern items carry pictures only; the last one is the solid brush.
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    const char* names[10] = {"N21", "N31", "N41", "N51", "N61", "N71", "N81", "N91", "N01", "N6"};
    for (int i = 0; i < 10; ++i) {
        const int shape = (i + 1) % 10;
        QAction* item = PopupMenu3->addAction(PatternIcon(qm::BrushPatterns[shape]), QString());
        item->setObjectName(QString::fromLatin1(names[i]));
        connect(item, &QAction::triggered, this, [this, shape] { editor_.BrushShape = shape; });
    }
}

void TForm1::buildToolBar() {
    ToolBar1 = new QToolBar(client_);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    const auto button = [this](const char* name, const QIcon& icon, const QString& hint,
                               void (TForm1::*handler)()) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(icon);
        b->setToolTip(hint);
        b->setFixedSize(24, 24);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, handler);
        ToolBar1->addWidget(b);
    };
    const auto divider = [this](const char* name) {
        auto* d = new QWidget(ToolBar1);
        d->setObjectName(QString::fromLatin1(name));
        d->setFixedSize(3, 24);
        ToolBar1->addWidget(d);
    };
    QStyle* s = style();
    button("BitBtn8", s->standardIcon(QStyle::SP_FileIcon), QStringLiteral("New file"),
           &TForm1::New1Click);
    button("SpeedButton1", s->standardIcon(QStyle::SP_DirOpenIcon), QStringLiteral("Load file"),
           &TForm1::Loadscreen1Click);
    button("SpeedButton2", s->standardIcon(QStyle::SP_DialogSaveButton),
           QStringLiteral("Save file"), &TForm1::Savescreen1Click);
    divider("Splitter1");
    button("SpeedButton3", s->standardIcon(QStyle::SP_ArrowBack), QString(), &TForm1::Undo1Click);
    button("SpeedButton4", s->standardIcon(QStyle::SP_ArrowForward), QString(),
           &TForm1::Redo1Click);
    divider("Splitter2");
    button("SpeedButton5", GlyphIcon(Glyph::Fullscreen), QString(), &TForm1::Fullscreenedit1Click);
    button("SpeedButton6", GlyphIcon(Glyph::Grid), QString(), &TForm1::SpeedButton6Click);
    button("SpeedButton7", GlyphIcon(Glyph::Magnify), QString(), &TForm1::SpeedButton7Click);
    ToolBar1->lower();
}

void TForm1::buildToolButtons() {
    const auto button = [this](const char* name, int y, void (TForm1::*handler)()) {
        auto* b = new QPushButton(client_);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(264, y, 25, 25);
        b->setIconSize(QSize(16, 16));
        if (handler) connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    QPushButton* size = button("BitBtn4", 32, &TForm1::BitBtn4Click);
    size->setIcon(GlyphIcon(Glyph::BrushSize));
    QPushButton* pattern = button("BitBtn5", 56, &TForm1::BitBtn5Click);
    pattern->setIcon(GlyphIcon(Glyph::Pencil));
    pattern->setText(QStringLiteral("  T"));
    pattern->setIconSize(QSize(9, 9));
    QFont small = pattern->font();
    small.setPixelSize(9);
    pattern->setFont(small);
    QPushButton* text = button("BitBtn1", 80, &TForm1::BitBtn1Click);
    text->setText(QStringLiteral("A"));
    QFont bold = text->font();
    bold.setBold(true);
    bold.setUnderline(true);
    text->setFont(bold);
    QPushButton* selection = button("BitBtn2", 112, &TForm1::BitBtn2Click);
    selection->setIcon(GlyphIcon(Glyph::Selection));
    selection->setEnabled(false);
    toolButtons_ = {size, pattern, text, selection};
}
