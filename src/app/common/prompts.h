#pragma once
#include <QColor>
#include <QString>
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
    // A question with Yes and No; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& text);
    virtual void showError(QWidget* parent, const QString& text) = 0;
    // A message that reports no failure.
    virtual void showInfo(QWidget* parent, const QString& text) = 0;
    virtual std::optional<QColor> pickColour(QWidget* parent, const QColor& initial) = 0;
};

// The prompts in force: the real dialogs unless a test has put its own in place.
Prompts& CurrentPrompts();
void SetPrompts(Prompts* replacement);  // nullptr restores the real dialogs

// "desc|*.a;*.B|All files|*.*" in the form Qt's file dialogs take.
QString QtFileFilter(const QString& filter);

// The entry of the filter (in the editor's form) that a file dialog reports as chosen, counted
// from 0; 0 when it names none of them.
int FilterEntryOf(const QString& filter, const QString& chosen);

// Shows each message in an error box.
void ShowErrors(QWidget* parent, const std::vector<std::string>& messages);

}  // namespace qm::app
