#include "core/formats/tape_screen_search.h"

namespace qm {

namespace {

unsigned Word(std::span<const std::uint8_t> block, std::size_t at) {
    return block[at] | block[at + 1] << 8;
}

std::span<const std::uint8_t, sizeof(ScreenImage)> ScreenPart(std::span<const std::uint8_t> block) {
    return block.subspan<1, sizeof(ScreenImage)>();
}

}  // namespace

bool AnnouncesScreen(std::span<const std::uint8_t> block) {
    // Flag, type, name[10], length, start: the length at 12 and the start at 14.
    return block.size() == TapeHeaderBlockSize && block[0] == TapeHeaderFlag &&
           block[1] == TapeCodeType && Word(block, 12) == sizeof(ScreenImage) &&
           Word(block, 14) == ScreenAddress;
}

bool TapeScreenSearch::Add(std::span<const std::uint8_t> block) {
    const bool announced = AnnouncesScreen(previous_);
    previous_ = block;
    if (block.size() != TapeScreenBlockSize) return false;
    if (first_.empty()) first_ = block;
    if (announced) announced_ = block;
    return announced;
}

std::span<const std::uint8_t> TapeScreenSearch::Chosen() const {
    return announced_.empty() ? first_ : announced_;
}

ScreenReading TapeScreenSearch::Result() const {
    const auto chosen = Chosen();
    if (chosen.empty()) return ScreenReading::Refused(NoScreenInTapeReason);
    return ScreenReading::Found(ScreenPart(chosen));
}

}  // namespace qm
