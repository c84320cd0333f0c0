#include "app/panels/flash_panel.h"

#include <QLabel>

#include "app/common/panel_fonts.h"

namespace qm::app {

FlashPanel::FlashPanel(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("ScrollBox4"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setFont(PanelFont());
    content->setFixedSize(293, 57);
    Place<QLabel>(content, "Label12", 0, 0, 120, 13, "FlashColor mode");
    Place<QLabel>(content, "Label13", 92, 24, 160, 13, "UNDER CONSTRUCTION!!!");
    setWidget(content);
}

}  // namespace qm::app
