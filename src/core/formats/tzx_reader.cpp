#include "core/formats/tzx_reader.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/formats/byte_cursor.h"
#include "core/formats/tape_screen_search.h"

namespace qm {

namespace {

constexpr std::uint8_t Signature[] = {'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A};

enum class BodyKind { TapeData, NoData, Unknown };

struct Body {
    BodyKind Kind = BodyKind::NoData;
    std::span<const std::uint8_t> TapeBytes;
};

Body TapeData(std::span<const std::uint8_t> bytes) {
    return {BodyKind::TapeData, bytes};
}

// Moves the cursor over one block's body, the id already read. The offsets and length fields are
// those of TZX 1.20; 0x16, 0x17, 0x34 and 0x40 are the deprecated kinds it still lists.
Body ReadBody(std::uint8_t id, ByteCursor& c) {
    switch (id) {
        case 0x10: {  // standard speed: pause, length, data
            c.Skip(2);
            const std::size_t length = c.Word();
            return TapeData(c.Take(length));
        }
        case 0x11: {  // turbo speed: 15 bytes of timings, 3-byte length, data
            c.Skip(0x0F);
            const std::size_t length = c.Triple();
            return TapeData(c.Take(length));
        }
        case 0x14: {  // pure data: 7 bytes of timings, 3-byte length, data
            c.Skip(0x07);
            const std::size_t length = c.Triple();
            return TapeData(c.Take(length));
        }
        case 0x15:  // direct recording: 5 bytes, 3-byte length of samples
            c.Skip(0x05);
            c.Skip(c.Triple());
            break;
        case 0x12:  // pure tone
            c.Skip(4);
            break;
        case 0x13:  // pulse sequence: count, then a word each
            c.Skip(2 * std::size_t{c.Byte()});
            break;
        case 0x16:  // C64 ROM and turbo data, CSW and generalized data, stop in 48K, signal
        case 0x17:  // level: each begins with the length of the rest
        case 0x18:
        case 0x19:
        case 0x2A:
        case 0x2B:
            c.Skip(c.Dword());
            break;
        case 0x20:  // pause, jump, loop start
        case 0x23:
        case 0x24:
            c.Skip(2);
            break;
        case 0x21:  // group start, text description: a length byte and text
        case 0x30:
            c.Skip(c.Byte());
            break;
        case 0x22:  // group end, loop end, return from sequence: no body
        case 0x25:
        case 0x27:
            break;
        case 0x26:  // call sequence: count, then a word each
            c.Skip(2 * std::size_t{c.Word()});
            break;
        case 0x28:  // select block, archive info: the length of the rest as a word
        case 0x32:
            c.Skip(c.Word());
            break;
        case 0x31:  // message: time, length, text
            c.Skip(1);
            c.Skip(c.Byte());
            break;
        case 0x33:  // hardware type: count, then three bytes each
            c.Skip(3 * std::size_t{c.Byte()});
            break;
        case 0x34:  // emulation info
            c.Skip(8);
            break;
        case 0x35:  // custom info: ten-character id, length, data
            c.Skip(10);
            c.Skip(c.Dword());
            break;
        case 0x40:  // snapshot: type, 3-byte length, data
            c.Skip(1);
            c.Skip(c.Triple());
            break;
        case 0x5A:  // glue: the rest of a second signature and version
            c.Skip(9);
            break;
        default:
            return {BodyKind::Unknown, {}};
    }
    return {};
}

std::string UnknownBlock(std::uint8_t id, std::size_t offset) {
    char text[64];
    std::snprintf(text, sizeof text, "Unknown TZX block 0x%02X at byte %zu", id, offset);
    return text;
}

}  // namespace

ScreenReading ScreenFromTzx(std::span<const std::uint8_t> bytes) {
    ByteCursor cursor(bytes);
    const auto signature = cursor.Take(sizeof Signature);
    cursor.Skip(2);  // version
    if (cursor.Failed()) return ScreenReading::Refused(ReadBeyondEndReason);
    if (!std::equal(signature.begin(), signature.end(), Signature))
        return ScreenReading::Refused("Not a TZX tape: it does not begin with \"ZXTape!\"");
    TapeScreenSearch search;
    while (cursor.Left() > 0) {
        const std::size_t offset = cursor.Offset();
        const auto id = static_cast<std::uint8_t>(cursor.Byte());
        const Body body = ReadBody(id, cursor);
        if (body.Kind == BodyKind::Unknown) return ScreenReading::Refused(UnknownBlock(id, offset));
        if (cursor.Failed()) return ScreenReading::Refused(ReadBeyondEndReason);
        if (body.Kind == BodyKind::TapeData && search.Add(body.TapeBytes)) break;
    }
    return search.Result();
}

}  // namespace qm
