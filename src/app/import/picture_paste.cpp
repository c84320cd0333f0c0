#include "app/import/picture_paste.h"

#include <algorithm>
#include <memory>
#include <new>

#include "core/editor.h"
#include "picture_io/picture_reader.h"
#include "picture_io/source_picture_image.h"

namespace qm::app {

namespace {

// Only GigaScreen shows the two-screen colour conversion's mix on every row; IFLI's rows show
// what its mask says, so it takes one screen's colours on both.
struct ModeColour {
    qm::EditMode Mode;
    ImportFamily Family;
};
constexpr ModeColour ModeColours[] = {
    {.Mode = qm::EditMode::Normal, .Family = ImportFamily::Colour},
    {.Mode = qm::EditMode::Giga, .Family = ImportFamily::GigaColour},
    {.Mode = qm::EditMode::Ifli, .Family = ImportFamily::Colour},
};

}  // namespace

ImportFamily ColourFamilyOf(qm::EditMode mode) {
    const auto* found = std::find_if(std::begin(ModeColours), std::end(ModeColours),
                                     [mode](const ModeColour& m) { return m.Mode == mode; });
    return found == std::end(ModeColours) ? ImportFamily::Colour : found->Family;
}

QString PastePicture(qm::Editor& editor, qm::ImportConversion& conversion, const QImage& image,
                     ColourImportRequest settings, int x, int y) {
    settings.Name = QStringLiteral("The pasted picture");
    settings.Palette = editor.Palette();
    try {
        settings.Picture = std::make_shared<const qm::ScaledPictureCache>(
            std::make_shared<const qm::SourcePicture>(picture_io::SourcePictureFromImage(image)));
    } catch (const std::bad_alloc&) {
        return picture_io::NotEnoughMemory(settings.Name, image.size());
    }
    if (settings.Family != ImportFamily::InkOnPaper)
        settings.Family = ColourFamilyOf(editor.Mode());
    const ColourImportResult result = RunColourImport(settings);
    if (!result.Error.isEmpty()) return result.Error;
    const qm::Placement laid =
        qm::PlacePicture(image.width(), image.height(), settings.Prepare.Scale);
    const qm::ScreenRect area{laid.Left, laid.Top, laid.Left + laid.Width, laid.Top + laid.Height};
    switch (settings.Family) {
        case ImportFamily::InkOnPaper: {
            // The ink-on-paper methods' random numbers run on for the whole program.
            auto converting = std::make_unique<qm::ImportConversion>(conversion);
            converting->Source = result.Prepared;
            const qm::BwPicture bw = converting->Convert();
            conversion.RandomState = converting->RandomState;
            editor.PasteBw(bw, area, x, y);
            break;
        }
        case ImportFamily::Colour:
            editor.PasteScreens(result.Screen, nullptr, area, x, y);
            break;
        case ImportFamily::GigaColour:
            editor.PasteScreens(result.Giga.Screen1, &result.Giga.Screen2, area, x, y);
            break;
    }
    return {};
}

}  // namespace qm::app
