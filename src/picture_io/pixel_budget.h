#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace qm::picture_io {

// The pixels that pictures read whole may hold at once across the threads of the program, so
// that a batch of large pictures read side by side stays within a bound of memory. A read waits
// until its pixels fit; one larger than the whole budget waits until it is alone, then goes on.
class PixelBudget {
public:
    explicit PixelBudget(std::int64_t total) : total_(total) {}

    // Pixels taken while it lives.
    class Hold {
    public:
        Hold() = default;
        Hold(Hold&& other) noexcept;
        Hold& operator=(Hold&& other) noexcept;
        ~Hold();

    private:
        friend class PixelBudget;
        Hold(PixelBudget* budget, std::int64_t pixels) : budget_(budget), pixels_(pixels) {}
        PixelBudget* budget_ = nullptr;
        std::int64_t pixels_ = 0;
    };

    Hold Take(std::int64_t pixels);
    std::int64_t InUse() const;

private:
    void Give(std::int64_t pixels);

    const std::int64_t total_;
    mutable std::mutex mutex_;
    std::condition_variable freed_;
    std::int64_t used_ = 0;
};

// The program's one budget: 64 megapixels, 256 MB at the four bytes a pixel a reader decodes to.
PixelBudget& SharedPixelBudget();

}  // namespace qm::picture_io
