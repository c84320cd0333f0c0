#include "core/formats/snapshot_reading.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/formats/z80_unpack.h"

namespace qm {

namespace {

constexpr std::uint8_t ShowsPage7 = 0x08;

std::string SnapshotRefusal() {
    const std::string message = LibspectrumMessage();
    if (message.find("not enough") != std::string::npos) return ReadBeyondEndReason;
    return NotASnapshot(message.empty() ? "libspectrum cannot read it" : message);
}

bool Has128Paging(libspectrum_snap* snap) {
    return libspectrum_machine_capabilities(libspectrum_snap_machine(snap)) &
           LIBSPECTRUM_MACHINE_CAPABILITY_128_MEMORY;
}

bool CopyPage(libspectrum_snap* snap, int page, ScreenImage& screen) {
    const libspectrum_byte* memory = libspectrum_snap_pages(snap, page);
    if (!memory) return false;
    std::memcpy(&screen, memory, sizeof screen);
    return true;
}

// Lengths libspectrum would take in a wrong sense, refused in the program's own words: a .sna
// is one of three lengths, and a .z80 shorter than its first header is read by libspectrum as a
// machine without memory.
constexpr std::size_t Sna48Size = 49179;
constexpr std::size_t Sna128Size = 131103;
constexpr std::size_t Sna128DoubledBankSize = 147487;
constexpr std::size_t Z80HeaderSize = 30;

std::string LengthRefusal(libspectrum_id_t type, std::size_t size) {
    if (type == LIBSPECTRUM_ID_SNAPSHOT_SNA) {
        if (size < Sna48Size) return ReadBeyondEndReason;
        if (size != Sna48Size && size != Sna128Size && size != Sna128DoubledBankSize)
            return NotASnapshot(std::to_string(size) +
                                " bytes, where a 48K .sna has 49179 and a 128K one 131103 or "
                                "147487");
    }
    if (type == LIBSPECTRUM_ID_SNAPSHOT_Z80 && size < Z80HeaderSize) return ReadBeyondEndReason;
    return {};
}

// libspectrum keeps a version 2 or 3 .z80's memory block at the length it unpacks to, even when
// that falls short of the 16K page it stands for, and callers then read past its end: every block
// must make its page exactly.
std::string Z80BlocksRefusal(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t PageSize = 16384;
    constexpr std::size_t PlainBlock = 0xFFFF;
    const bool version1 = bytes[6] != 0 || bytes[7] != 0;  // the program counter
    if (version1 || bytes.size() < Z80HeaderSize + 2) return {};
    std::size_t at = Z80HeaderSize + 2 + (bytes[30] | std::size_t{bytes[31]} << 8);
    std::vector<std::uint8_t> page(PageSize);
    while (at + 3 <= bytes.size()) {
        const std::size_t length = bytes[at] | std::size_t{bytes[at + 1]} << 8;
        at += 3;
        const std::size_t stored = length == PlainBlock ? PageSize : length;
        if (stored > bytes.size() - at) return ReadBeyondEndReason;
        if (length != PlainBlock &&
            UnpackZ80Block(bytes.subspan(at, length), page) != Z80Unpack::Ok)
            return NotASnapshot("a compressed block does not make its 16 KB page");
        at += stored;
    }
    return {};
}

std::uint32_t Dword(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

}  // namespace

SnapPtr ReadSnap(libspectrum_id_t type, std::span<const std::uint8_t> bytes, std::string& error) {
    if (error = LengthRefusal(type, bytes.size()); !error.empty()) return nullptr;
    if (const char* refusal = CompressedRefusal(bytes)) {
        error = refusal;
        return nullptr;
    }
    if (type == LIBSPECTRUM_ID_SNAPSHOT_Z80)
        if (error = Z80BlocksRefusal(bytes); !error.empty()) return nullptr;
    EnsureLibspectrum();
    ClearLibspectrumMessage();
    SnapPtr snap(libspectrum_snap_alloc());
    if (libspectrum_snap_read(snap.get(), bytes.data(), bytes.size(), type, nullptr) !=
        LIBSPECTRUM_ERROR_NONE) {
        error = SnapshotRefusal();
        return nullptr;
    }
    return snap;
}

std::string RzxSnapshot(std::span<const std::uint8_t> bytes, std::string& extension,
                        std::vector<std::uint8_t>& snapshot) {
    constexpr std::size_t HeaderSize = 10, BlockHeaderSize = 5, SnapshotHeaderSize = 12;
    constexpr std::uint8_t SnapshotBlock = 0x30;
    constexpr std::uint32_t External = 1, Compressed = 2;
    constexpr std::size_t MaxSnapshotSize = 16u << 20;
    if (bytes.size() < HeaderSize) return ReadBeyondEndReason;
    if (!std::equal(bytes.begin(), bytes.begin() + 4, "RZX!"))
        return "Not an input recording: it does not begin with \"RZX!\"";
    for (std::size_t at = HeaderSize; at + BlockHeaderSize <= bytes.size();) {
        const std::size_t length = Dword(bytes, at + 1);
        if (length < BlockHeaderSize || length > bytes.size() - at) return ReadBeyondEndReason;
        if (bytes[at] != SnapshotBlock) {
            at += length;
            continue;
        }
        if (length < BlockHeaderSize + SnapshotHeaderSize) return ReadBeyondEndReason;
        const auto header = bytes.subspan(at + BlockHeaderSize, SnapshotHeaderSize);
        const std::uint32_t flags = Dword(header, 0);
        if (flags & External) return "The snapshot of this input recording is in another file";
        extension.clear();
        for (std::size_t i = 4; i < 8 && header[i] != 0; ++i)
            extension.push_back(static_cast<char>(header[i]));
        const auto data = bytes.subspan(at + BlockHeaderSize + SnapshotHeaderSize,
                                        length - BlockHeaderSize - SnapshotHeaderSize);
        if (!(flags & Compressed)) {
            snapshot.assign(data.begin(), data.end());
            return {};
        }
        const std::size_t size = Dword(header, 8);
        if (size > MaxSnapshotSize) return NotASnapshot("the recording's snapshot is over 16 MB");
        snapshot.resize(size);
        uLongf made = static_cast<uLongf>(size);
        if (uncompress(snapshot.data(), &made, data.data(), static_cast<uLong>(data.size())) !=
                Z_OK ||
            made != size)
            return NotASnapshot("the recording's compressed snapshot does not unpack");
        return {};
    }
    return "No snapshot in this input recording";
}

int ShownPage(libspectrum_snap* snap) {
    return Has128Paging(snap) && (libspectrum_snap_out_128_memoryport(snap) & ShowsPage7) ? 7 : 5;
}

ScreenReading ScreenOfSnap(libspectrum_snap* snap) {
    ScreenReading reading;
    if (!CopyPage(snap, 5, reading.Page5))
        return ScreenReading::Refused(NotASnapshot("it holds no RAM page 5"));
    reading.HasPage7 = Has128Paging(snap) && CopyPage(snap, 7, reading.Page7);
    reading.ShownPage = reading.HasPage7 ? ShownPage(snap) : 5;
    reading.Screen = reading.ShownPage == 7 ? reading.Page7 : reading.Page5;
    return reading;
}

}  // namespace qm
