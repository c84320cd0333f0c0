#include "app/import/colour_import_job.h"

#include <algorithm>
#include <new>

#include "core/convert/colour_conversion.h"
#include "core/convert/colour_into_kind.h"
#include "core/convert/giga_colour_conversion.h"
#include "core/formats/screen_kind_conversion.h"
#include "core/formats/screen_pictures.h"
#include "core/render/picture_render.h"
#include "core/screen/screen_address.h"
#include "picture_io/picture_reader.h"

namespace qm::app {

namespace {

qm::TColor ShownColour(const qm::ScreenImage& screen, const qm::PaletteTable& palette, int x,
                       int y) {
    const int attribute = screen.Attributes[qm::AttrIndex(x / 8, y / 8)];
    const bool ink = (screen.Bitmap[qm::BitmapIndex(x, y)] >> (7 - x % 8)) & 1;
    const int colour = ink ? attribute & 7 : (attribute >> 3) & 7;
    return palette.PaletteColour((attribute & 0x40 ? 8 : 0) + colour);
}

template <typename ColourAt>
QImage ImageOf(ColourAt colourAt) {
    QImage image(qm::ScreenWidth, qm::ScreenHeight, QImage::Format_RGB32);
    for (int y = 0; y < qm::ScreenHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < qm::ScreenWidth; ++x) row[x] = qm::ToViewPixel(colourAt(x, y));
    }
    return image;
}

// The preparation and, for the colour methods, the conversion.
ColourImportResult ConvertPrepared(const ColourImportRequest& request);

qm::ScreenPicture ColoursOf(const std::vector<qm::TColor>& colours) {
    qm::ScreenPicture picture;
    std::copy(colours.begin(), colours.end(), picture.begin());
    return picture;
}

// The colour methods' figures: the result as seen against the prepared picture, and the two
// screens against each other.
void MeasureResult(const ColourImportRequest& request, ColourImportResult& result) {
    if (request.Family == ImportFamily::InkOnPaper) return;
    // A conversion into the mode's kind leaves its result in Picture, whichever the method.
    const qm::SpectrumPicture picture = request.Kind ? result.Picture
                                        : request.Family == ImportFamily::GigaColour
                                            ? qm::PictureOfGiga(result.Giga)
                                            : qm::PictureOfScreen(result.Screen);
    result.Seen = qm::MeasureSeenDifference(result.Prepared,
                                            ColoursOf(qm::SeenColours(picture, request.Palette)));
    if (picture.ScreenCount == 2)
        result.Flicker =
            qm::MeasureFlicker(ColoursOf(qm::ScreenColours(picture, request.Palette, 0)),
                               ColoursOf(qm::ScreenColours(picture, request.Palette, 1)));
}

}  // namespace

ColourImportResult RunColourImport(const ColourImportRequest& request) {
    try {
        return ConvertPrepared(request);
    } catch (const std::bad_alloc&) {
        ColourImportResult refused{};
        const qm::SourcePicture& source = request.Picture->Source();
        refused.Error =
            picture_io::NotEnoughMemory(request.Name, QSize(source.Width, source.Height));
        return refused;
    }
}

namespace {

ColourImportResult ConvertPrepared(const ColourImportRequest& request) {
    ColourImportResult result;
    result.Prepared = request.Picture->Prepare(request.Prepare);
    switch (request.Family) {
        case ImportFamily::Colour:
            if (request.Kind) {
                result.Picture =
                    qm::ConvertColourIntoKind(result.Prepared, *request.Kind, request.Palette,
                                              request.Dither, request.Strength);
                break;
            }
            result.Screen = qm::ConvertColour(result.Prepared, request.Palette, request.Dither,
                                              request.Strength);
            break;
        case ImportFamily::GigaColour:
            if (request.Kind) {
                result.Picture =
                    qm::ConvertIntoKind(result.Prepared, *request.Kind, request.Palette,
                                        request.Dither, request.Strength, request.Flicker);
                break;
            }
            result.Giga = qm::ConvertGigaColour(result.Prepared, request.Palette, request.Dither,
                                                request.Strength, request.Flicker);
            break;
        case ImportFamily::InkOnPaper:
            break;
    }
    MeasureResult(request, result);
    return result;
}

}  // namespace

QImage ShownScreen(const qm::ScreenImage& screen, const qm::PaletteTable& palette) {
    return ImageOf([&](int x, int y) { return ShownColour(screen, palette, x, y); });
}

QImage ShownPicture(const qm::SpectrumPicture& picture, const qm::PaletteTable& palette) {
    const std::vector<qm::TColor> seen = qm::SeenColours(picture, palette);
    return ImageOf([&](int x, int y) { return seen[y * qm::ScreenWidth + x]; });
}

QImage ShownScreenOf(const qm::SpectrumPicture& picture, const qm::PaletteTable& palette,
                     int screen) {
    const std::vector<qm::TColor> colours = qm::ScreenColours(picture, palette, screen);
    return ImageOf([&](int x, int y) { return colours[y * qm::ScreenWidth + x]; });
}

QImage ShownGiga(const qm::GigaImage& giga, const qm::PaletteTable& palette) {
    return ImageOf([&](int x, int y) {
        return qm::MixColours(ShownColour(giga.Screen1, palette, x, y),
                              ShownColour(giga.Screen2, palette, x, y));
    });
}

QImage ShownPicture(const std::array<qm::TColor, qm::ScreenPixels>& picture) {
    return ImageOf([&](int x, int y) { return picture[qm::PixelIndex(x, y)]; });
}

}  // namespace qm::app
