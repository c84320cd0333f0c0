#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace qm {

// Reads little-endian fields from a file held in memory. A read past the end yields zeros and an
// empty span and marks the cursor Failed, so a reader takes a whole header and checks once.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool Failed() const { return failed_; }
    std::size_t Offset() const { return at_; }
    std::size_t Left() const { return bytes_.size() - at_; }

    std::span<const std::uint8_t> Take(std::size_t count) {
        if (failed_ || count > Left()) {
            failed_ = true;
            return {};
        }
        const auto taken = bytes_.subspan(at_, count);
        at_ += count;
        return taken;
    }
    void Skip(std::size_t count) { Take(count); }

    std::uint32_t Byte() { return Number(1); }
    std::uint32_t Word() { return Number(2); }
    std::uint32_t Triple() { return Number(3); }
    std::uint32_t Dword() { return Number(4); }

private:
    std::uint32_t Number(std::size_t size) {
        const auto field = Take(size);
        std::uint32_t value = 0;
        for (std::size_t i = field.size(); i-- > 0;) value = value << 8 | field[i];
        return value;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

}  // namespace qm
