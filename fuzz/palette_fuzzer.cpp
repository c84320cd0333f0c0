// palette.dat as the editor reads it at start: all or nothing through ReadPaletteFile, its
// values taken as they stand (the high byte included) and then used for every colour shown.
#include <cstring>

#include "core/render/colour.h"
#include "core/render/colour_rules.h"
#include "core/render/palette.h"
#include "input_file.h"

using qm::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qm::fuzz::InputFile file("palette.dat");
    qm::PaletteTable palette;
    palette.Entries.fill(0xA5A5A5A5);
    const qm::IoStatus status = qm::ReadPaletteFile(file.Write(data, size), palette);
    Check(status.ok == (size >= qm::PaletteFileSize), "a palette is read when it is long enough");
    if (!status.ok) {
        Check(!status.reason.empty() && status.Message().rfind(status.path + ": ", 0) == 0,
              "a failure names the file and the reason");
        for (const qm::TColor c : palette.Entries)
            Check(c == 0xA5A5A5A5, "a failed read leaves the palette as it was");
        return 0;
    }
    const qm::PaletteBytes bytes = qm::PaletteToBytes(palette);
    Check(std::memcmp(bytes.data(), data, bytes.size()) == 0, "the palette keeps the file's bytes");

    // Every colour the palette can make, as the views compose them.
    for (int attribute = 0; attribute < 256; ++attribute) {
        for (int bit = 0; bit < 2; ++bit) {
            const qm::TColor c = qm::PixelColour(palette, attribute, bit);
            Check(qm::FromViewPixel(qm::ToViewPixel(c)) == (c & 0xFFFFFF),
                  "a view pixel keeps the colour");
            Check(qm::ToViewPixel(c) >> 24 == 0xFF, "a view pixel is opaque");
            for (const qm::TColor other : palette.Entries) {
                const qm::TColor mixed = qm::MixColours(c, other);
                for (const int shift : {0, 8, 16}) {
                    const int a = (c >> shift) & 0xFF, b = (other >> shift) & 0xFF;
                    Check(int((mixed >> shift) & 0xFF) == (a + b) / 2,
                          "a mixed channel is the floor of the mean");
                }
                Check(mixed >> 24 == 0, "a mixed colour has no high byte");
            }
        }
    }
    return 0;
}
