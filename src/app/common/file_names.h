#pragma once
#include <QFile>
#include <QString>
#include <optional>
#include <string>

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

}  // namespace qm::app
