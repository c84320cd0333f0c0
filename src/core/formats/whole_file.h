#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/screen/file_io.h"

namespace qm {

// The largest tape or snapshot read whole: far beyond any real one (a 128K snapshot is 128 KB, a
// long tape a few hundred), small enough that a wrong file cannot exhaust memory.
constexpr std::size_t MaxWholeFileSize = 16u << 20;

// Reads a whole regular file of at most limit bytes into bytes, all or nothing: a missing,
// unreadable, special or larger file gives the usual reason and leaves bytes as they were.
IoStatus ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                       std::size_t limit = MaxWholeFileSize);

}  // namespace qm
