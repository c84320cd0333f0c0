#pragma once
#include <QDialog>
#include <QString>
#include <array>

#include "core/convert/import_conversion.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
namespace qm {
class Editor;
}

namespace qm::app {

class ViewHost;

// "Import screen": a picture beside its black-and-white conversion. Modeless; its settings and
// the last source picture stay for the whole run.
class TForm6 : public QDialog {
    Q_OBJECT
public:
    TForm6(qm::Editor& editor, ViewHost& host);
    // Convert1Click: asks for a picture, draws it into the source view and shows the dialog.
    void Convert1Click();
    void Button3Click();  // "Convert", also a channel switch or a method
    void Button4Click();  // "Default"
    void Button1Click();  // "OK"
    void Button2Click();  // "Cancel"

    static const QString& OpenFilter();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Reads the file and draws it over the source; false after reporting why it could not.
    bool LoadSource(const QString& path);
    void buildControls();
    void showSource();
    void showWeights();  // the track bars from the conversion's weights

    qm::Editor& editor_;
    ViewHost& host_;
    qm::BwPicture result_{};
    QLabel* image1_ = nullptr;
    QLabel* image2_ = nullptr;
    std::array<QSlider*, 3> trackBars_{};
    std::array<QCheckBox*, 3> checkBoxes_{};
    std::array<QRadioButton*, 5> radioButtons_{};
};

}  // namespace qm::app
