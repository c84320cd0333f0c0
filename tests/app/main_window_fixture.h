#pragma once
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QWidget>
#include <cstring>
#include <memory>

#include "app/app_windows.h"
#include "app/main_window/main_window.h"
#include "app/main_window/status_panel.h"
#include "core/editor.h"
#include "fake_prompts.h"
#include "qstring_printer.h"

using namespace qm::app;

inline bool SameScreen(const qm::ScreenImage& a, const qm::ScreenImage& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The one fixture of the window tests: the real main window and the program's dialogs (windows)
// over an editor whose own files live in a fresh temporary folder, with every question answered
// by FakePrompts.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        editor = std::make_unique<qm::Editor>(dir.path().toStdString());
        windows = CreateWindows(*editor);
        main.reset(windows.Window);
        main->start();
        QApplication::processEvents();
    }
    void TearDown() override {
        main.reset();
        editor.reset();
    }

    // Controls of the main window's client area (the dialogs reuse some of the same names).
    template <typename T = QWidget>
    T* control(const char* name) {
        T* w = main->centralWidget()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QAction* action(const char* name) {
        QAction* a = main->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    QString status(int panel) {
        const char* name = panel == 0 ? "StatusPanel0" : "StatusPanel1";
        return main->findChild<StatusPanel*>(QString::fromLatin1(name))->text();
    }
    // What a widget shows on screen, painted by its own paint code.
    static QImage shown(QWidget* w) { return w->grab().toImage(); }
    static QRgb rgbOf(qm::TColor c) { return qRgb(qm::Red(c), qm::Green(c), qm::Blue(c)); }

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString pathOf(const QString& name) const { return dir.filePath(name); }
    static void writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray readFile(const QString& name) {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    FakePrompts fake;
    ScopedPrompts scoped{fake};
    std::unique_ptr<qm::Editor> editor;
    AppWindows windows;
    std::unique_ptr<MainWindow> main;
};
