#include "picture_io/pixel_budget.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>

using qm::picture_io::PixelBudget;

namespace {

// A read whose pixels do not fit beside those held goes on only once they are given back: it
// never sees more in use than the budget.
TEST(PixelBudgetTest, AReadWaitsUntilItsPixelsFit) {
    PixelBudget budget(100);
    std::int64_t seenByWaiter = -1;
    auto held = std::make_unique<PixelBudget::Hold>(budget.Take(60));
    std::promise<void> started;
    std::thread waiter([&] {
        started.set_value();
        const PixelBudget::Hold mine = budget.Take(50);
        seenByWaiter = budget.InUse();
    });
    started.get_future().wait();
    held.reset();
    waiter.join();
    EXPECT_EQ(seenByWaiter, 50);
    EXPECT_EQ(budget.InUse(), 0);
}

// One picture larger than the whole budget is not refused: it takes all of it, alone.
TEST(PixelBudgetTest, APictureLargerThanTheBudgetTakesItAll) {
    PixelBudget budget(100);
    PixelBudget::Hold all = budget.Take(500);
    EXPECT_EQ(budget.InUse(), 100);
    {
        const PixelBudget::Hold moved = std::move(all);  // given back once, by its new holder
        EXPECT_EQ(budget.InUse(), 100);
    }
    EXPECT_EQ(budget.InUse(), 0);
}

}  // namespace
