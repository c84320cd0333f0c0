#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollArea>
#include <QTemporaryDir>
#include <memory>

#include "app/app_windows.h"
#include "app/main_window/main_window.h"
#include "core/editor.h"

using namespace qm::app;

namespace {

// Counts the paints a widget receives, so a benchmark can wait for the one it caused.
class PaintCounter : public QObject {
public:
    int paints = 0;
    double area = 0;  // widget pixels painted, summed over the paints
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        ++paints;
        for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
            area += static_cast<double>(r.width()) * r.height();
        return false;
    }
};

// The main window at 1920 x 1080 over an editor with a varied Normal picture, a Merge stroke held
// down on the edit view, or with no button held only the pointer over it.
struct Window {
    QTemporaryDir dir;
    std::unique_ptr<qm::Editor> editor;
    std::unique_ptr<MainWindow> main;
    QWidget* image2 = nullptr;
    PaintCounter counter;
    Qt::MouseButtons held = Qt::LeftButton;

    explicit Window(int zoom, qm::Tool tool = qm::Tool::Brush, bool holdButton = true) {
        editor = std::make_unique<qm::Editor>(dir.path().toStdString());
        AppWindows windows = CreateWindows(*editor);
        main.reset(windows.Window);
        main->start();
        if (editor->AutosaveOn()) editor->ToggleAutosave();
        // Merge inverts the pixel under the pointer, so every move changes what is shown.
        editor->StepPenMode(qm::PenId::Normal);
        editor->StepPenMode(qm::PenId::Normal);
        qm::ScreenImage picture;
        for (int i = 0; i < 6912; ++i)
            reinterpret_cast<unsigned char*>(&picture)[i] = static_cast<unsigned char>(i * 37 + 11);
        editor->ApplyColourImport(picture);
        main->showChanges();
        main->setWindowState(Qt::WindowNoState);
        main->resize(1920, 1080);
        main->show();
        const QString item = QStringLiteral("X") + QString::number(zoom) + QStringLiteral("1");
        main->findChild<QAction*>(item)->trigger();
        image2 = main->findChild<QWidget*>(QStringLiteral("Image2"));
        image2->installEventFilter(&counter);
        editor->SetTool(tool);
        QApplication::processEvents();
        if (holdButton)
            send(QEvent::MouseButtonPress, QPoint(8, 8), Qt::LeftButton);
        else
            held = Qt::NoButton;
        QApplication::processEvents();
    }

    void send(QEvent::Type type, QPoint at, Qt::MouseButton button) {
        QMouseEvent event(type, at, image2->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(image2, &event);
    }
};

// From a mouse move over the edit view to the end of the repaint it causes. Positions walk
// along a row of the visible part so every move lands on a new pixel.
void BM_MoveToRepaint(benchmark::State& state) {
    Window w(static_cast<int>(state.range(0)));
    const int zoom = static_cast<int>(state.range(0));
    int step = 0;
    const int paintsBefore = w.counter.paints;
    for (auto _ : state) {
        const QPoint at(zoom * (step % 100) + zoom / 2, zoom * ((step / 100) % 60) + zoom / 2);
        ++step;
        w.send(QEvent::MouseMove, at, Qt::NoButton);
        QApplication::processEvents();
    }
    state.counters["paints_per_move"] =
        static_cast<double>(w.counter.paints - paintsBefore) / static_cast<double>(step);
}
BENCHMARK(BM_MoveToRepaint)->Arg(1)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

// The repaint a stroke asks for when it recolours one 8 x 8 cell, whatever the core did.
void BM_CellRepaint(benchmark::State& state) {
    Window w(static_cast<int>(state.range(0)));
    int step = 0;
    const int paintsBefore = w.counter.paints;
    const int zoom = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const int col = step % 8, row = (step / 8) % 6;
        ++step;
        w.image2->update(col * 8 * zoom, row * 8 * zoom, 8 * zoom, 8 * zoom);
        QApplication::processEvents();
    }
    state.counters["paints_per_update"] =
        static_cast<double>(w.counter.paints - paintsBefore) / static_cast<double>(step);
}
BENCHMARK(BM_CellRepaint)->Arg(1)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

// Pointer moves over the edit view that swing between two points 10 picture pixels apart
// along the diagonal; painted_share is the part of the visible view painted per move.
void SwingMoves(benchmark::State& state, Window& w, int zoom) {
    const QRect visible = w.image2->visibleRegion().boundingRect();
    int step = 0;
    const int paintsBefore = w.counter.paints;
    const double areaBefore = w.counter.area;
    for (auto _ : state) {
        const int d = step % 2 ? 40 : 30;
        ++step;
        w.send(QEvent::MouseMove, QPoint(d * zoom + zoom / 2, d * zoom + zoom / 2), Qt::NoButton);
        QApplication::processEvents();
    }
    const double moves = static_cast<double>(step);
    state.counters["paints_per_move"] = (w.counter.paints - paintsBefore) / moves;
    state.counters["painted_px_per_move"] = (w.counter.area - areaBefore) / moves;
    state.counters["painted_share"] = (w.counter.area - areaBefore) / moves /
                                      (static_cast<double>(visible.width()) * visible.height());
}

// One pointer move while a rectangle is dragged at zoom 16: the shape stays over the view until
// the release, and the repaint covers only the old and the new shape's bounds.
void BM_ShapeDragMove(benchmark::State& state) {
    const int zoom = 16;
    Window w(zoom, qm::Tool::Rectangle);
    SwingMoves(state, w, zoom);
}
BENCHMARK(BM_ShapeDragMove)->Unit(benchmark::kMicrosecond);

// One pointer move with no button held at zoom 16, the Brush's 4 x 4 outline following it: the
// repaint covers only the old and the new outline's frames.
void BM_BrushOutlineMove(benchmark::State& state) {
    const int zoom = 16;
    Window w(zoom, qm::Tool::Brush, false);
    w.editor->SetBrushSize(4);
    SwingMoves(state, w, zoom);
}
BENCHMARK(BM_BrushOutlineMove)->Unit(benchmark::kMicrosecond);

// From creating the windows to the first painted main window.
void BM_StartToFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir dir;
        qm::Editor editor(dir.path().toStdString());
        AppWindows windows = CreateWindows(editor);
        std::unique_ptr<MainWindow> main(windows.Window);
        PaintCounter counter;
        main->findChild<QWidget*>(QStringLiteral("Image2"))->installEventFilter(&counter);
        main->start();
        while (counter.paints == 0) QApplication::processEvents();
        state.PauseTiming();
        main.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
