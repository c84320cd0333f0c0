#pragma once
#include <QScrollArea>
#include <array>

class PanelHost;
class QPushButton;
class Swatch;
namespace qm {
class Editor;
}

// ScrollBox2: the Normal mode's pen: ink and paper swatches, bright, the three "T" switches and
// the pen mode.
class NormalPanel : public QScrollArea {
    Q_OBJECT
public:
    NormalPanel(qm::Editor& editor, PanelHost& host, QWidget* parent);

    void paintSwatches();
    void setCaptions();

public slots:
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button10Click();
    void Image20Click();  // also Image21 and Label6: ink and paper change places

private:
    void buildColourPage(QWidget* page);
    qm::Editor& editor_;
    PanelHost& host_;
    std::array<Swatch*, 16> swatches_{};
    Swatch* ink_ = nullptr;
    Swatch* paper_ = nullptr;
    QPushButton* bright_ = nullptr;
    QPushButton* inkT_ = nullptr;
    QPushButton* paperT_ = nullptr;
    QPushButton* brightT_ = nullptr;
    QPushButton* penMode_ = nullptr;
};
