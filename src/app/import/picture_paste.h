#pragma once
#include <QImage>
#include <QString>

#include "app/import/colour_import_job.h"
#include "core/convert/import_conversion.h"
#include "core/screen/edit_mode.h"

namespace qm {
class Editor;
}

namespace qm::app {

// A picture another program copied, converted as the Import dialog would convert it as a file
// with settings (the dialog's current ones; the picture and name are filled in here) and floated
// in the editor with its top-left corner at (x, y): the cells covering where the conversion laid
// it, with their pixels and colours. A colour conversion uses the current mode's: GigaScreen
// colour in GigaScreen, Colour elsewhere (IFLI gets the same picture on both screens). Returns
// the failure to tell the user, empty when the block floats.
QString PastePicture(qm::Editor& editor, qm::ImportConversion& conversion, const QImage& image,
                     ColourImportRequest settings, int x, int y);

// The colour conversion a mode pastes with.
ImportFamily ColourFamilyOf(qm::EditMode mode);

}  // namespace qm::app
