#include "core/formats/tape_kind_search.h"

#include "core/formats/screen_kinds.h"
#include "core/formats/tape_screen_search.h"

namespace qm {

namespace {

constexpr std::size_t FlagAndChecksum = 2;

unsigned Word(std::span<const std::uint8_t> block, std::size_t at) {
    return block[at] | block[at + 1] << 8;
}

// The kind whose file is as long as the block's data; the standard screen is TapeScreenSearch's.
std::optional<ScreenKind> KindOfLength(std::size_t length) {
    for (const ScreenKindRow& row : ScreenKindRows())
        if (row.Kind != ScreenKind::Standard && row.FileSize == length) return row.Kind;
    return std::nullopt;
}

// Flag, type, name[10], length, start: the length at 12 and the start at 14.
bool IsCodeHeader(std::span<const std::uint8_t> block) {
    return block.size() == TapeHeaderBlockSize && block[0] == TapeHeaderFlag &&
           block[1] == TapeCodeType;
}

bool TakenWithoutHeader(ScreenKind kind) {
    return kind != ScreenKind::AttributesOnly;
}

bool Announces(std::span<const std::uint8_t> header, std::size_t length, ScreenKind kind) {
    return IsCodeHeader(header) && Word(header, 12) == length &&
           (TakenWithoutHeader(kind) || Word(header, 14) == AttributesAddress);
}

}  // namespace

bool TapeKindSearch::Add(std::span<const std::uint8_t> block) {
    const std::span<const std::uint8_t> header = previous_;
    previous_ = block;
    if (block.size() < FlagAndChecksum) return false;
    const std::size_t length = block.size() - FlagAndChecksum;
    const std::optional<ScreenKind> kind = KindOfLength(length);
    if (!kind) return false;
    if (Announces(header, length, *kind)) {
        announced_ = block;
        announcedKind_ = kind;
        return true;
    }
    if (first_.empty() && TakenWithoutHeader(*kind)) {
        first_ = block;
        firstKind_ = kind;
    }
    return false;
}

std::optional<ScreenKind> TapeKindSearch::Kind() const {
    return announcedKind_ ? announcedKind_ : firstKind_;
}

std::span<const std::uint8_t> TapeKindSearch::Picture() const {
    const auto chosen = announcedKind_ ? announced_ : first_;
    return chosen.empty() ? chosen : chosen.subspan(1, chosen.size() - FlagAndChecksum);
}

}  // namespace qm
