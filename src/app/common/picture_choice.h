#pragma once
#include <optional>
#include <string>

class QWidget;

namespace qm::app {

// Asks which picture to open when the file holds several (a disk's screen files, a 128K
// snapshot's two pages): the part to read, empty when there was nothing to ask, none when the
// user cancelled.
std::optional<std::string> AskPictureToOpen(QWidget* parent, const std::string& path);

}  // namespace qm::app
