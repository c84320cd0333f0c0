// quillmark-soak [OPERATIONS [SEED]]: drives the main window offscreen through random
// operations (strokes with every button and modifier, modes, pen and panel buttons, undo and
// redo, mask drags, zoom, grid, loads of good and broken files) and prints the resident memory
// after the first 1000 operations and at the end.
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>

#include "app/app_windows.h"
#include "app/main_window/main_window.h"
#include "app/panels/swatch.h"
#include "core/editor.h"
#include "soak_prompts.h"

namespace {

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// Good files of every size the modes read, and broken ones: short, long, empty, missing, a
// folder, garbage.
QStringList MakeFiles(const QString& folder, std::mt19937& random) {
    QStringList paths;
    const auto add = [&](const QString& name, int size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (char& b : bytes) b = static_cast<char>(random());
        WriteFile(folder + QLatin1Char('/') + name, bytes);
        paths << folder + QLatin1Char('/') + name;
    };
    add(QStringLiteral("good.scr"), 6912);
    add(QStringLiteral("good.gsc"), 13824);
    add(QStringLiteral("good.icr"), 14080);
    add(QStringLiteral("short.scr"), 100);
    add(QStringLiteral("long.scr"), 20000);
    add(QStringLiteral("empty.scr"), 0);
    add(QStringLiteral("garbage.icr"), 14016);
    paths << folder + QStringLiteral("/missing.scr") << folder;
    return paths;
}

class Soak {
public:
    Soak(qm::app::MainWindow& main, std::mt19937& random) : main_(main), random_(random) {
        image2_ = main.findChild<QWidget*>(QStringLiteral("Image2"));
        for (const char* name : {"PopupMenu1", "PopupMenu2", "PopupMenu3"})
            popups_ << main.findChild<QMenu*>(QString::fromLatin1(name));
    }

    void Step() {
        switch (Pick(10)) {
            case 0:
            case 1:
            case 2:
            case 3:
                Stroke();
                break;
            case 4:
                Mode();
                break;
            case 5:
                PanelControl();
                break;
            case 6:
                Pick(2) ? main_.onUndo() : main_.onRedo();
                break;
            case 7:
                ZoomOrBrush();
                break;
            case 8:
                Pick(4) ? main_.onGrid() : main_.onFullscreenEdit();
                break;
            case 9:
                FileCommand();
                break;
        }
        QApplication::processEvents();
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers keys) {
        QMouseEvent event(type, at, image2_->mapToGlobal(at), button, held, keys);
        QApplication::sendEvent(image2_, &event);
    }

    // A press, a few moves and a release, with any button and modifier keys: in IFLI the keys
    // make it a mask drag.
    void Stroke() {
        static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton,
                                                  Qt::BackButton, Qt::ForwardButton};
        const Qt::MouseButton button = buttons[Pick(5)];
        Qt::KeyboardModifiers keys;
        if (Pick(2)) keys |= Qt::ShiftModifier;
        if (Pick(3) == 0) keys |= Qt::ControlModifier;
        if (Pick(3) == 0) keys |= Qt::AltModifier;
        QPoint at(Pick(image2_->width() + 40) - 20, Pick(image2_->height() + 40) - 20);
        Send(QEvent::MouseButtonPress, at, button, button, keys);
        for (int moves = Pick(8); moves > 0; --moves) {
            at += QPoint(Pick(41) - 20, Pick(41) - 20);
            Send(QEvent::MouseMove, at, Qt::NoButton, button, keys);
        }
        Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton, keys);
    }

    void Mode() {
        switch (Pick(4)) {
            case 0:
                main_.onNormalMode();
                break;
            case 1:
                main_.onGigaMode();
                break;
            case 2:
                main_.onFlashMode();
                break;
            case 3:
                main_.onIfliMode();
                break;
        }
    }

    // A button, swatch or strip of the mode panel on show, pressed where a user would press.
    void PanelControl() {
        QWidget* panel = nullptr;
        for (const char* name : {"ScrollBox2", "ScrollBox3", "ScrollBox4", "ScrollBox5"}) {
            auto* p = main_.findChild<QScrollArea*>(QString::fromLatin1(name));
            if (p && p->isVisible()) panel = p;
        }
        if (!panel) return;  // fullscreen edit hides them
        QList<QWidget*> controls;
        for (QWidget* w : panel->findChildren<QWidget*>()) {
            if (w->isVisible() &&
                (qobject_cast<QAbstractButton*>(w) || dynamic_cast<qm::app::Swatch*>(w) ||
                 dynamic_cast<qm::app::ColourStrip*>(w)))
                controls << w;
        }
        if (controls.isEmpty()) return;
        QWidget* w = controls[Pick(controls.size())];
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->click();
            return;
        }
        const QPoint at(Pick(std::max(1, w->width())), Pick(std::max(1, w->height())));
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, {});
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, {});
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }

    void ZoomOrBrush() {
        QMenu* popup = popups_[Pick(popups_.size())];
        const QList<QAction*> items = popup->actions();
        if (!items.isEmpty()) items[Pick(items.size())]->trigger();
    }

    void FileCommand() {
        switch (Pick(6)) {
            case 0:
            case 1:
            case 2:
                main_.onLoadScreen();
                break;
            case 3:
                main_.onSaveScreen();
                break;
            case 4:
                main_.onNew();
                break;
            case 5:
                main_.onClearScreen();
                break;
        }
    }

    qm::app::MainWindow& main_;
    std::mt19937& random_;
    QWidget* image2_ = nullptr;
    QList<QMenu*> popups_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long operations = argc > 1 ? std::atol(argv[1]) : 100000;
    std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1);

    QTemporaryDir work;
    const QStringList files = MakeFiles(work.path(), random);
    qm::soak::SoakPrompts prompts(random, files, work.path());
    qm::app::SetPrompts(&prompts);
    {
        qm::Editor editor(work.path().toStdString());
        qm::app::AppWindows windows = qm::app::CreateWindows(editor);
        std::unique_ptr<qm::app::MainWindow> main(windows.Window);
        main->start();
        QApplication::processEvents();
        Soak soak(*main, random);

        const auto start = std::chrono::steady_clock::now();
        long afterFirst = 0;
        for (long i = 1; i <= operations; ++i) {
            soak.Step();
            if (i == 1000) {
                afterFirst = ResidentKilobytes();
                std::printf("resident after %ld operations: %ld KiB\n", i, afterFirst);
                std::fflush(stdout);
            }
        }
        editor.FlushAutosave();
        const long atEnd = ResidentKilobytes();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("resident after %ld operations: %ld KiB", operations, atEnd);
        if (afterFirst > 0)
            std::printf(" (%+.1f%% against the first 1000)",
                        100.0 * (atEnd - afterFirst) / afterFirst);
        std::printf("\n%ld operations in %.1f s; %ld messages reported\n", operations, seconds,
                    prompts.errors);
    }
    qm::app::SetPrompts(nullptr);
    return 0;
}
