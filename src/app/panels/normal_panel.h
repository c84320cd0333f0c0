#pragma once
#include <QScrollArea>
#include <array>

#include "app/panels/pen_panel.h"
#include "core/edit/pen.h"

class QComboBox;
class QPushButton;
namespace qm {
class Editor;
}

namespace qm::app {

class ViewHost;
class Swatch;

// ScrollBox2: the Normal mode's pen: ink and paper swatches, bright, the three "T" switches and
// the pen mode.
class NormalPanel : public QScrollArea, public PenPanel {
    Q_OBJECT
public:
    // The Normal screen's panel; the multicolour modes have one each, for their own pen.
    NormalPanel(qm::Editor& editor, ViewHost& host, QWidget* parent,
                qm::PenId pen = qm::PenId::Normal, const char* objectName = "ScrollBox2",
                const char* caption = "NormalScreen mode");

    void paintSwatches() override;
    void setCaptions() override;

public slots:
    void onBright();
    void onInkTransparent();
    void onPaperTransparent();
    void onBrightTransparent();
    void onPenMode();
    void onSwapInkPaper();  // also Image21 and Label6: ink and paper change places

private:
    void buildColourPage(QWidget* page);
    QWidget* buildLayoutPage();
    qm::Editor& editor_;
    ViewHost& host_;
    qm::PenId pen_;
    QComboBox* layout_ = nullptr;  // the 8x1 panel's file layout
    std::array<Swatch*, 16> swatches_{};
    Swatch* ink_ = nullptr;
    Swatch* paper_ = nullptr;
    QPushButton* bright_ = nullptr;
    QPushButton* inkT_ = nullptr;
    QPushButton* paperT_ = nullptr;
    QPushButton* brightT_ = nullptr;
    QPushButton* penMode_ = nullptr;
};

}  // namespace qm::app
