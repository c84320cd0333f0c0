#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/editor.h"

namespace {

std::unique_ptr<qm::Editor> NormalEditor() {
    auto e = std::make_unique<qm::Editor>("/nonexistent-dir");
    e->Autosave = 0;
    e->Palette = qm::DefaultPalette();
    e->UnpackNormal();
    e->RefreshViews();
    return e;
}

// One stamp of a solid 8 x 8 brush across four cells. The pen inverts the pixels and changes
// ink each time, so every stamp really recolours its cells instead of finding nothing to do.
void BM_Stamp8x8(benchmark::State& state) {
    auto e = NormalEditor();
    e->BrushSize = 8;
    e->NormalPen.PenMode = 2;  // Merge
    int ink = 0;
    for (auto _ : state) {
        e->NormalPen.Ink = ink = (ink + 1) & 7;
        e->StampBrush(100, 60);
        benchmark::DoNotOptimize(e->EditPicture.Pixels.data());
    }
    benchmark::DoNotOptimize(e->TakeChanges());
}
BENCHMARK(BM_Stamp8x8);

// The end of a stroke: commit and undo snapshot, with the history full so each one also drops
// the oldest snapshot.
void BM_MouseUp(benchmark::State& state) {
    auto e = NormalEditor();
    for (int i = 0; i < 32; ++i) e->ReleaseOnView(qm::ButtonLeft, 0, 0, 0);
    for (auto _ : state) {
        e->ReleaseOnView(qm::ButtonLeft, 0, 0, 0);
        benchmark::DoNotOptimize(e->NormalScreen.Bitmap.data());
    }
}
BENCHMARK(BM_MouseUp);

// The same release with Autosave on, writing autosave.scr in a real temporary folder: the
// release only hands the picture to the editor's writer thread, which writes the newest one.
void BM_MouseUpAutosave(benchmark::State& state) {
    char folder[] = "/tmp/quillmark-bench-XXXXXX";
    if (!::mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        auto e = NormalEditor();
        e->WorkDir = folder;
        e->Autosave = 1;
        for (int i = 0; i < 32; ++i) e->ReleaseOnView(qm::ButtonLeft, 0, 0, 0);
        e->FlushAutosave();
        for (auto _ : state) {
            e->ReleaseOnView(qm::ButtonLeft, 0, 0, 0);
            benchmark::DoNotOptimize(e->NormalScreen.Bitmap.data());
        }
        // The timed loop is over: the last write is waited for but not counted.
        e->FlushAutosave();
        if (!e->TakeChanges().Messages.empty()) state.SkipWithError("autosave failed");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MouseUpAutosave);

}  // namespace
