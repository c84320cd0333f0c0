// A screen file loaded as the editor loads one: read all or nothing with ReadFileExact into the
// packed image, unpacked into the planes drawing works on, and composed into the view rows.
// Built once per format; QM_FUZZ_FORMAT names it (scr, gsc, lce, fcr or icr).
#include <array>
#include <cstring>
#include <memory>
#include <string_view>

#include "core/render/colour_rules.h"
#include "core/render/palette.h"
#include "core/screen/edit_mode.h"
#include "core/screen/file_io.h"
#include "core/screen/screen_image.h"
#include "core/screen/screen_planes.h"
#include "core/screen/unpack_commit.h"
#include "input_file.h"

namespace {

using qm::fuzz::Check;

constexpr std::string_view Format = QM_FUZZ_FORMAT;
static_assert(Format == "scr" || Format == "gsc" || Format == "lce" || Format == "fcr" ||
                  Format == "icr",
              "QM_FUZZ_FORMAT is one of scr, gsc, lce, fcr, icr");

struct Work {
    qm::PaletteTable palette = qm::DefaultPalette();
    qm::ScreenPlanes planes1{}, planes2{};
    qm::LineMaskArray mask{};
    std::array<qm::ViewPixel, qm::ScreenWidth> row{};
    qm::ScreenImage committed{};
};

// Packing the planes again gives back the file's bytes, less the flash bit the planes drop.
[[maybe_unused]] void UnpackAndCheck(const qm::ScreenImage& image, qm::ScreenPlanes& planes,
                                     Work& w) {
    qm::UnpackScreen(image, planes, w.palette);
    qm::CommitScreen(planes, w.committed);
    Check(w.committed.Bitmap == image.Bitmap, "unpack and commit keep the bitmap");
    for (int i = 0; i < qm::CellCount; ++i)
        Check(w.committed.Attributes[i] == (image.Attributes[i] & 0x7F),
              "unpack and commit keep the attributes but flash");
}

[[maybe_unused]] void Compose(qm::EditMode mode, Work& w) {
    for (int y = 0; y < qm::ScreenHeight; ++y) {
        const int i = y * qm::ScreenWidth;
        const qm::TColor* c1 = &w.planes1.ColourPlane[i];
        const qm::TColor* c2 = &w.planes2.ColourPlane[i];
        qm::ComposeRow(qm::PreviewRowRule(mode, w.mask[y]), c1, c2, w.row.data());
        qm::ComposeRow(qm::EditRowRule(mode, w.mask[y], 0, 0), c1, c2, w.row.data());
    }
}

// All or nothing: the image holds the file's first bytes when the read succeeds, and is
// untouched (here: still 0xA5 throughout) when it fails, which it must for a short file.
template <typename Image>
bool ReadChecked(const std::uint8_t* data, std::size_t size, Image& image, std::size_t count) {
    static qm::fuzz::InputFile file{std::string(Format)};
    std::memset(&image, 0xA5, sizeof image);
    const qm::IoStatus status = qm::ReadFileExact(file.Write(data, size), &image, count);
    Check(status.ok == (size >= count), "a file is read exactly when it is long enough");
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&image);
    if (status.ok) {
        Check(std::memcmp(bytes, data, count) == 0, "the image holds the file's bytes");
    } else {
        Check(!status.reason.empty() && status.Message().rfind(status.path + ": ", 0) == 0,
              "a failure names the file and the reason");
        for (std::size_t i = 0; i < sizeof image; ++i)
            Check(bytes[i] == 0xA5, "a failed read leaves the image as it was");
    }
    return status.ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto work = std::make_unique<Work>();
    Work& w = *work;
    if constexpr (Format == "scr") {
        static qm::ScreenImage image;
        if (!ReadChecked(data, size, image, sizeof image)) return 0;
        UnpackAndCheck(image, w.planes1, w);
        Compose(qm::EditMode::Normal, w);  // the second screen is not looked at
    } else if constexpr (Format == "gsc" || Format == "lce") {
        static qm::GigaImage image;
        if (!ReadChecked(data, size, image, sizeof image)) return 0;
        UnpackAndCheck(image.Screen1, w.planes1, w);
        UnpackAndCheck(image.Screen2, w.planes2, w);
        Compose(qm::EditMode::Giga, w);
    } else if constexpr (Format == "fcr") {
        // FlashColor keeps the file's bytes as they are: reading is all there is.
        static qm::ScreenImage image;
        ReadChecked(data, size, image, sizeof image);
    } else if constexpr (Format == "icr") {
        static qm::IfliImage image;
        if (!ReadChecked(data, size, image, qm::IfliReadCount)) return 0;
        qm::UnpackMask(image, w.mask);
        for (const int m : w.mask)
            Check(m == qm::MaskScreen1 || m == qm::MaskScreen2 || m == qm::MaskInterlace,
                  "every mask line shows screen 1, screen 2 or both");
        UnpackAndCheck(image.Screen1, w.planes1, w);
        UnpackAndCheck(image.Screen2, w.planes2, w);
        Compose(qm::EditMode::Ifli, w);
    }
    return 0;
}
