#include <algorithm>
#include <cstring>
#include <filesystem>

#include "cli/cli_args.h"
#include "cli/cli_commands.h"
#include "cli/cli_disk_input.h"
#include "cli/cli_kind_commands.h"
#include "cli/cli_kind_input.h"
#include "cli/cli_screen_input.h"
#include "cli/cli_status.h"
#include "core/formats/disk_screen.h"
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

// Each file of the disk on a line, the screen files with their kind.
void PrintListing(const TrdosListing& listing, std::ostream& out) {
    out << "files: " << listing.Files.size() << '\n';
    for (const TrdosFile& f : listing.Files) {
        out << "  " << ShownName(f) << " start " << f.Start << " length " << f.Length << " sectors "
            << int(f.Sectors);
        if (const std::string kind = ScreenKindOf(f); !kind.empty()) out << ": " << kind;
        out << '\n';
    }
}

void PrintMaskLines(const IfliImage& image, std::ostream& out) {
    LineMaskArray mask{};
    UnpackMask(image, mask);
    int lines[4] = {};
    for (const int m : mask) ++lines[m];
    out << "Screen1 lines: " << lines[MaskScreen1] << '\n';
    out << "Screen2 lines: " << lines[MaskScreen2] << '\n';
    out << "Interlace lines: " << lines[MaskInterlace] << '\n';
}

// The disk's files, and the screen a command would read from it (--file, or the first): all
// printed, or nothing when the disk or the named screen cannot be read.
int PrintDiskInfo(const ScreenFormat& format, const std::string& path, const std::string& file,
                  std::ostream& out, std::ostream& err) {
    TrdosListing listing;
    if (ExitStatusOf(ReadDiskListing(path, listing), err) != 0) return 1;
    DiskScreen screen;
    const bool hasScreen =
        std::any_of(listing.Files.begin(), listing.Files.end(),
                    [](const TrdosFile& f) { return ScreenModeOf(f).has_value(); });
    if ((hasScreen || !file.empty()) && ExitStatusOf(ReadDiskScreen(path, file, screen), err) != 0)
        return 1;
    WriteDiskWarnings(path, listing, err);
    out << "format: " << format.Name << " (" << format.Description << ")\n";
    std::error_code ec;
    out << "bytes: " << std::filesystem::file_size(path, ec) << '\n';
    PrintListing(listing, out);
    if (screen.Bytes.empty()) {
        out << "screen: none\n";
        return 0;
    }
    out << "screen: " << screen.FileName << " (" << ModeName(screen.Mode) << ")\n";
    if (TraitsOf(screen.Mode).HasMask) {
        IfliImage image{};
        std::memcpy(&image, screen.Bytes.data(), std::min(screen.Bytes.size(), sizeof image));
        PrintMaskLines(image, out);
    }
    return 0;
}

}  // namespace

// info INPUT: the format, the file's size in bytes and, for IFLI, how many lines show each
// screen; for a tape or snapshot, its screen pages and what it read with. The file must read as
// its format, or nothing is printed; a file longer than its format is described and then
// reported as such, status 1.
int RunInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (WantsKindRoute(args, ArgSpec{{"--format", "--file"}, {}}))
        return RunKindInfo(args, out, err);
    ParsedArgs p;
    std::string error = ParseArgs(args, ArgSpec{{"--format", "--file"}, {}}, p);
    if (error.empty() && p.Positional.size() != 1) error = "info takes one INPUT file";
    std::optional<ScreenFormat> format;
    if (error.empty()) format = FormatOf(p.Positional[0], p.Value("--format"), error);
    if (error.empty()) error = DiskFileOptionError(*format, p.Value("--file"));
    if (!error.empty()) return UsageError("quillmark-cli info: ", error, err);
    const std::string& path = p.Positional[0];
    if (format->Disk) return PrintDiskInfo(*format, path, p.Value("--file"), out, err);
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
    if (TraitsOf(format->Mode).HasMask) PrintMaskLines(image, out);
    // The bytes a writer writes past what a reader needs (the IFLI trailer) belong to the file.
    const std::uint64_t trailer = traits.FileSize - traits.ReadCount;
    if (unread <= trailer) return 0;
    const std::uint64_t longer = unread - trailer;
    err << "quillmark-cli: " << path << ": " << longer << (longer == 1 ? " byte" : " bytes")
        << " longer than a screen\n";
    return 1;
}

}  // namespace qm::cli
