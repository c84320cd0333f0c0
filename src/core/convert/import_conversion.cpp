#include "core/convert/import_conversion.h"

namespace qm {

// Not built yet.
ImportConversion::ImportConversion() { Source.fill(0xFFFFFF); }
int ImportConversion::NextRandom(int) { return 0; }
BwPicture ImportConversion::Convert() { return BwPicture{}; }

}  // namespace qm
