#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "core/screen/spectrum_picture.h"

namespace qm {

// Where an attributes-only picture is loaded: a 768-byte block is taken for one only when a
// header says it goes there, since a font is as long.
constexpr std::uint16_t AttributesAddress = 22528;

// Picks among a tape's blocks (each as on tape: flag, data, checksum) one holding a picture of a
// screen kind other than the standard screen, whose data are exactly the kind's file: the first
// such block, unless a later one follows a CODE header announcing its length, as a loader would
// load it. An attributes-only block needs such a header with AttributesAddress as its start.
class TapeKindSearch {
public:
    // Takes the tape's next block. True once a block under its own header has been seen, so the
    // rest of the tape need not be read.
    bool Add(std::span<const std::uint8_t> block);

    // The kind of the chosen block, nullopt when there is none.
    std::optional<ScreenKind> Kind() const;
    // The chosen block's data (flag and checksum left off), or an empty span.
    std::span<const std::uint8_t> Picture() const;

private:
    std::span<const std::uint8_t> previous_;
    std::span<const std::uint8_t> first_, announced_;
    std::optional<ScreenKind> firstKind_, announcedKind_;
};

}  // namespace qm
