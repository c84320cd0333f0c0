#include "core/convert/bmp_writer.h"

namespace qm {

// Not built yet.
IoStatus WriteBmp(const std::string& path, const ViewPicture&, int) {
    return IoStatus::Fail(path, "not built yet");
}
std::string ExportFileName(const std::string& chosen) { return chosen; }

}  // namespace qm
