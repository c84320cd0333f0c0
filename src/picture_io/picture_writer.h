#pragma once
#include <string>

#include "core/convert/bmp_writer.h"
#include "core/screen/file_io.h"

namespace qm::picture_io {

// Writes the picture as a PNG through Qt's writer, whole or not at all: for Export and the
// command line alike.
IoStatus WritePng(const std::string& path, const BmpSource& picture);

}  // namespace qm::picture_io
