#include "cli/cli_status.h"

namespace qm::cli {

int ExitStatusOf(const IoStatus& status, std::ostream& err) {
    if (status) return 0;
    err << "quillmark-cli: " << status.Message() << '\n';
    return 1;
}

int UsageError(const char* prefix, const std::string& error, std::ostream& err) {
    err << prefix << error << '\n';
    return 2;
}

}  // namespace qm::cli
