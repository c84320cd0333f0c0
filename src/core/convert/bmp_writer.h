#pragma once
#include <string>

#include "core/render/view_picture.h"
#include "core/screen/file_io.h"

namespace qm {

// Writes the picture as a 256 x 192 Windows bitmap of 8, 16, 24 or 32 bits per pixel, replacing
// the file whole or leaving the old one.
IoStatus WriteBmp(const std::string& path, const ViewPicture& picture, int bitsPerPixel);

// The export's file name: ".bmp" is appended unless the name already ends in it (in any case).
std::string ExportFileName(const std::string& chosen);

}  // namespace qm
