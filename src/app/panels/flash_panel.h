#pragma once
#include <QScrollArea>

namespace qm::app {

// ScrollBox4: the FlashColor mode has no pen to choose.
class FlashPanel : public QScrollArea {
    Q_OBJECT
public:
    explicit FlashPanel(QWidget* parent);
};

}  // namespace qm::app
