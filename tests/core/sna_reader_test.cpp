/*
 * Builds .sna snapshots in memory and checks that the reader returns the screen stored after the
 * registers and refuses lengths other than three known ones. Screen and filler are seeded random
 * bytes, so reading at a wrong offset shows up as a difference.
 */
#include "core/formats/sna_reader.h"

#include <gtest/gtest.h>

#include "spectrum_files.h"

namespace qm {
namespace {

using test::Bytes;

// A snapshot of the given length: registers, the screen at 27, filler after it.
Bytes Sna(const ScreenImage& screen, std::size_t size) {
    Bytes file = test::RandomBytes(27, 3);
    test::Append(file, test::BytesOf(screen));
    // The subtraction is unsigned, so size must be at least 27 + 6912 = 6939 or it wraps.
    test::Append(file, test::RandomBytes(size - file.size(), 4));
    return file;
}

TEST(SnaReaderTest, TheScreenFollowsTheRegistersIn48KAnd128KSnapshots) {
    const ScreenImage screen = test::RandomScreen(31);
    // These are 27 + 49152, 27 + 131072 + 4, and the second with 16384 more.
    for (const std::size_t size : {std::size_t{49179}, std::size_t{131103}, std::size_t{147487}}) {
        const ScreenReading reading = ScreenFromSna(Sna(screen, size));
        ASSERT_TRUE(reading.Ok()) << size << ": " << reading.Error;
        EXPECT_EQ(test::BytesOf(reading.Screen), test::BytesOf(screen)) << size;
    }
}

TEST(SnaReaderTest, RefusesOtherLengths) {
    const ScreenImage screen = test::RandomScreen(32);
    const std::string other = " bytes, where a 48K .sna has 49179 and a 128K one 131103 or 147487";
    struct Case {
        std::size_t size;
        std::string reason;
    };
    const Case cases[] = {
        {0, "Read beyond end of file"},
        {26, "Read beyond end of file"},
        {27 + 6912, "Read beyond end of file"},
        {49178, "Read beyond end of file"},
        {49180, "Not a snapshot: 49180" + other},
        {131102, "Not a snapshot: 131102" + other},
        {131104, "Not a snapshot: 131104" + other},
        {147488, "Not a snapshot: 147488" + other},
    };
    for (const Case& c : cases) {
        // Sna needs 6939 bytes or more, so shorter cases are built at that size and then cut.
        Bytes file = Sna(screen, std::max<std::size_t>(c.size, 27 + 6912));
        file.resize(c.size);
        EXPECT_EQ(ScreenFromSna(file).Error, c.reason) << c.size;
    }
}

}  // namespace
}  // namespace qm
