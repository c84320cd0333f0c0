#include "core/formats/tape_kind_search.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/formats/tape_reading.h"
#include "spectrum_files.h"

namespace qm {
namespace {

using test::Bytes;
using test::HeaderBlock;
using test::TapeBlock;

struct Found {
    std::optional<ScreenKind> kind;
    Bytes picture;
    bool stopped = false;  // Add said the search was over
};

Found Search(const std::vector<Bytes>& blocks) {
    TapeKindSearch search;
    Found found;
    for (const Bytes& block : blocks)
        if (!found.stopped) found.stopped = search.Add(block);
    found.kind = search.Kind();
    found.picture.assign(search.Picture().begin(), search.Picture().end());
    return found;
}

// Blocks of the kinds' lengths are found as a loader would load them: a header announcing the
// length wins over a block found earlier; a standard screen is not this search's; a 768-byte
// block is an attributes-only picture only under a header for the attributes' address.
TEST(TapeKindSearchTest, FindsTheBlockALoaderWouldLoad) {
    const Bytes mlt = test::RandomBytes(12288, 1), ula = test::RandomBytes(6976, 2),
                attributes = test::RandomBytes(768, 3), screen = test::RandomBytes(6912, 4);
    struct Case {
        const char* what;
        std::vector<Bytes> blocks;
        std::optional<ScreenKind> kind;
        Bytes picture;
        bool stopped;
    };
    const Case cases[] = {
        {"a loose 12288-byte block", {TapeBlock(0xFF, Bytes(10)), TapeBlock(0xFF, mlt)},
         ScreenKind::Multicolour8x1, mlt, false},
        {"the first of two loose ones", {TapeBlock(0xFF, ula), TapeBlock(0xFF, mlt)},
         ScreenKind::UlaPlus, ula, false},
        {"an announced one after a loose one",
         {TapeBlock(0xFF, ula), HeaderBlock(3, 12288, 16384), TapeBlock(0xFF, mlt)},
         ScreenKind::Multicolour8x1, mlt, true},
        {"announced at any address", {HeaderBlock(3, 6976, 32768), TapeBlock(0xFF, ula)},
         ScreenKind::UlaPlus, ula, true},
        {"a header for another length",
         {HeaderBlock(3, 6976, 16384), TapeBlock(0xFF, mlt), TapeBlock(0xFF, ula)},
         ScreenKind::Multicolour8x1, mlt, false},
        {"a program header", {HeaderBlock(0, 12288, 16384), TapeBlock(0xFF, mlt)},
         ScreenKind::Multicolour8x1, mlt, false},
        {"attributes under their header", {HeaderBlock(3, 768, 22528), TapeBlock(0xFF, attributes)},
         ScreenKind::AttributesOnly, attributes, true},
        {"768 bytes elsewhere, as a font", {HeaderBlock(3, 768, 15616), TapeBlock(0xFF, attributes)},
         std::nullopt, {}, false},
        {"768 bytes without a header", {TapeBlock(0xFF, attributes)}, std::nullopt, {}, false},
        {"a standard screen", {HeaderBlock(3, 6912, 16384), TapeBlock(0xFF, screen)},
         std::nullopt, {}, false},
        {"a byte short", {TapeBlock(0xFF, Bytes(12287))}, std::nullopt, {}, false},
        {"nothing", {}, std::nullopt, {}, false},
        {"a block too short for a flag and checksum", {Bytes{0xFF}}, std::nullopt, {}, false},
    };
    for (const Case& c : cases) {
        const Found found = Search(c.blocks);
        EXPECT_EQ(found.kind, c.kind) << c.what;
        EXPECT_EQ(found.picture, c.picture) << c.what;
        EXPECT_EQ(found.stopped, c.stopped) << c.what;
    }
}

// The tape readers: a standard screen keeps the tape for ReadTapeScreen, a picture of another
// kind is read with the same checksum warnings, and a tape with neither is refused alike.
TEST(TapeKindSearchTest, ReadingATapeFindsThePictureAndItsWarnings) {
    const Bytes mlt = test::RandomBytes(12288, 5);
    Bytes broken = TapeBlock(0xFF, mlt);
    broken.back() ^= 1;
    const Bytes tap = test::Tap({HeaderBlock(3, 12288, 16384), broken});
    const TapeKindPicture read = ReadTapeKindPicture(LIBSPECTRUM_ID_TAPE_TAP, tap);
    ASSERT_EQ(read.Kind, ScreenKind::Multicolour8x1) << read.Error;
    EXPECT_EQ(read.Bytes, mlt);
    EXPECT_EQ(read.Warnings, std::vector<std::string>{"block 2: checksum mismatch"});
    EXPECT_FALSE(ReadTapeScreen(LIBSPECTRUM_ID_TAPE_TAP, tap).Reading.Ok());

    const Bytes tzx = test::Tzx({test::TzxTurbo(TapeBlock(0xFF, mlt))});
    EXPECT_EQ(ReadTapeKindPicture(LIBSPECTRUM_ID_TAPE_TZX, tzx).Bytes, mlt);

    const Bytes none = test::Tap({TapeBlock(0xFF, Bytes(100, 1))});
    EXPECT_EQ(ReadTapeKindPicture(LIBSPECTRUM_ID_TAPE_TAP, none).Error, "No screen in this tape");
    EXPECT_EQ(ReadTapeKindPicture(LIBSPECTRUM_ID_TAPE_TAP, Bytes{0x02, 0x1B, 0xFF}).Error,
              "Read beyond end of file");
    EXPECT_FALSE(ReadTapeKindPicture(LIBSPECTRUM_ID_TAPE_TAP, none).Kind);
}

}  // namespace
}  // namespace qm
