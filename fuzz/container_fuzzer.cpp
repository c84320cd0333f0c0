// A tape or snapshot held in memory, its screen found as the Open dialog and `quillmark-cli`
// find it: ScreenFromContainer, the reader ReadContainerScreen hands the file's bytes to. Built
// once per kind; QM_FUZZ_CONTAINER names it (tap, tzx, sna or z80).
#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>

#include "core/formats/screen_containers.h"
#include "core/formats/sna_reader.h"
#include "input_file.h"

namespace {

using qm::fuzz::Check;

constexpr std::string_view Kind = QM_FUZZ_CONTAINER;
static_assert(Kind == "tap" || Kind == "tzx" || Kind == "sna" || Kind == "z80",
              "QM_FUZZ_CONTAINER is one of tap, tzx, sna, z80");

constexpr qm::ScreenContainer Container = Kind == "tap"   ? qm::ScreenContainer::Tap
                                          : Kind == "tzx" ? qm::ScreenContainer::Tzx
                                          : Kind == "sna" ? qm::ScreenContainer::Sna
                                                          : qm::ScreenContainer::Z80;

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    const qm::ScreenReading reading = qm::ScreenFromContainer(Container, input);
    if constexpr (Kind == "sna")
        Check(reading.Ok() == (size == qm::Sna48Size || size == qm::Sna128Size ||
                               size == qm::Sna128DoubledBankSize),
              "a snapshot is read exactly when it has one of the known lengths");
    if (!reading.Ok()) {
        Check(Printable(reading.Error), "a failure gives its reason in plain words");
        return 0;
    }
    if constexpr (Kind == "tap" || Kind == "tzx")
        Check(HeldInInput(input, reading.Screen), "the screen is a tape block's bytes");
    if constexpr (Kind == "sna")
        Check(std::memcmp(&reading.Screen, data + qm::SnaHeaderSize, sizeof reading.Screen) == 0,
              "the screen is the snapshot's memory at 16384");
    return 0;
}
