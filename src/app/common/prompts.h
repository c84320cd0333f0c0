#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace qm::app {

// A file the user chose to save to, and the entry of the dialog's filter that was chosen with it
// (0 the first).
struct SaveChoice {
    QString path;
    int filter = 0;
};

// The answers to "Save changes to NAME?".
enum class UnsavedAnswer { Save, Discard, Cancel };

// Every question and file dialog the editor puts to the user goes through here, so that tests
// can answer them without a person.
class Prompts {
public:
    virtual ~Prompts() = default;
    // filter in the editor's own form "description|patterns|description|patterns".
    virtual std::optional<QString> openFile(QWidget* parent, const QString& filter) = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, const QString& filter,
                                            const QString& preset) = 0;
    // saveFile for a save whose format follows the filter entry chosen. Prompts that cannot tell
    // which entry was chosen answer the first.
    virtual std::optional<SaveChoice> saveFileAndFilter(QWidget* parent, const QString& filter,
                                                        const QString& preset);
    // A message box with OK and Cancel; true for OK.
    virtual bool askOkCancel(QWidget* parent, const QString& caption, const QString& text) = 0;
    // A message box with Yes and No; true for Yes. Prompts without one ask OK or Cancel.
    virtual bool askYesNo(QWidget* parent, const QString& caption, const QString& text);
    // "Save changes to NAME?" with Save, Discard and Cancel, before unsaved work would be lost.
    // Prompts without it ask OK (Save) or Cancel, and never discard.
    virtual UnsavedAnswer askSaveChanges(QWidget* parent, const QString& name);
    virtual void showError(QWidget* parent, const QString& text) = 0;
    // A message that reports no failure.
    virtual void showInfo(QWidget* parent, const QString& text) = 0;
    virtual std::optional<QColor> pickColour(QWidget* parent, const QColor& initial) = 0;
    // A list to pick one of, the first selected; the index picked, none when cancelled.
    virtual std::optional<int> chooseItem(QWidget* parent, const QString& caption,
                                          const QString& label, const QStringList& items) = 0;
};

// The prompts in force: the real dialogs unless a test has put its own in place.
Prompts& CurrentPrompts();
void SetPrompts(Prompts* replacement);  // nullptr restores the real dialogs

// "desc|*.a;*.B|All files|*.*" in the form Qt's file dialogs take.
QString QtFileFilter(const QString& filter);

// The entry of the filter (in the editor's form) that a file dialog reports as chosen, counted
// from 0; 0 when it names none of them.
int FilterEntryOf(const QString& filter, const QString& chosen);

// The extension (".tap") of the first pattern of the filter's entry; empty when that pattern
// names no extension or there is no such entry.
QString FilterEntryExtension(const QString& filter, int entry);

// The question askSaveChanges puts.
QString SaveChangesText(const QString& name);

// Shows each message in an error box.
void ShowErrors(QWidget* parent, const std::vector<std::string>& messages);

}  // namespace qm::app
