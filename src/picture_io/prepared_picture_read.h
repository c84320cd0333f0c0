#pragma once
#include <array>
#include <string>

#include "core/convert/picture_preparation.h"

namespace qm::picture_io {

// What a read of a picture to prepare came to: on failure what the user is told, "PATH: REASON"
// or NotEnoughMemoryMessage's words; the picture's size once known, either way.
struct PreparedRead {
    bool Ok = false;
    std::string Error;
    int Width = 0, Height = 0;
};

// Reads the picture file at path (opened by the bytes of its name, whatever their encoding) and
// prepares it as options say, holding only what the scale needs: a PNG row by row, a JPEG
// decoded to little more than the screen for Fit and Fill or to the screen's corner for None.
// Other formats are read whole, within the program's pixel budget. Memory that runs out on the
// way is a refusal, never a picture half made.
PreparedRead ReadPreparedPicture(const std::string& path, const PrepareOptions& options,
                                 std::array<TColor, ScreenPixels>& prepared);

}  // namespace qm::picture_io
