#include <filesystem>

#include "cli/cli_args.h"
#include "cli/cli_commands.h"
#include "cli/cli_screen_input.h"
#include "cli/cli_status.h"
#include "core/formats/screen_containers.h"
#include "core/screen/file_io.h"
#include "core/screen/unpack_commit.h"

namespace qm::cli {

namespace {

// A snapshot's screen pages and which one the machine was showing; what a tape or snapshot read
// with, all the same.
void PrintContainer(const ScreenFormat& format, const ScreenReading& reading, std::ostream& out) {
    if (format.Snapshot) {
        if (reading.HasPage7)
            out << "screen pages: 5 and 7, page " << reading.ShownPage << " shown\n";
        else
            out << "screen pages: 5\n";
    }
    for (const std::string& warning : reading.Warnings) out << "warning: " << warning << '\n';
}

}  // namespace

// info INPUT: the format, the file's size in bytes and, for IFLI, how many lines show each
// screen; for a tape or snapshot, its screen pages and what it read with. The file must read as
// its format, or nothing is printed; a file longer than its format is described and then
// reported as such, status 1.
int RunInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedArgs p;
    std::string error = ParseArgs(args, ArgSpec{{"--format"}, {}}, p);
    if (error.empty() && p.Positional.size() != 1) error = "info takes one INPUT file";
    std::optional<ScreenFormat> format;
    if (error.empty()) format = FormatOf(p.Positional[0], p.Value("--format"), error);
    if (!error.empty()) return UsageError("quillmark-cli info: ", error, err);
    const std::string& path = p.Positional[0];
    // Only the picture is read: the planes and views are not needed for what is printed.
    IfliImage image{};
    const ModeTraits& traits = TraitsOf(format->Mode);
    std::uint64_t unread = 0;
    ScreenReading reading;
    const IoStatus read = format->Container
                              ? ReadContainer(path, reading)
                              : ReadFileExact(path, &image, traits.ReadCount, &unread);
    if (!read) return ExitStatusOf(read, err);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        err << "quillmark-cli: " << path << ": " << ec.message() << '\n';
        return 1;
    }

    out << "format: " << format->Name << " (" << format->Description << ")\n";
    out << "bytes: " << size << '\n';
    if (format->Container) PrintContainer(*format, reading, out);
    if (TraitsOf(format->Mode).HasMask) {
        LineMaskArray mask{};
        UnpackMask(image, mask);
        int lines[4] = {};
        for (const int m : mask) ++lines[m];
        out << "Screen1 lines: " << lines[MaskScreen1] << '\n';
        out << "Screen2 lines: " << lines[MaskScreen2] << '\n';
        out << "Interlace lines: " << lines[MaskInterlace] << '\n';
    }
    // The bytes a writer writes past what a reader needs (the IFLI trailer) belong to the file.
    const std::uint64_t trailer = traits.FileSize - traits.ReadCount;
    if (unread <= trailer) return 0;
    const std::uint64_t longer = unread - trailer;
    err << "quillmark-cli: " << path << ": " << longer << (longer == 1 ? " byte" : " bytes")
        << " longer than a screen\n";
    return 1;
}

}  // namespace qm::cli
