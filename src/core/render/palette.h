#pragma once
#include <array>
#include <string>

#include "core/render/colour.h"
#include "core/screen/file_io.h"

namespace qm {

// Sixteen colours, index = bright * 8 + colour number (0 black, 1 blue, 2 red, 3 magenta,
// 4 green, 5 cyan, 6 yellow, 7 white).
struct PaletteTable {
    std::array<TColor, 16> Entries{};

    TColor PaletteColour(int index) const { return Entries[index & 15]; }
};

PaletteTable DefaultPalette();

// palette.dat: sixteen little-endian TColor values, 64 bytes.
constexpr std::size_t PaletteFileSize = 64;
using PaletteBytes = std::array<unsigned char, PaletteFileSize>;
PaletteTable PaletteFromBytes(const PaletteBytes& bytes);
PaletteBytes PaletteToBytes(const PaletteTable& palette);

// Reads a palette file of exactly PaletteFileSize bytes, all or nothing: on failure (a file of
// another size included) the table is left as it was.
IoStatus ReadPaletteFile(const std::string& path, PaletteTable& palette);

}  // namespace qm
