#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QWidget>

namespace qm::app {

// A position field of -255..255 whose text may be anything while typed: an empty field or a
// lone minus sign stands for -255.
class CoordinateSpin : public QSpinBox {
public:
    explicit CoordinateSpin(QWidget* parent) : QSpinBox(parent) {
        setRange(-255, 255);
        lineEdit()->setMaxLength(4);
    }

protected:
    QValidator::State validate(QString& input, int& pos) const override {
        if (input.isEmpty() || input == QLatin1String("-")) return QValidator::Acceptable;
        return QSpinBox::validate(input, pos);
    }
    int valueFromText(const QString& text) const override {
        bool ok = false;
        const int value = text.toInt(&ok);
        return ok ? value : -255;
    }
};

// The Text dialog's preview: says where a mouse button was released after a press on it, in
// its own pixels, also when the pointer has left it by then.
class TextPreview : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void released(QPoint at);

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        emit released(event->position().toPoint());
    }
};

}  // namespace qm::app
