// The command line's arguments, split by ParseArgs with each command's option lists, or with
// lists the input makes up itself. The input: one byte choosing the lists, then the arguments,
// each ended by a zero byte.
#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "core/screen/file_extension.h"
#include "input_file.h"

namespace {

using qm::cli::ArgSpec;
using qm::fuzz::Check;

// The option lists of render, info, import and chunk, as their commands give them.
const ArgSpec CommandSpecs[] = {
    {{"-o", "--format", "--view", "--hide", "--palette", "--depth"},
     {"--grid", "--enlarge", "--filter"}},
    {{"--format"}, {}},
    {{"-o", "--method", "--weights", "--channels", "--ink", "--paper", "--bright"}, {}},
    {{"-o", "--size"}, {}},
};
constexpr std::size_t CommandCount = std::size(CommandSpecs);

std::vector<std::string> Split(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    if (!current.empty()) args.push_back(current);
    return args;
}

// Made-up lists: the first argument names the valued options, the second the switches, each
// separated by spaces.
ArgSpec SpecFrom(std::vector<std::string>& args) {
    ArgSpec spec;
    for (std::set<std::string>* list : {&spec.Valued, &spec.Switches}) {
        if (args.empty()) break;
        std::istringstream words(args.front());
        for (std::string w; words >> w;) list->insert(w);
        args.erase(args.begin());
    }
    return spec;
}

bool LooksLikeOption(const std::string& a) {
    return a.size() >= 2 && a[0] == '-';
}

// What ParseArgs promises: every argument lands in exactly one place, or the error says why.
void CheckParsed(const std::vector<std::string>& args, const ArgSpec& spec,
                 const qm::cli::ParsedArgs& p, const std::string& error) {
    if (!error.empty()) {
        Check(error.rfind("unknown option ", 0) == 0 || error.rfind("option ", 0) == 0,
              "a usage error names the option");
        return;
    }
    std::size_t placed = p.Positional.size() + 2 * p.Values.size() + p.Switches.size();
    Check(placed == args.size(), "every argument is placed once");
    for (const std::string& a : p.Positional) Check(!LooksLikeOption(a), "positionals are plain");
    for (const auto& [option, value] : p.Values)
        Check(spec.Valued.count(option) == 1 && p.Has(option), "values belong to valued options");
    for (const std::string& s : p.Switches)
        Check(spec.Switches.count(s) == 1 && p.Has(s), "switches are known switches");
}

void CheckExtension(const std::string& name, const std::string& extension) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string lowerExt = extension;
    std::transform(lowerExt.begin(), lowerExt.end(), lowerExt.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool expected =
        lower.size() >= lowerExt.size() &&
        lower.compare(lower.size() - lowerExt.size(), lowerExt.size(), lowerExt) == 0;
    Check(qm::HasExtension(name, extension) == expected, "extensions match in any case");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<std::string> args = Split(data + 1, size - 1);
    const std::size_t choice = data[0] % (CommandCount + 1);
    const ArgSpec spec = choice < CommandCount ? CommandSpecs[choice] : SpecFrom(args);
    qm::cli::ParsedArgs parsed;
    const std::string error = qm::cli::ParseArgs(args, spec, parsed);
    CheckParsed(args, spec, parsed, error);
    for (const std::string& a : args)
        for (const char* extension : {".scr", ".gsc", ".lce", ".fcr", ".icr", ".png", ".bmp"})
            CheckExtension(a, extension);
    return 0;
}
