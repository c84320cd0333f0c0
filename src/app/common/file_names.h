#pragma once
#include <QFile>
#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace qm::app {

// File names pass between the dialogs and the editor in the system's own encoding, so any name
// the dialog offers can be opened.
inline std::optional<std::string> LocalPath(const std::optional<QString>& name) {
    if (!name) return std::nullopt;
    return QFile::encodeName(*name).toStdString();
}

inline QString ShownPath(const std::string& name) {
    return QFile::decodeName(name.c_str());
}

// True when the name itself (not its folder) has an extension; ".hidden" has none.
bool NameHasExtension(const std::string& path);

// The save dialogs ask before they replace the file named as typed; a name the program completed
// (an extension added) is asked about here, only when that file is there. True when it may be
// written.
bool MayWriteCompletedName(QWidget* parent, const QString& caption, const std::string& path);

}  // namespace qm::app
