#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_editor.h"

namespace {

std::unique_ptr<qm::Editor> NormalEditor() {
    auto e = bench::QuietEditor();
    e->RefreshViews();
    return e;
}

// One stamp of a solid 8 x 8 brush across four cells. The pen inverts the pixels and changes
// ink each time, so every stamp really recolours its cells instead of finding nothing to do.
void BM_Stamp8x8(benchmark::State& state) {
    auto e = NormalEditor();
    e->SetBrushSize(8);
    e->StepPenMode(qm::PenId::Normal);
    e->StepPenMode(qm::PenId::Normal);  // Merge
    int ink = 0;
    for (auto _ : state) {
        e->SetInk(qm::PenId::Normal, ink = (ink + 1) & 7);
        e->StampBrush(100, 60);
        benchmark::DoNotOptimize(e->EditView().Pixels.data());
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
        benchmark::DoNotOptimize(e->Document(qm::EditMode::Normal).Image.Screen1.Bitmap.data());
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
        qm::EditorFolders folders;
        folders.Work = folder;
        e->SetFolders(folders);
        e->ToggleAutosave();
        for (int i = 0; i < 32; ++i) e->ReleaseOnView(qm::ButtonLeft, 0, 0, 0);
        e->FlushAutosave();
        for (auto _ : state) {
            e->ReleaseOnView(qm::ButtonLeft, 0, 0, 0);
            benchmark::DoNotOptimize(e->Document(qm::EditMode::Normal).Image.Screen1.Bitmap.data());
        }
        // The timed loop is over: the last write is waited for but not counted.
        e->FlushAutosave();
        if (!e->TakeChanges().Messages.empty()) state.SkipWithError("autosave failed");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MouseUpAutosave);

}  // namespace
