#include "core/formats/z80_unpack.h"

#include <algorithm>

namespace qm {

namespace {

constexpr std::uint8_t RunMark = 0xED;

bool RunAt(std::span<const std::uint8_t> packed, std::size_t at) {
    return at + 1 < packed.size() && packed[at] == RunMark && packed[at + 1] == RunMark;
}

bool EndMarkerAt(std::span<const std::uint8_t> packed, std::size_t at) {
    return at + 3 < packed.size() && packed[at] == 0 && RunAt(packed, at + 1) &&
           packed[at + 3] == 0;
}

// Unpacks one code at packed[in] into out at o, moving both on.
Z80Unpack Step(std::span<const std::uint8_t> packed, std::size_t& in, std::span<std::uint8_t> out,
               std::size_t& o) {
    if (!RunAt(packed, in)) {
        if (o == out.size()) return Z80Unpack::ExpandsPastPage;
        out[o++] = packed[in++];
        return Z80Unpack::Ok;
    }
    if (in + 3 >= packed.size()) return Z80Unpack::RunsPastEnd;
    const std::size_t count = packed[in + 2];
    if (count > out.size() - o) return Z80Unpack::ExpandsPastPage;
    std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(o), count, packed[in + 3]);
    o += count;
    in += 4;
    return Z80Unpack::Ok;
}

}  // namespace

Z80Unpack UnpackZ80Block(std::span<const std::uint8_t> packed, std::span<std::uint8_t> page) {
    std::size_t in = 0, o = 0;
    while (in < packed.size())
        if (const Z80Unpack result = Step(packed, in, page, o); result != Z80Unpack::Ok)
            return result;
    return o == page.size() ? Z80Unpack::Ok : Z80Unpack::EndsEarly;
}

Z80Unpack UnpackZ80Memory(std::span<const std::uint8_t> packed, std::span<std::uint8_t> memory) {
    std::size_t in = 0, o = 0;
    while (o < memory.size()) {
        // The marker is looked for first: ED ED 00 would be a run of no bytes, which no packer
        // writes, so 00 ED ED 00 is always the end and never a 00 followed by a run.
        if (EndMarkerAt(packed, in)) return Z80Unpack::EndsEarly;
        if (in == packed.size()) return Z80Unpack::RunsPastEnd;
        if (const Z80Unpack result = Step(packed, in, memory, o); result != Z80Unpack::Ok)
            return result;
    }
    return Z80Unpack::Ok;
}

}  // namespace qm
