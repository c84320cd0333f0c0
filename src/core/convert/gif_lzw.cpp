#include "core/convert/gif_lzw.h"

#include <array>
#include <memory>

namespace qm {

namespace {

constexpr int MaxCodeBits = 12;
constexpr int MaxCodes = 1 << MaxCodeBits;

// Codes packed into bytes least significant bit first.
class CodeWriter {
public:
    explicit CodeWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void Put(unsigned code, int width) {
        buffer_ |= static_cast<std::uint32_t>(code) << held_;
        held_ += width;
        for (; held_ >= 8; held_ -= 8, buffer_ >>= 8) out_.push_back(buffer_ & 0xFF);
    }
    void Flush() {
        if (held_ > 0) out_.push_back(buffer_ & 0xFF);
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint32_t buffer_ = 0;
    int held_ = 0;
};

// The strings seen so far, each a known string (its code) plus one index, found by open
// addressing in a table twice as large as the codes it can hold.
class StringTable {
public:
    void Clear() { keys_.fill(0); }
    // The code of prefix + index, or -1 with slot set where it would go.
    int Find(int prefix, std::uint8_t index, std::size_t& slot) const {
        const std::uint32_t key = Key(prefix, index);
        for (slot = (key * 2654435761u) >> (32 - SlotBits); keys_[slot] != 0;
             slot = (slot + 1) & (Slots - 1))
            if (keys_[slot] == key) return codes_[slot];
        return -1;
    }
    void Add(std::size_t slot, int prefix, std::uint8_t index, int code) {
        keys_[slot] = Key(prefix, index);
        codes_[slot] = static_cast<std::uint16_t>(code);
    }

private:
    static constexpr int SlotBits = MaxCodeBits + 1;
    static constexpr std::size_t Slots = std::size_t{1} << SlotBits;
    static std::uint32_t Key(int prefix, std::uint8_t index) {
        return (static_cast<std::uint32_t>(prefix) << 8 | index) + 1;  // 0 marks a free slot
    }
    std::array<std::uint32_t, Slots> keys_{};
    std::array<std::uint16_t, Slots> codes_{};
};

}  // namespace

std::vector<std::uint8_t> EncodeGifLzw(std::span<const std::uint8_t> indices, int minCodeSize) {
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    std::vector<std::uint8_t> out;
    CodeWriter writer(out);
    auto table = std::make_unique<StringTable>();
    int width = minCodeSize + 1;
    int next = endCode + 1;
    writer.Put(clearCode, width);
    if (indices.empty()) {
        writer.Put(endCode, width);
        writer.Flush();
        return out;
    }
    int prefix = indices[0];
    for (std::size_t i = 1; i < indices.size(); ++i) {
        const std::uint8_t index = indices[i];
        std::size_t slot = 0;
        if (const int code = table->Find(prefix, index, slot); code >= 0) {
            prefix = code;
            continue;
        }
        writer.Put(static_cast<unsigned>(prefix), width);
        if (next < MaxCodes) {
            table->Add(slot, prefix, index, next++);
            // The reader adds each string one code later than this side, so it widens its codes
            // when the table reaches 2^width; here that is one entry on.
            if (next > (1 << width) && width < MaxCodeBits) ++width;
        } else {
            writer.Put(clearCode, width);
            table->Clear();
            width = minCodeSize + 1;
            next = endCode + 1;
        }
        prefix = index;
    }
    writer.Put(static_cast<unsigned>(prefix), width);
    // The reader adds its last string after the last code and widens before the end code.
    if (next == (1 << width) && width < MaxCodeBits) ++width;
    writer.Put(endCode, width);
    writer.Flush();
    return out;
}

}  // namespace qm
