#include "picture_io/pixel_budget.h"

#include <algorithm>
#include <utility>

namespace qm::picture_io {

PixelBudget::Hold::Hold(Hold&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), pixels_(std::exchange(other.pixels_, 0)) {}

PixelBudget::Hold& PixelBudget::Hold::operator=(Hold&& other) noexcept {
    if (this != &other) {
        if (budget_) budget_->Give(pixels_);
        budget_ = std::exchange(other.budget_, nullptr);
        pixels_ = std::exchange(other.pixels_, 0);
    }
    return *this;
}

PixelBudget::Hold::~Hold() {
    if (budget_) budget_->Give(pixels_);
}

PixelBudget::Hold PixelBudget::Take(std::int64_t pixels) {
    pixels = std::clamp<std::int64_t>(pixels, 0, total_);
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return used_ + pixels <= total_; });
    used_ += pixels;
    return Hold(this, pixels);
}

std::int64_t PixelBudget::InUse() const {
    const std::lock_guard lock(mutex_);
    return used_;
}

void PixelBudget::Give(std::int64_t pixels) {
    {
        const std::lock_guard lock(mutex_);
        used_ -= pixels;
    }
    freed_.notify_all();
}

PixelBudget& SharedPixelBudget() {
    static PixelBudget budget(64'000'000);
    return budget;
}

}  // namespace qm::picture_io
