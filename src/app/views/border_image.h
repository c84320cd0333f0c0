#pragma once
#include <QImage>

namespace qm {
class Editor;
}

namespace qm::app {

// The frame's border colours as the editor shows them, a frame-sized picture (the pixels the
// picture covers are left as they are); a null image when no border is shown.
QImage BorderImage(const qm::Editor& editor, QImage image);

}  // namespace qm::app
