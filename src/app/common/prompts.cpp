#include "app/common/prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

namespace qm::app {

namespace {

class DialogPrompts : public Prompts {
public:
    std::optional<QString> openFile(QWidget* parent, const QString& filter) override {
        const QString name =
            QFileDialog::getOpenFileName(parent, QString(), QString(), QtFileFilter(filter),
                                         nullptr, QFileDialog::HideNameFilterDetails);
        if (name.isEmpty()) return std::nullopt;
        return name;
    }

    std::optional<QString> saveFile(QWidget* parent, const QString& filter,
                                    const QString& preset) override {
        const auto choice = saveFileAndFilter(parent, filter, preset);
        if (!choice) return std::nullopt;
        return choice->path;
    }

    std::optional<SaveChoice> saveFileAndFilter(QWidget* parent, const QString& filter,
                                                const QString& preset) override {
        QString chosenEntry;
        const QString name =
            QFileDialog::getSaveFileName(parent, QString(), preset, QtFileFilter(filter),
                                         &chosenEntry, QFileDialog::HideNameFilterDetails);
        if (name.isEmpty()) return std::nullopt;
        return SaveChoice{name, FilterEntryOf(filter, chosenEntry)};
    }

    bool askOkCancel(QWidget* parent, const QString& caption, const QString& text) override {
        QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                        parent);
        return box.exec() == QMessageBox::Ok;
    }

    bool askYesNo(QWidget* parent, const QString& caption, const QString& text) override {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                        parent);
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

    UnsavedAnswer askSaveChanges(QWidget* parent, const QString& name) override {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmark"), SaveChangesText(name),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
        box.setDefaultButton(QMessageBox::Save);
        switch (box.exec()) {
            case QMessageBox::Save:
                return UnsavedAnswer::Save;
            case QMessageBox::Discard:
                return UnsavedAnswer::Discard;
            default:
                return UnsavedAnswer::Cancel;  // Escape and the window's close button too
        }
    }

    void showError(QWidget* parent, const QString& text) override {
        QMessageBox::critical(parent, QStringLiteral("Quillmark"), text);
    }

    void showInfo(QWidget* parent, const QString& text) override {
        QMessageBox::information(parent, QStringLiteral("Quillmark"), text);
    }

    std::optional<QColor> pickColour(QWidget* parent, const QColor& initial) override {
        const QColor colour = QColorDialog::getColor(initial, parent);
        if (!colour.isValid()) return std::nullopt;
        return colour;
    }

    std::optional<int> chooseItem(QWidget* parent, const QString& caption, const QString& label,
                                  const QStringList& items) override {
        bool ok = false;
        const QString item = QInputDialog::getItem(parent, caption, label, items, 0, false, &ok);
        if (!ok) return std::nullopt;
        return static_cast<int>(items.indexOf(item));
    }
};

DialogPrompts dialogPrompts;
Prompts* current = &dialogPrompts;

}  // namespace

std::optional<SaveChoice> Prompts::saveFileAndFilter(QWidget* parent, const QString& filter,
                                                     const QString& preset) {
    const std::optional<QString> name = saveFile(parent, filter, preset);
    if (!name) return std::nullopt;
    return SaveChoice{*name, 0};
}

bool Prompts::askYesNo(QWidget* parent, const QString& caption, const QString& text) {
    return askOkCancel(parent, caption, text);
}

UnsavedAnswer Prompts::askSaveChanges(QWidget* parent, const QString& name) {
    return askOkCancel(parent, QStringLiteral("Quillmark"), SaveChangesText(name))
               ? UnsavedAnswer::Save
               : UnsavedAnswer::Cancel;
}

Prompts& CurrentPrompts() {
    return *current;
}

void SetPrompts(Prompts* replacement) {
    current = replacement ? replacement : &dialogPrompts;
}

// Qt matches its filter patterns without regard to case, so "*.scr;*.SCR" needs only "*.scr".
// Qt reads the patterns from the last brackets of each entry, and the dialogs hide those
// (HideNameFilterDetails), so every entry gets them and shows its description as it stands.
QString QtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = p == QLatin1String("*.*") ? QStringLiteral("*") : p;
            if (!patterns.contains(pattern, Qt::CaseInsensitive)) patterns << pattern;
        }
        entries << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

// Qt's dialogs report the chosen entry as they show it, without the patterns they hide.
int FilterEntryOf(const QString& filter, const QString& chosen) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    const QStringList entries = QtFileFilter(filter).split(QStringLiteral(";;"));
    for (int i = 0; i < entries.size(); ++i)
        if (chosen == parts[2 * i] || chosen == entries[i]) return i;
    return 0;
}

QString FilterEntryExtension(const QString& filter, int entry) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (entry < 0 || 2 * entry + 1 >= parts.size()) return {};
    const QString first = parts[2 * entry + 1].section(QLatin1Char(';'), 0, 0);
    if (!first.startsWith(QLatin1String("*.")) || first.indexOf(QLatin1Char('*'), 1) >= 0) return {};
    return first.mid(1);
}

QString SaveChangesText(const QString& name) {
    return QStringLiteral("Save changes to ") + name + QLatin1Char('?');
}

void ShowErrors(QWidget* parent, const std::vector<std::string>& messages) {
    for (const std::string& m : messages)
        CurrentPrompts().showError(parent, QString::fromStdString(m));
}

}  // namespace qm::app
