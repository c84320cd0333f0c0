#pragma once
#include <QScrollArea>

// ScrollBox4: the FlashColor mode has no pen to choose.
class FlashPanel : public QScrollArea {
    Q_OBJECT
public:
    explicit FlashPanel(QWidget* parent);
};
