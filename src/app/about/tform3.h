/*
 * A QDialog subclass that declares nothing beyond its constructor.
 */
#pragma once
#include <QDialog>

// "About...".
class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent);
};
