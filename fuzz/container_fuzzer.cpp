// A tape, snapshot or input recording held in memory, its screen found as the Open dialog and
// `quillmark-cli` find it: ScreenFromContainer, the reader ReadContainerScreen hands the file's
// bytes to, libspectrum behind it for every kind but .sp. A file that reads is then written back
// with another screen, as Save does, and read again. Built once per kind; QM_FUZZ_CONTAINER
// names it (tap, tzx, pzx, sna, z80, szx, sp, snp, zxs or rzx).
#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "core/formats/screen_containers.h"
#include "input_file.h"

namespace {

using qm::fuzz::Check;

constexpr std::string_view Kind = QM_FUZZ_CONTAINER;
constexpr bool Tape = Kind == "tap" || Kind == "tzx" || Kind == "pzx";

// The reason ends up in a message box and on the terminal after "<path>: ".
bool Printable(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// Tapes keep the screen's bytes as they are, inside one block.
[[maybe_unused]] bool HeldInInput(std::span<const std::uint8_t> input,
                                  const qm::ScreenImage& screen) {
    return ::memmem(input.data(), input.size(), &screen, sizeof screen) != nullptr;
}

qm::ScreenContainer Container() {
    static const auto kind = qm::ScreenContainerOf("input." + std::string(Kind));
    Check(kind.has_value(), "QM_FUZZ_CONTAINER names a kind the program knows");
    return *kind;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    const qm::ScreenReading reading = qm::ScreenFromContainer(Container(), input);
    if (!reading.Ok()) {
        Check(Printable(reading.Error), "a failure gives its reason in plain words");
        return 0;
    }
    for (const std::string& warning : reading.Warnings)
        Check(Printable(warning), "a warning is in plain words");
    if constexpr (Tape)
        Check(HeldInInput(input, reading.Screen), "the screen is a tape block's bytes");

    static qm::fuzz::InputFile file("container." + std::string(Kind));
    const std::string& path = file.Write(data, size);
    qm::ScreenImage other = reading.Screen;
    for (std::uint8_t& b : other.Attributes) b ^= 0x3F;
    const qm::IoStatus written = qm::WriteScreenToContainer(path, other);
    if (!written) {
        Check(Printable(written.reason), "a refused write gives its reason in plain words");
        return 0;
    }
    qm::ScreenImage back{};
    const qm::IoStatus reread = qm::ReadContainerScreen(path, back);
    Check(reread.ok, "what was written reads again");
    if constexpr (Tape)
        Check(std::memcmp(&back, &other, sizeof back) == 0, "a tape reads back the screen written");
    return 0;
}
