#pragma once
#include <ostream>
#include <string>

#include "core/screen/file_io.h"

namespace qm::cli {

// The exit status of a command that ends with the read or write: 0, or 1 after writing
// "quillmark-cli: <path>: <reason>" to err.
int ExitStatusOf(const IoStatus& status, std::ostream& err);

// Writes the usage error, after the command's own prefix, to err; returns its exit status, 2.
int UsageError(const char* prefix, const std::string& error, std::ostream& err);

}  // namespace qm::cli
