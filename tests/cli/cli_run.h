#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace qm::test {

// How one run of quillmark-cli's commands ended, and what it printed.
struct CliResult {
    int status;
    std::string out, err;
};

inline CliResult RunCli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = cli::Run(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace qm::test
