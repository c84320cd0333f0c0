#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace qm::cli {

// Runs quillmark-cli with its arguments (without the program name). Returns the exit status:
// 0 success, 1 a file error, 2 a usage error.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qm::cli
