#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/trdos_catalogue.h"

namespace qm {

// An SCL file: "SINCLAIR", a count of files, a 14-byte header for each (a TR-DOS catalogue entry
// without its place on disk), the files' sectors one after the other, and a 32-bit sum of every
// byte before it.

// The files it holds. Refused with the reason: no SINCLAIR signature, headers or sectors beyond
// the end of the file, a file longer than its sectors. A wrong or missing sum, and bytes after it,
// are warnings: the files are read all the same.
TrdosListing ListScl(std::span<const std::uint8_t> scl);

// The sum an SCL file ends with, of the bytes before it.
std::uint32_t SclChecksum(std::span<const std::uint8_t> bytes);

// Puts the bytes into the SCL file as the CODE file of that name, replacing a CODE file of the
// name in its place or else adding one at the end, with start 16384; every other file's header
// and sectors stay as they were, the sum is made anew and anything after the old sum dropped.
// Returns the reason when it cannot (unreadable, 255 files already), leaving scl as it was;
// empty on success.
std::string PutFileInScl(std::vector<std::uint8_t>& scl, std::string_view name,
                         std::span<const std::uint8_t> bytes);

// An SCL file with no files.
std::vector<std::uint8_t> BlankScl();

}  // namespace qm
