#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <vector>

#include "app/about/tform3.h"
#include "app/common/file_names.h"
#include "app/common/picture_choice.h"
#include "app/common/prompts.h"
#include "app/export/tform5.h"
#include "app/import/tform6.h"
#include "app/main_window/tform1.h"
#include "app/preview/tform4.h"
#include "app/settings/tform2.h"
#include "app/text/tform7.h"
#include "core/editor.h"
#include "core/formats/screen_choices.h"
#include "quillmark_paths.h"

namespace qm::app {

namespace {

bool Confirm(QWidget* parent, const char* caption) {
    return CurrentPrompts().askOkCancel(parent, QString::fromLatin1(caption),
                                        QStringLiteral("Are You sure?"));
}

// help.htm where an installed program keeps it, else beside the program (a build folder), else
// in the current folder. The current folder's path when there is none, for the message.
QString FindHelpFile() {
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString places[] = {
        programDir + QLatin1Char('/') + QString::fromUtf8(DataDirFromProgramDir),
        QString::fromUtf8(InstalledDataDir), programDir, QDir::currentPath()};
    for (const QString& place : places) {
        const QFileInfo help(QDir(place), QStringLiteral("help.htm"));
        if (help.isFile()) return help.absoluteFilePath();
    }
    return QDir::current().absoluteFilePath(QStringLiteral("help.htm"));
}

}  // namespace

// ---- File ----

// With unsaved work, the question about it is the one New asks.
void TForm1::New1Click() {
    const qm::EditMode mode = editor_.EditMode;
    const bool unsaved = editor_.NewClearsDocument() && editor_.IsModified(mode);
    editor_.New1Click(unsaved ? settleUnsaved(mode) : Confirm(this, "New file"));
    showChanges();
}

void TForm1::Loadscreen1Click() {
    if (!settleUnsaved(editor_.EditMode)) return;
    const auto path =
        LocalPath(CurrentPrompts().openFile(this, QString::fromLatin1(editor_.LoadFilter())));
    std::optional<std::string> part = path ? AskPictureToOpen(this, *path) : std::string();
    // A picture that opens into another mode's document replaces that document's work.
    if (path && part) {
        const std::optional<qm::EditMode> mode = qm::ModeOpenedFrom(*path, *part);
        if (mode && *mode != editor_.EditMode && !settleUnsaved(*mode)) part.reset();
    }
    editor_.Loadscreen1Click(part ? path : std::nullopt, part.value_or(std::string()));
    showChanges();
}

void TForm1::Savescreen1Click() {
    saveDocument(editor_.EditMode, true);
}

void TForm1::RecoverAutosave1Click() {
    if (!settleUnsaved(editor_.EditMode)) return;
    editor_.RecoverAutosave1Click();
    showChanges();
}

void TForm1::Convert1Click() {
    forms_.Form6->Convert1Click();
}

void TForm1::Export1Click() {
    editor_.Export1Click();
    showChanges();
    forms_.Form5->showExport();
}

void TForm1::Exit1Click() {
    close();
}

// FormCloseQuery. The last autosave reaches the disk before the window goes, and its failure is
// still shown.
void TForm1::closeEvent(QCloseEvent* event) {
    if (mayClose()) {
        editor_.FlushAutosave();
        showChanges();
        event->accept();
    } else {
        event->ignore();
    }
}

// Each changed document is asked about, the current mode's first; with nothing unsaved, leaving
// is confirmed as it always was.
bool TForm1::mayClose() {
    std::vector<qm::EditMode> order{editor_.EditMode};
    for (const qm::EditMode mode : qm::AllEditModes)
        if (mode != editor_.EditMode) order.push_back(mode);
    bool unsaved = false;
    for (const qm::EditMode mode : order) {
        if (!editor_.IsModified(mode)) continue;
        unsaved = true;
        if (!settleUnsaved(mode)) return false;
    }
    return unsaved || Confirm(this, "Exit...");
}

// ---- Mode ----

void TForm1::setMode(qm::EditMode mode) {
    editor_.SetEditMode(mode);
    showChanges();
}

void TForm1::Normalscreen1Click() {
    setMode(qm::EditMode::Normal);
}
void TForm1::GigaScreen1Click() {
    setMode(qm::EditMode::Giga);
}
void TForm1::FlashColor1Click() {
    setMode(qm::EditMode::Flash);
}
void TForm1::IFLI1Click() {
    setMode(qm::EditMode::Ifli);
}

// ---- Options ----

void TForm1::Grid1Click() {
    editor_.Grid1Click();
    showChanges();
}

void TForm1::SpeedButton6Click() {
    Grid1Click();
}

void TForm1::Clearscreen1Click() {
    editor_.Clearscreen1Click(Confirm(this, "Clear screen"));
    showChanges();
}

void TForm1::Colorsettings1Click() {
    forms_.Form2->showSettings();
}

void TForm1::Preview1Click() {
    forms_.Form4->showPreview();
}

// Window settings only: the item ticks itself.
void TForm1::Previewfiltering1Click() {
    state_.PreviewFiltering = Previewfiltering1->isChecked();
}

void TForm1::Previewfullscreen1Click() {
    state_.PreviewFullscreen = Previewfullscreen1->isChecked();
}

void TForm1::Autosave1Click() {
    editor_.Autosave1Click();
    showChanges();
}

// ---- Effects, undo ----

void TForm1::UC1Click() {
    editor_.UC1Click();
    showChanges();
}

void TForm1::Chunking4x41Click() {
    editor_.Chunking4x41Click();
    showChanges();
}

void TForm1::Undo1Click() {
    editor_.Undo1Click();
    showChanges();
}

void TForm1::Redo1Click() {
    editor_.Redo1Click();
    showChanges();
}

// The selection tool is a placeholder: its button and menu item stay disabled.
void TForm1::BitBtn2Click() {}

// ---- Tools ----

void TForm1::BitBtn1Click() {
    forms_.Form7->exec();
    showChanges();
}

void TForm1::BitBtn4Click() {
    popupAt(PopupMenu2, 290, 95);
}
void TForm1::BitBtn5Click() {
    popupAt(PopupMenu3, 290, 115);
}
void TForm1::SpeedButton7Click() {
    popupAt(PopupMenu1, 190, 60);
}
void TForm1::Magnify2Click() {
    popupAt(PopupMenu1, 160, 40);
}

// ---- Help ----

// Without a browser to open it, the user is told where the page is to open it by hand.
void TForm1::Help2Click() {
    const QString help = FindHelpFile();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(help)))
        CurrentPrompts().showInfo(this,
                                  QStringLiteral("No browser could open the help. It is in ") +
                                      QDir::toNativeSeparators(help));
}

void TForm1::About1Click() {
    forms_.Form3->show();
    forms_.Form3->raise();
    forms_.Form3->activateWindow();
}

}  // namespace qm::app
