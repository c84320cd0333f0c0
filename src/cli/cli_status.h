#pragma once
#include <ostream>

#include "core/screen/file_io.h"

namespace qm::cli {

// The exit status of a command that ends with the read or write: 0, or 1 after writing
// "quillmark-cli: <path>: <reason>" to err.
int ExitStatusOf(const IoStatus& status, std::ostream& err);

}  // namespace qm::cli
