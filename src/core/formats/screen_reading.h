#pragma once
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen/screen_image.h"

namespace qm {

// What a tape or snapshot reader makes of a file held in memory: the screen it carries, or the
// reason in words why there is none.
struct ScreenReading {
    ScreenImage Screen{};
    std::string Error;  // empty on success
    // What was read all the same but is not as it should be ("block 3: checksum mismatch").
    std::vector<std::string> Warnings;
    // A snapshot of a 128K machine holds two screens, in RAM pages 5 and 7; Screen is the one the
    // machine was showing.
    bool HasPage7 = false;
    int ShownPage = 5;
    ScreenImage Page5{}, Page7{};

    bool Ok() const { return Error.empty(); }

    // The screen from its 6912 bytes as the Spectrum keeps them (bitmap, then attributes).
    static ScreenReading Found(std::span<const std::uint8_t, sizeof(ScreenImage)> bytes) {
        ScreenReading reading;
        std::memcpy(&reading.Screen, bytes.data(), bytes.size());
        return reading;
    }
    static ScreenReading Refused(std::string reason) {
        ScreenReading reading;
        reading.Error = std::move(reason);
        return reading;
    }
};

// The reasons the readers share, worded as the rest of the program words them.
inline constexpr char ReadBeyondEndReason[] = "Read beyond end of file";
inline constexpr char NoScreenInTapeReason[] = "No screen in this tape";
inline std::string NotATape(std::string_view why) {
    return "Not a tape: " + std::string(why);
}
inline std::string NotASnapshot(std::string_view why) {
    return "Not a snapshot: " + std::string(why);
}

}  // namespace qm
