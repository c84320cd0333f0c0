#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "editor_fixture.h"

// Counts every allocation of this test program, so a test can prove a code path makes none.
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace qm {
namespace {

using StrokeAllocationTest = testing::EditorTest;

TEST_F(StrokeAllocationTest, StrokesAllocateNothing) {
    e->BrushSize = 8;
    e->BrushShape = 5;
    for (int mode : {ModeNormal, ModeGiga, ModeIfli}) {
        e->EditMode = mode;
        e->GridOn = 1;
        e->Image2MouseMove(0, V(255), V(191));  // the read-out's longest text, once
        const long before = allocations.load();
        e->Image2MouseDown(ButtonLeft, 0, V(3), V(3));
        for (int i = 0; i < 200; ++i) e->Image2MouseMove(ssLeft, V(i % 256), V(i % 192));
        e->Image2MouseMove(ssLeft | ssAlt, V(7), V(9));  // a mask drag in IFLI
        e->StampBrush(V(250), V(100));
        EXPECT_EQ(allocations.load(), before) << "mode " << mode;
        e->Image2MouseUp(ButtonLeft, 0, 0, 0);
    }
}

}  // namespace
}  // namespace qm
