#include "core/formats/sp_snapshot.h"

#include "core/formats/tape_screen_search.h"

namespace qm {

namespace {

std::size_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | std::size_t{bytes[at + 1]} << 8;
}

}  // namespace

std::optional<std::size_t> SpScreenOffset(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < SpHeaderSize) {
        error = ReadBeyondEndReason;
        return std::nullopt;
    }
    if (bytes[0] != 'S' || bytes[1] != 'P') {
        error = NotASnapshot("it does not begin with \"SP\"");
        return std::nullopt;
    }
    const std::size_t length = Word(bytes, 2);
    const std::size_t start = Word(bytes, 4);
    if (bytes.size() < SpHeaderSize + length) {
        error = ReadBeyondEndReason;
        return std::nullopt;
    }
    if (start > ScreenAddress || start + length < ScreenAddress + sizeof(ScreenImage)) {
        error = NotASnapshot("its memory does not hold the screen (16384 to 23295)");
        return std::nullopt;
    }
    return SpHeaderSize + (ScreenAddress - start);
}

ScreenReading ScreenFromSp(std::span<const std::uint8_t> bytes) {
    std::string error;
    const auto offset = SpScreenOffset(bytes, error);
    if (!offset) return ScreenReading::Refused(error);
    return ScreenReading::Found(bytes.subspan(*offset).first<sizeof(ScreenImage)>());
}

}  // namespace qm
