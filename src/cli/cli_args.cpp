#include "cli/cli_args.h"

namespace qm::cli {

std::string ParseArgs(const std::vector<std::string>& args, const ArgSpec& spec, ParsedArgs& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() < 2 || a[0] != '-') {
            out.Positional.push_back(a);
        } else if (out.Has(a)) {
            return "option " + a + " is given twice";
        } else if (spec.Switches.count(a)) {
            out.Switches.insert(a);
        } else if (spec.Valued.count(a)) {
            if (i + 1 == args.size()) return "option " + a + " needs a value";
            out.Values[a] = args[++i];
        } else {
            return "unknown option " + a;
        }
    }
    return {};
}

}  // namespace qm::cli
