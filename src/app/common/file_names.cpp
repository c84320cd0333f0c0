/*
 * Answers two questions about a file name before a save: whether it has an extension, and whether
 * a completed name may be written.
 */
#include "app/common/file_names.h"

#include <filesystem>

#include "app/common/prompts.h"

namespace qm::app {

// A name ending in a dot, such as "pic.", counts as having an extension.
bool NameHasExtension(const std::string& path) {
    return std::filesystem::path(path).filename().has_extension();
}

bool MayWriteCompletedName(QWidget* parent, const QString& caption, const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    const std::string name = std::filesystem::path(path).filename().string();
    return CurrentPrompts().askYesNo(
        parent, caption, ShownPath(name) + QStringLiteral(" already exists. Replace it?"));
}

}  // namespace qm::app
