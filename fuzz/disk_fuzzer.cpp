// A TR-DOS disk image, SCL or Hobeta file held in memory: its listing and its first screen as
// the command line reads them (ListDisk, ScreenFromDisk), and for a disk or SCL file a screen
// written into it (PutFileInTrd, PutFileInScl), which must keep every other file. Built once per
// format; QM_FUZZ_DISK names it (trd, scl or hobeta).
#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "core/formats/disk_screen.h"
#include "core/formats/scl_image.h"
#include "core/formats/trdos_disk.h"
#include "input_file.h"

namespace {

using qm::fuzz::Check;

constexpr std::string_view Kind = QM_FUZZ_DISK;
static_assert(Kind == "trd" || Kind == "scl" || Kind == "hobeta",
              "QM_FUZZ_DISK is one of trd, scl, hobeta");
constexpr qm::DiskFormat Format = Kind == "trd"   ? qm::DiskFormat::Trd
                                  : Kind == "scl" ? qm::DiskFormat::Scl
                                                  : qm::DiskFormat::Hobeta;

// A reason ends up on the terminal after "<path>: ".
bool Printable(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(std::span<const std::uint8_t> image, const qm::TrdosFile& file) {
    const auto bytes = qm::FileBytes(image, file);
    return Bytes(bytes.begin(), bytes.end());
}

constexpr std::string_view WrittenName = "fuzzpic";

bool IsWritten(const qm::TrdosFile& file) {
    return file.Type == 'C' && file.Name == WrittenName;
}

// Every file but the one written, with its bytes, in order.
std::vector<Bytes> Others(std::span<const std::uint8_t> image, const qm::TrdosListing& listing) {
    std::vector<Bytes> others;
    for (const qm::TrdosFile& f : listing.Files)
        if (!IsWritten(f)) others.push_back(BytesOf(image, f));
    return others;
}

void CheckWrite(std::span<const std::uint8_t> input, const qm::TrdosListing& before) {
    Bytes disk(input.begin(), input.end());
    const Bytes screen(6912, 0xA5);
    const std::string reason = Format == qm::DiskFormat::Trd
                                   ? qm::PutFileInTrd(disk, WrittenName, screen)
                                   : qm::PutFileInScl(disk, WrittenName, screen);
    if (!reason.empty()) {
        Check(Printable(reason), "a refused write gives its reason in plain words");
        Check(std::equal(disk.begin(), disk.end(), input.begin(), input.end()),
              "a refused write leaves the disk as it was");
        return;
    }
    const qm::TrdosListing after = qm::ListDisk(Format, disk);
    Check(after.Ok(), "what a write makes reads back");
    Check(Others(disk, after) == Others(input, before), "a write keeps every other file");
    const auto written = std::find_if(after.Files.begin(), after.Files.end(), IsWritten);
    Check(written != after.Files.end() && BytesOf(disk, *written) == screen,
          "the written file holds the screen");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    const qm::TrdosListing listing = qm::ListDisk(Format, input);
    if (!listing.Ok()) Check(Printable(listing.Error), "a failure gives its reason in plain words");
    for (const qm::TrdosFile& f : listing.Files)
        Check(qm::FileBytes(input, f).size() == f.Length, "every listed file lies in the input");
    for (const std::string& warning : listing.Warnings)
        Check(Printable(warning), "a warning is in plain words");

    qm::DiskScreen screen;
    const std::string reason = qm::ScreenFromDisk(Format, input, "", screen);
    if (reason.empty()) {
        const std::size_t n = screen.Bytes.size();
        Check(n == 6912 || n == 13824 || n == 14016 || n == 14080,
              "a screen is read whole, a bitmap with its attributes");
    } else {
        Check(Printable(reason), "a failure gives its reason in plain words");
    }
    if (Format != qm::DiskFormat::Hobeta && listing.Ok()) CheckWrite(input, listing);
    return 0;
}
