#pragma once
#include "app/common/view_host.h"

// What the colour panels need of the main window besides showing the core's changes.
class PanelHost : public ViewHost {
public:
    // Shows the current mode's panel and sets every caption and check mark from the editor.
    virtual void SelectMode() = 0;
    // Repaints the swatches of the current mode's panel.
    virtual void PaintSwatches() = 0;
};
