#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace qm::app {

// The folders help.htm is looked for in, in order, each once: where an installed program keeps
// it (seen from the program's folder, then as configured), beside the program (the build puts
// it there), the current folder.
QStringList HelpFolders();

// The help.htm of the first folder that has one.
std::optional<QString> FindHelpFile(const QStringList& folders);

// What the user is told when none has it: every place that was looked at.
QString HelpNotFoundText(const QStringList& folders);

}  // namespace qm::app
