#pragma once
#include <initializer_list>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace qm::cli {

using CommandRun = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// What a command that can work on several files needs to know to split its arguments: its
// options without a value (every other option is taken to have one), and the extensions its
// outputs may have, the first the one given when --ext is not.
struct BatchCommand {
    CommandRun Run;
    std::set<std::string> Switches;
    std::vector<std::string> Extensions;
};

// The inputs and the output folder of a batch, and the options every file is run with.
struct BatchArgs {
    std::vector<std::string> Inputs;
    std::string Folder;
    std::string Extension;
    std::vector<std::string> Options;
};

// True when the arguments ask for a batch: several inputs and -o naming a folder, or -o ending in
// a slash (a folder made when missing). Fills batch (with the usage error in words in error) in
// that case.
bool SplitBatch(const std::vector<std::string>& args, const BatchCommand& command, BatchArgs& batch,
                std::string& error);

// The output of one input: in the folder, named after the input with the extension.
std::string BatchOutput(const std::string& input, const std::string& folder,
                        const std::string& extension);

// Runs the command on each input, on all cores, each file's messages kept together. A failing
// file is reported and the rest go on. A progress line goes to standard error when err is it and
// it is a terminal. Returns 0, 1 when any file failed, or 2 for a usage error.
int RunBatch(const BatchArgs& batch, const BatchCommand& command, std::ostream& out,
             std::ostream& err);

}  // namespace qm::cli
