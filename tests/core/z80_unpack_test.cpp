#include "core/formats/z80_unpack.h"

#include <gtest/gtest.h>

#include "spectrum_files.h"

namespace qm {
namespace {

using test::Bytes;
using test::PackZ80;

// The examples the format's description gives, and a run of the largest count.
TEST(Z80UnpackTest, PublishedExamplesUnpack) {
    struct Case {
        Bytes packed, plain;
    };
    Bytes longRun(255, 0x38);
    longRun.push_back(0x01);
    const Case cases[] = {
        {{0xED, 0xED, 0x05, 0x00}, Bytes(5, 0x00)},
        {{0xED, 0xED, 0x02, 0xED}, {0xED, 0xED}},
        {{0xED, 0x00, 0xED, 0xED, 0x05, 0x00}, {0xED, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {{0x01, 0xED, 0x02, 0x03}, {0x01, 0xED, 0x02, 0x03}},
        {{0xED, 0xED, 0xFF, 0x38, 0x01}, longRun},
        {{0x12, 0xED}, {0x12, 0xED}},  // a lone ED at the very end is a byte
    };
    for (const Case& c : cases) {
        Bytes page(c.plain.size(), 0xAA);
        EXPECT_EQ(UnpackZ80Block(c.packed, page), Z80Unpack::Ok);
        EXPECT_EQ(page, c.plain);
    }
}

TEST(Z80UnpackTest, PackedPagesUnpackToThemselves) {
    Bytes mixed(16384);
    for (std::size_t i = 0; i < mixed.size(); ++i)
        mixed[i] = i % 1000 < 300 ? 0xED : i % 1000 < 600 ? 0x00 : static_cast<std::uint8_t>(i * 7);
    const Bytes pages[] = {test::RandomBytes(16384, 41), Bytes(16384, 0), Bytes(16384, 0xED), mixed,
                           test::FillerPage(9)};
    for (const Bytes& plain : pages) {
        const Bytes packed = PackZ80(plain);
        Bytes page(16384, 0xAA);
        ASSERT_EQ(UnpackZ80Block(packed, page), Z80Unpack::Ok);
        EXPECT_EQ(page, plain);
    }
}

TEST(Z80UnpackTest, BlocksThatDoNotFillTheirPageExactlyAreRefused) {
    struct Case {
        const char* what;
        Bytes packed;
        Z80Unpack result;
    };
    const Case cases[] = {
        {"run cut after its count", {0x01, 0xED, 0xED, 0x03}, Z80Unpack::RunsPastEnd},
        {"run cut after its marks", {0x01, 0xED, 0xED}, Z80Unpack::RunsPastEnd},
        {"run past the page", {0x01, 0x02, 0xED, 0xED, 0x07, 0x09}, Z80Unpack::ExpandsPastPage},
        {"a byte past the page", {1, 2, 3, 4, 5, 6, 7, 8, 9}, Z80Unpack::ExpandsPastPage},
        {"short", {1, 2, 3}, Z80Unpack::EndsEarly},
        {"empty", {}, Z80Unpack::EndsEarly},
    };
    for (const Case& c : cases) {
        Bytes page(8);
        EXPECT_EQ(UnpackZ80Block(c.packed, page), c.result) << c.what;
    }
}

TEST(Z80UnpackTest, Version1MemoryEndsAtItsMarkerOrAtTheEndOfTheFile) {
    const Bytes plain = test::Memory48(test::RandomScreen(42));
    const Bytes packed = PackZ80(plain);
    Bytes marked = packed;
    test::Append(marked, {0x00, 0xED, 0xED, 0x00, 0x12, 0x34});
    Bytes endsInZero = plain;
    endsInZero.back() = 0x00;  // a last 00 right before the marker
    Bytes zeroMarked = PackZ80(endsInZero);
    test::Append(zeroMarked, {0x00, 0xED, 0xED, 0x00});
    struct Case {
        const char* what;
        Bytes packed;
        const Bytes* plain;
    };
    const Case cases[] = {{"with marker and more", marked, &plain},
                          {"without marker", packed, &plain},
                          {"last byte zero", zeroMarked, &endsInZero}};
    for (const Case& c : cases) {
        Bytes memory(49152, 0xAA);
        ASSERT_EQ(UnpackZ80Memory(c.packed, memory), Z80Unpack::Ok) << c.what;
        EXPECT_EQ(memory, *c.plain) << c.what;
    }
}

TEST(Z80UnpackTest, Version1MemoryCutShortOrOverfullIsRefused) {
    struct Case {
        const char* what;
        Bytes packed;
        Z80Unpack result;
    };
    const Case cases[] = {
        {"marker before full", {1, 2, 3, 0x00, 0xED, 0xED, 0x00}, Z80Unpack::EndsEarly},
        {"file ends before full", {1, 2, 3, 4, 5, 6, 7}, Z80Unpack::RunsPastEnd},
        {"run cut by the file's end",
         {1, 2, 3, 4, 5, 6, 7, 0xED, 0xED, 0x01},
         Z80Unpack::RunsPastEnd},
        {"run past the end of memory",
         {1, 2, 3, 4, 5, 6, 7, 0xED, 0xED, 0x02, 0x00},
         Z80Unpack::ExpandsPastPage},
    };
    for (const Case& c : cases) {
        Bytes memory(8);
        EXPECT_EQ(UnpackZ80Memory(c.packed, memory), c.result) << c.what;
    }
}

}  // namespace
}  // namespace qm
