#include "cli/cli_commands.h"

namespace qm::cli {

// Not built yet.
int RunChunk(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
    err << "quillmark-cli: chunk is not built yet\n";
    return 2;
}

}  // namespace qm::cli
