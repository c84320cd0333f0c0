#include "cli/cli_commands.h"

namespace qm::cli {

// Not built yet.
int RunInfo(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
    err << "quillmark-cli: info is not built yet\n";
    return 2;
}

}  // namespace qm::cli
