#include "core/formats/snapshot_reading.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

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

std::uint32_t Dword(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

// The first bytes of a snapshot block's data, inflated when the block is compressed.
std::vector<std::uint8_t> SnapshotStart(std::span<const std::uint8_t> data, bool compressed) {
    std::vector<std::uint8_t> start(4);
    if (!compressed) {
        start.assign(data.begin(), data.begin() + std::min<std::size_t>(data.size(), 4));
        return start;
    }
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return {};
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(data.size(), 1u << 20));
    z.next_out = start.data();
    z.avail_out = static_cast<uInt>(start.size());
    inflate(&z, Z_SYNC_FLUSH);
    start.resize(start.size() - z.avail_out);
    inflateEnd(&z);
    return start;
}

// The snapshots inside an .rzx are read by libspectrum as any other: compressed content inside
// one must be refused before it gets there, as for a file (see CompressedRefusal).
const char* RzxRefusal(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t HeaderSize = 10, BlockHeaderSize = 5, SnapshotHeaderSize = 12;
    constexpr std::uint8_t SnapshotBlock = 0x30;
    constexpr std::uint32_t Compressed = 2;
    for (std::size_t at = HeaderSize; at + BlockHeaderSize <= bytes.size();) {
        const std::size_t length = Dword(bytes, at + 1);
        if (length < BlockHeaderSize || length > bytes.size() - at) break;
        if (bytes[at] == SnapshotBlock && length >= BlockHeaderSize + SnapshotHeaderSize) {
            const std::uint32_t flags = Dword(bytes, at + BlockHeaderSize);
            const auto data = bytes.subspan(at + BlockHeaderSize + SnapshotHeaderSize,
                                            length - BlockHeaderSize - SnapshotHeaderSize);
            if (const char* refusal = CompressedRefusal(SnapshotStart(data, flags & Compressed)))
                return refusal;
        }
        at += length;
    }
    return nullptr;
}

}  // namespace

SnapPtr ReadSnap(libspectrum_id_t type, std::span<const std::uint8_t> bytes, std::string& error) {
    if (error = LengthRefusal(type, bytes.size()); !error.empty()) return nullptr;
    if (const char* refusal = CompressedRefusal(bytes)) {
        error = refusal;
        return nullptr;
    }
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

ScreenReading ScreenFromRzx(std::span<const std::uint8_t> bytes) {
    const char* refusal = CompressedRefusal(bytes);
    if (!refusal) refusal = RzxRefusal(bytes);
    if (refusal) return ScreenReading::Refused(refusal);
    EnsureLibspectrum();
    ClearLibspectrumMessage();
    const RzxPtr rzx(libspectrum_rzx_alloc());
    if (libspectrum_rzx_read(rzx.get(), bytes.data(), bytes.size()) != LIBSPECTRUM_ERROR_NONE) {
        const std::string message = LibspectrumMessage();
        return ScreenReading::Refused(
            message.find("not enough") != std::string::npos
                ? std::string(ReadBeyondEndReason)
                : "Not an input recording: " +
                      (message.empty() ? std::string("libspectrum cannot read it") : message));
    }
    // The snapshot the recording starts from: the first one it holds.
    for (auto it = libspectrum_rzx_iterator_begin(rzx.get()); it;
         it = libspectrum_rzx_iterator_next(it)) {
        if (libspectrum_rzx_iterator_get_type(it) != LIBSPECTRUM_RZX_SNAPSHOT_BLOCK) continue;
        if (libspectrum_snap* snap = libspectrum_rzx_iterator_get_snap(it))
            return ScreenOfSnap(snap);
    }
    return ScreenReading::Refused("No snapshot in this input recording");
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
