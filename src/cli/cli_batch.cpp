#include "cli/cli_batch.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "cli/cli_output.h"
#include "core/screen/file_io.h"

namespace qm::cli {

namespace fs = std::filesystem;

bool SplitBatch(const std::vector<std::string>& args, const BatchCommand& command, BatchArgs& batch,
                std::string& error) {
    BatchArgs found;
    bool hasOutput = false;
    std::string extension;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool last = i + 1 == args.size();
        if (a.size() < 2 || a[0] != '-') {
            found.Inputs.push_back(a);
        } else if (a == "-o" && !last) {
            hasOutput = true;
            found.Folder = args[++i];
        } else if (a == "--ext" && !last) {
            extension = args[++i];
        } else {
            found.Options.push_back(a);
            if (!command.Switches.count(a) && !last) found.Options.push_back(args[++i]);
        }
    }
    // Several inputs with -o naming an existing folder, or any with -o ending in a slash (a
    // folder made when missing). Otherwise the one-file command says what is wrong: one input
    // with -o FOLDER is refused as a folder, several with -o FILE as too many inputs.
    std::error_code ec;
    const bool folder = found.Folder.ends_with('/') ||
                        (found.Inputs.size() > 1 && fs::is_directory(found.Folder, ec));
    if (!hasOutput || found.Inputs.empty() || !folder) return false;

    batch = std::move(found);
    if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
    // An animation is only ever a GIF.
    if (extension.empty() && std::count(batch.Options.begin(), batch.Options.end(), "--animate"))
        extension = "gif";
    batch.Extension = extension.empty() ? command.Extensions.front() : extension;
    if (std::find(command.Extensions.begin(), command.Extensions.end(), batch.Extension) ==
        command.Extensions.end()) {
        error = "--ext takes";
        for (const std::string& e : command.Extensions) error += " " + e;
        return true;
    }
    std::set<std::string> outputs;
    for (const std::string& input : batch.Inputs) {
        if (!outputs.insert(BatchOutput(input, batch.Folder, batch.Extension)).second) {
            error = "two inputs would write " + BatchOutput(input, batch.Folder, batch.Extension);
            return true;
        }
    }
    return true;
}

std::string BatchOutput(const std::string& input, const std::string& folder,
                        const std::string& extension) {
    return (fs::path(folder) / fs::path(input).stem()).string() + "." + extension;
}

namespace {

// The count of files done so far, rewritten in place.
class Progress {
public:
    Progress(std::ostream& err, std::size_t total)
        : shown_(&err == &std::cerr && ::isatty(STDERR_FILENO)), err_(err), total_(total) {}

    // Prints a file's messages above the progress line, then the line.
    void Done(const std::string& out, std::ostream& outStream, const std::string& messages) {
        ++done_;
        if (shown_) err_ << "\r\033[K";
        outStream << out;
        err_ << messages;
        if (shown_) {
            err_ << done_ << "/" << total_ << " files" << (done_ == total_ ? "\n" : "");
            err_.flush();
        }
    }

private:
    bool shown_;
    std::ostream& err_;
    std::size_t total_;
    std::size_t done_ = 0;
};

// The folder, made when missing; the reason in words when it cannot be had.
std::string MakeFolder(const std::string& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return {};
    std::string bare = folder;
    while (bare.size() > 1 && bare.ends_with('/')) bare.pop_back();
    if (fs::exists(fs::symlink_status(bare, ec))) return "Not a folder";
    fs::create_directories(folder, ec);
    if (ec) return IoReason(ec.value());
    return {};
}

// For each input, why its output may not be written: it is one of the inputs (the same device
// and inode, so also through a link). Looked at before anything is written, as a write replaces
// the file and with it the inode.
std::vector<std::string> InputsOverwritten(const BatchArgs& batch) {
    std::vector<std::string> clashes(batch.Inputs.size());
    for (std::size_t i = 0; i < batch.Inputs.size(); ++i) {
        const std::string output = BatchOutput(batch.Inputs[i], batch.Folder, batch.Extension);
        for (const std::string& input : batch.Inputs) {
            if (!SameFile(input, output)) continue;
            clashes[i] = "quillmark-cli: " + output + ": The same file as the input " + input +
                         "; left as it was\n";
            break;
        }
    }
    return clashes;
}

}  // namespace

int RunBatch(const BatchArgs& batch, const BatchCommand& command, std::ostream& out,
             std::ostream& err) {
    if (const std::string reason = MakeFolder(batch.Folder); !reason.empty()) {
        err << "quillmark-cli: " << batch.Folder << ": " << reason << '\n';
        return 1;
    }
    const std::vector<std::string> clashes = InputsOverwritten(batch);
    Progress progress(err, batch.Inputs.size());
    std::mutex lock;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false}, misused{false};
    const auto work = [&] {
        for (std::size_t i; !misused && (i = next++) < batch.Inputs.size();) {
            if (!clashes[i].empty()) {
                const std::scoped_lock hold(lock);
                failed = true;
                progress.Done({}, out, clashes[i]);
                continue;
            }
            std::vector<std::string> args = batch.Options;
            args.push_back(batch.Inputs[i]);
            args.push_back("-o");
            args.push_back(BatchOutput(batch.Inputs[i], batch.Folder, batch.Extension));
            std::ostringstream fileOut, fileErr;
            const int status = command.Run(args, fileOut, fileErr);
            const std::scoped_lock hold(lock);
            // A usage error is the same for every file: said once, and the rest not started.
            if (status == 2 && misused.exchange(true)) continue;
            if (status == 2) {
                err << fileErr.str();
                continue;
            }
            failed = failed || status != 0;
            progress.Done(fileOut.str(), out, fileErr.str());
        }
    };
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::jthread> workers;
    for (std::size_t w = 1; w < std::min(cores, batch.Inputs.size()); ++w)
        workers.emplace_back(work);
    work();
    workers.clear();
    return misused ? 2 : failed ? 1 : 0;
}

}  // namespace qm::cli
