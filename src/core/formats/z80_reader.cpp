#include "core/formats/z80_reader.h"

#include <string>
#include <vector>

#include "core/formats/byte_cursor.h"
#include "core/formats/z80_unpack.h"

namespace qm {

namespace {

constexpr std::size_t Memory48Size = 3 * Z80PageSize;
constexpr std::uint8_t PackedFlag = 0x20;
constexpr std::uint16_t PlainBlock = 0xFFFF;

ScreenReading ScreenAtStart(std::span<const std::uint8_t> memory) {
    return ScreenReading::Found(memory.first<sizeof(ScreenImage)>());
}

ScreenReading Version1(std::span<const std::uint8_t> bytes) {
    // A flags byte of 255 stands for 1, as the oldest snapshots wrote it.
    const std::uint8_t flags = bytes[12] == 0xFF ? 1 : bytes[12];
    const auto data = bytes.subspan(Z80HeaderSize);
    if (!(flags & PackedFlag)) {
        if (data.size() < Memory48Size) return ScreenReading::Refused(ReadBeyondEndReason);
        return ScreenAtStart(data);
    }
    std::vector<std::uint8_t> memory(Memory48Size);
    switch (UnpackZ80Memory(data, memory)) {
        case Z80Unpack::Ok:
            return ScreenAtStart(memory);
        case Z80Unpack::RunsPastEnd:
            return ScreenReading::Refused(ReadBeyondEndReason);
        case Z80Unpack::ExpandsPastPage:
            return ScreenReading::Refused(NotASnapshot("the compressed memory expands past 48 KB"));
        case Z80Unpack::EndsEarly:
            break;
    }
    return ScreenReading::Refused(NotASnapshot("the compressed memory ends before 48 KB"));
}

ScreenReading ScreenFromBlock(std::span<const std::uint8_t> packed) {
    std::vector<std::uint8_t> page(Z80PageSize);
    switch (UnpackZ80Block(packed, page)) {
        case Z80Unpack::Ok:
            return ScreenAtStart(page);
        case Z80Unpack::RunsPastEnd:
            return ScreenReading::Refused(NotASnapshot("a compressed block runs past its end"));
        case Z80Unpack::ExpandsPastPage:
            return ScreenReading::Refused(
                NotASnapshot("a compressed block expands past its 16 KB page"));
        case Z80Unpack::EndsEarly:
            break;
    }
    return ScreenReading::Refused(
        NotASnapshot("a compressed block fills less than its 16 KB page"));
}

ScreenReading Version2Or3(std::span<const std::uint8_t> bytes) {
    ByteCursor cursor(bytes);
    cursor.Skip(Z80HeaderSize);
    const std::size_t extra = cursor.Word();
    if (cursor.Failed()) return ScreenReading::Refused(ReadBeyondEndReason);
    if (extra != 23 && extra != 54 && extra != 55)
        return ScreenReading::Refused(
            NotASnapshot("unknown .z80 header length " + std::to_string(extra)));
    cursor.Skip(extra);
    if (cursor.Failed()) return ScreenReading::Refused(ReadBeyondEndReason);
    while (cursor.Left() > 0) {
        const std::size_t length = cursor.Word();
        const auto page = cursor.Byte();
        const auto block = cursor.Take(length == PlainBlock ? Z80PageSize : length);
        if (cursor.Failed()) return ScreenReading::Refused(ReadBeyondEndReason);
        if (page != Z80ScreenPage) continue;
        return length == PlainBlock ? ScreenAtStart(block) : ScreenFromBlock(block);
    }
    return ScreenReading::Refused(NotASnapshot("no memory block holds the screen (page 8)"));
}

}  // namespace

ScreenReading ScreenFromZ80(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < Z80HeaderSize) return ScreenReading::Refused(ReadBeyondEndReason);
    const bool version1 = bytes[6] != 0 || bytes[7] != 0;  // the program counter
    return version1 ? Version1(bytes) : Version2Or3(bytes);
}

}  // namespace qm
