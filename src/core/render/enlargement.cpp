#include "core/render/enlargement.h"

namespace qm {

// Not built yet.
void Enlarge(const ViewPicture&, bool, LargePicture& out) { out.Pixels.fill(0); }

}  // namespace qm
