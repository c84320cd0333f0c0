#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_windows.h"
#include "app/common/prompts.h"
#include "app/import/import_dialog.h"
#include "app/main_window/main_window.h"
#include "core/convert/dither.h"
#include "core/editor.h"

using namespace qm::app;

namespace {

// Hands the Import dialog the file it asks for.
class PictureAnswer : public Prompts {
public:
    QString path;
    std::optional<QString> openFile(QWidget*, const QString&) override { return path; }
    std::optional<QString> saveFile(QWidget*, const QString&, const QString&) override {
        return std::nullopt;
    }
    bool askOkCancel(QWidget*, const QString&, const QString&) override { return true; }
    void showError(QWidget*, const QString&) override {}
    void showInfo(QWidget*, const QString&) override {}
    std::optional<QColor> pickColour(QWidget*, const QColor&) override { return std::nullopt; }
    std::optional<int> chooseItem(QWidget*, const QString&, const QString&,
                                  const QStringList&) override {
        return std::nullopt;
    }
};

// A photograph's kind of content: smooth gradients, fine texture and sharp edges.
QImage PhotoLike(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int texture = ((x * 7 + y * 13) % 29) * 2;
            const int edge = (x / (width / 8 + 1) + y / (height / 6 + 1)) % 2 ? 40 : 0;
            row[x] = qRgb(std::min(255, x * 255 / width + texture / 2),
                          std::min(255, y * 255 / height + edge), (x ^ y) % 200 + texture / 4);
        }
    }
    return image;
}

// The program's windows with the Import dialog shown over a picture; one for the whole run, as
// reading the large picture takes seconds.
struct ImportDialogRig {
    QTemporaryDir dir;
    std::unique_ptr<qm::Editor> editor;
    std::unique_ptr<MainWindow> main;
    qm::app::ImportDialog* dialog = nullptr;
    PictureAnswer answer;
    QString loaded;

    ImportDialogRig() {
        editor = std::make_unique<qm::Editor>(dir.path().toStdString());
        editor->Start();
        AppWindows windows = CreateWindows(*editor);
        main.reset(windows.Window);
        dialog = windows.Import;
        SetPrompts(&answer);
    }
    ~ImportDialogRig() { SetPrompts(nullptr); }

    // Made on first use and closed with the application, while its widgets can still go.
    static ImportDialogRig& Shared() {
        static ImportDialogRig* shared = [] {
            qAddPostRoutine([] { delete shared; });
            return new ImportDialogRig;
        }();
        return *shared;
    }

    // 256 x 192, or a phone photograph's 8000 x 6000, saved as the JPEG a phone would give.
    void load(bool large) {
        const QString name = large ? QStringLiteral("large.jpg") : QStringLiteral("screen.png");
        if (loaded == name) return;
        answer.path = dir.filePath(name);
        if (!QFile::exists(answer.path))
            (large ? PhotoLike(8000, 6000) : PhotoLike(256, 192)).save(answer.path, nullptr, 90);
        dialog->run();
        loaded = name;
        settle();
    }

    template <typename T>
    T* child(const char* name) {
        return dialog->findChild<T*>(QLatin1String(name));
    }
    qint64 previewKey() { return child<QLabel>("Image2")->pixmap().cacheKey(); }

    // Waits, as the window does, until the picture is read and the newest settings' result is
    // in the preview.
    void settle() {
        while (dialog->reading() || dialog->previewPending())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

enum class Change { Contrast, Scale };

struct Case {
    int method;  // the method's radio button, 1..7
    int dither;
    int scale;      // 0 None, 1 Fit, 2 Fill
    bool large;     // 8000 x 6000 rather than 256 x 192
    Change change;  // Contrast moves a track bar to and fro; Scale swaps Fit and Fill
};

// From a control's change to the new result set in the preview on the window's thread.
void BM_ImportPreviewLatency(benchmark::State& state, Case c) {
    ImportDialogRig& d = ImportDialogRig::Shared();
    d.load(c.large);
    const std::string method = "RadioButton" + std::to_string(c.method);
    d.child<QRadioButton>(method.c_str())->click();
    d.child<QComboBox>("DitherBox")->setCurrentIndex(c.dither);
    auto* scale = d.child<QComboBox>("ScaleBox");
    auto* contrast = d.child<QSlider>("ContrastBar");
    contrast->setValue(0);
    const Change change = c.change;
    if (change == Change::Scale) {
        scale->setCurrentIndex(1);  // both scaled forms seen once before the timing
        d.settle();
        scale->setCurrentIndex(2);
    } else {
        scale->setCurrentIndex(c.scale);
    }
    d.settle();
    int step = 0;
    for (auto _ : state) {
        const qint64 before = d.previewKey();
        ++step;
        if (change == Change::Contrast)
            contrast->setValue(step % 2 ? 12 : 0);
        else
            scale->setCurrentIndex(step % 2 ? 1 : 2);
        while (d.dialog->previewPending() || d.previewKey() == before)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    contrast->setValue(0);
    d.settle();
}

// Cell-aware is the slowest dither of both colour methods; Diffusion stands for the five old
// methods, which go through the same preparation once the picture is scaled or adjusted.
constexpr int Diffusion = 2, Colour = 6, Giga = 7;
constexpr int Slowest = static_cast<int>(qm::DitherMethod::CellAware);

const bool registered = [] {
    const char* const methods[] = {"", "", "Diffusion", "", "", "", "Colour", "GigaColour"};
    const char* const scales[] = {"None", "Fit", "Fill"};
    std::vector<Case> cases;
    for (int method : {Diffusion, Colour, Giga}) {
        const int dither = Slowest;
        cases.push_back({method, dither, 0, false, Change::Contrast});
        cases.push_back({method, dither, 1, true, Change::Contrast});
        cases.push_back({method, dither, 2, true, Change::Contrast});
        cases.push_back({method, dither, 1, true, Change::Scale});
    }
    for (const Case& c : cases) {
        const std::string name =
            std::string("BM_ImportPreviewLatency/") + methods[c.method] +
            (c.large ? "/8000x6000/" : "/256x192/") +
            (c.change == Change::Scale ? "FitToFill" : std::string(scales[c.scale]) + "/Contrast");
        benchmark::RegisterBenchmark(name.c_str(), BM_ImportPreviewLatency, c)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MeasureProcessCPUTime()  // the conversion's own thread counted too
            ->MinTime(2.0);
    }
    return true;
}();

}  // namespace
