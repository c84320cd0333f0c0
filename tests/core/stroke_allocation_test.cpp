#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/screen/replacement_file.h"
#include "editor_fixture.h"
#include "temp_dir.h"
#include "editor_access.h"

// Counts every allocation of this test program, so a test can prove a code path makes none.
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The no-throw form too: under AddressSanitizer it would otherwise stay the sanitizer's, whose
// blocks the delete here hands to free, a mismatch it reports (std::stable_sort's buffer is one).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace qm {
namespace {

using StrokeAllocationTest = test::EditorTest;

TEST_F(StrokeAllocationTest, StrokesAllocateNothing) {
    e->SetBrushSize(8);
    e->SetBrushShape(5);
    for (EditMode mode : {EditMode::Normal, EditMode::Giga, EditMode::Ifli}) {
        SpaceOf(e).Mode = mode;
        SpaceOf(e).Grid = 1;
        e->MoveOnView(0, 255, 191);  // the read-out's longest text, once
        const long before = allocations.load();
        e->PressOnView(ButtonLeft, 0, 3, 3);
        for (int i = 0; i < 200; ++i) e->MoveOnView(ssLeft, i % 256, i % 192);
        e->MoveOnView(ssLeft | ssAlt, 7, 9);  // a mask drag in IFLI
        e->StampBrush(250, 100);
        EXPECT_EQ(allocations.load(), before) << "mode " << mode;
        e->ReleaseOnView(ButtonLeft, 0, 0, 0);
    }
}

// std::stable_sort takes its buffer with the no-throw operator new: it must be counted, and
// given back with the delete that matches it, or the sanitized build stops here.
TEST(AllocationCountTest, CountsTheNoThrowBufferOfAStableSort) {
    std::vector<int> values(300);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>(i * 7919 % 300);
    const long before = allocations.load();
    std::stable_sort(values.begin(), values.end());
    EXPECT_GT(allocations.load(), before);
}

// The autosave replaces its files at every mouse-up: once the path is made, the write, with the
// look for temporaries left in the folder, allocates nothing, whichever kind it goes through.
TEST(AllocationCountTest, ReplacingAFileAllocatesNothing) {
    test::TempDir dir;
    const std::string path = dir / "autosave.scr";
    const std::vector<unsigned char> picture(6912, 0x5A);
    for (const TempKind kind : {TempKind::Unnamed, TempKind::Named}) {
        const long before = allocations.load();
        const bool written = WriteFileAtomic(path, picture.data(), picture.size(), kind).ok;
        EXPECT_EQ(allocations.load(), before);
        EXPECT_TRUE(written);
    }
}

}  // namespace
}  // namespace qm
