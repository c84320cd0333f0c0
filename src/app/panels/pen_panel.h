#pragma once

namespace qm::app {

// A colour panel that shows pens: the main window renews its captions and swatches when the
// editor says a pen, the palette or the whole view changed.
class PenPanel {
public:
    virtual ~PenPanel() = default;
    virtual void setCaptions() = 0;
    virtual void paintSwatches() = 0;
};

}  // namespace qm::app
