#pragma once
#include <libspectrum.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace qm {

// Makes libspectrum ready for use, once for the whole program whichever thread asks first, with
// its error messages kept for the caller instead of printed on stderr.
void EnsureLibspectrum();

// The last error libspectrum reported on this thread, without the name of its inner function
// ("not enough data in buffer"), or "" when it said nothing.
std::string LibspectrumMessage();
void ClearLibspectrumMessage();

// libspectrum unpacks gzip, bzip2 and zip content whatever kind of file it is told it reads,
// and hangs on a bzip2 stream cut short: such content never reaches it. The reason in words, or
// nullptr for bytes it may be given.
const char* CompressedRefusal(std::span<const std::uint8_t> bytes);

struct SnapFree {
    void operator()(libspectrum_snap* snap) const { libspectrum_snap_free(snap); }
};
struct TapeFree {
    void operator()(libspectrum_tape* tape) const { libspectrum_tape_free(tape); }
};
struct RzxFree {
    void operator()(libspectrum_rzx* rzx) const { libspectrum_rzx_free(rzx); }
};
struct BufferFree {
    void operator()(libspectrum_byte* bytes) const { libspectrum_free(bytes); }
};
using SnapPtr = std::unique_ptr<libspectrum_snap, SnapFree>;
using TapePtr = std::unique_ptr<libspectrum_tape, TapeFree>;
using RzxPtr = std::unique_ptr<libspectrum_rzx, RzxFree>;
using BufferPtr = std::unique_ptr<libspectrum_byte, BufferFree>;

}  // namespace qm
