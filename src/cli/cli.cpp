#include "cli/cli.h"

namespace qm::cli {

namespace {
const char* const Usage =
    "usage: quillmark-cli render INPUT -o OUTPUT [--format scr|gsc|lce|icr]\n"
    "                        [--view edit|preview] [--hide 1|2|both] [--grid] [--palette FILE]\n"
    "       quillmark-cli info INPUT [--format scr|gsc|lce|icr]\n";
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        (args.empty() ? err : out) << Usage;
        return args.empty() ? 2 : 0;
    }
    err << "quillmark-cli: unknown command '" << args[0] << "'\n" << Usage;
    return 2;
}

}  // namespace qm::cli
