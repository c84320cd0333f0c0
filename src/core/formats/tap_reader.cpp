#include "core/formats/tap_reader.h"

#include "core/formats/byte_cursor.h"
#include "core/formats/tape_screen_search.h"

namespace qm {

ScreenReading ScreenFromTap(std::span<const std::uint8_t> bytes) {
    ByteCursor cursor(bytes);
    TapeScreenSearch search;
    while (cursor.Left() > 0) {
        const std::size_t length = cursor.Word();
        const auto block = cursor.Take(length);
        if (cursor.Failed()) return ScreenReading::Refused(ReadBeyondEndReason);
        if (search.Add(block)) break;
    }
    return search.Result();
}

}  // namespace qm
