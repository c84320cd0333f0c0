#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qm::cli {

// The options a command knows: those that take a value ("-o FILE", "--format scr") and the
// plain switches ("--grid").
struct ArgSpec {
    std::set<std::string> Valued;
    std::set<std::string> Switches;
};

struct ParsedArgs {
    std::vector<std::string> Positional;
    std::map<std::string, std::string> Values;
    std::set<std::string> Switches;

    bool Has(const std::string& option) const {
        return Values.count(option) != 0 || Switches.count(option) != 0;
    }
    std::string Value(const std::string& option, const std::string& fallback = {}) const {
        const auto it = Values.find(option);
        return it == Values.end() ? fallback : it->second;
    }
};

// Splits the arguments by the option lists. Returns the usage error in words (an unknown option, a
// missing value, an option given twice), or an empty string.
std::string ParseArgs(const std::vector<std::string>& args, const ArgSpec& spec, ParsedArgs& out);

}  // namespace qm::cli
