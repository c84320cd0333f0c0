#pragma once

class QWidget;

namespace qm::app {

// What a dialog needs of the main window: after it has called an editor operation that changes
// the picture, the main window shows what changed (the repaint, the swatches, the status bar and
// any message for the user).
class ViewHost {
public:
    virtual ~ViewHost() = default;
    virtual void showChanges() = 0;
    virtual QWidget* hostWindow() = 0;
};

}  // namespace qm::app
