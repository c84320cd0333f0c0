#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/trdos_catalogue.h"

namespace qm {

// A TR-DOS disk image (.trd): the disk's sectors in order, 16 of 256 bytes to a logical track,
// the catalogue and the disk information in the first track. An image may end after its last
// used track.

// The files the catalogue lists. Refused with the reason: an image too short for its catalogue or
// without TR-DOS's mark, and any entry that lies in the catalogue track, beyond the image or the
// disk's free space, is longer than its sectors or overlaps another. Counts in the disk
// information that disagree with the catalogue are warnings.
TrdosListing ListTrd(std::span<const std::uint8_t> image);

// Puts the bytes into the image as the CODE file of that name (its 8-byte TR-DOS form): a CODE
// file of the name already there is replaced, in its own sectors when it fills as many, else it
// is deleted as TR-DOS deletes and the new one added after the last file, with start 16384. The
// disk information follows (first free sector and track, file counts, free sectors); every other
// byte of the image stays as it was. Returns the reason when the image cannot take it (unreadable,
// no room, a full catalogue), leaving the image as it was; empty on success.
std::string PutFileInTrd(std::vector<std::uint8_t>& image, std::string_view name,
                         std::span<const std::uint8_t> bytes);

// A formatted, empty 80-track double-sided disk.
std::vector<std::uint8_t> BlankTrd();

}  // namespace qm
