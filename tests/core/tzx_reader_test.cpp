#include "core/formats/tzx_reader.h"

#include <gtest/gtest.h>

#include "spectrum_files.h"

namespace qm {
namespace {

using test::Append;
using test::Bytes;
using test::HeaderBlock;
using test::PutLe;
using test::ScreenBlock;
using test::Tzx;
using test::TzxPureData;
using test::TzxStandard;
using test::TzxTurbo;

const ScreenImage Real = test::RandomScreen(21);
const ScreenImage Decoy = test::RandomScreen(22);
const Bytes CodeHeader = HeaderBlock(3, 6912, 16384);

// A body that a reader misjudging a block's length would take for a screen.
Bytes DecoyBody() {
    return TzxStandard(ScreenBlock(Decoy));
}

Bytes WithLength(std::uint8_t id, int lengthSize, const Bytes& body, const Bytes& before = {}) {
    Bytes block{id};
    Append(block, before);
    PutLe(block, static_cast<std::uint32_t>(body.size()), lengthSize);
    Append(block, body);
    return block;
}

// Every kind of block that carries no data, laid out as TZX 1.20 describes it, the variable ones
// holding a decoy screen.
std::vector<Bytes> BlocksWithoutData() {
    const Bytes decoy = DecoyBody();
    Bytes sequence{0x13, 3};
    Append(sequence, Bytes(6, 0x11));
    Bytes calls{0x26};
    PutLe(calls, 2, 2);
    Append(calls, {0x01, 0x00, 0xFF, 0xFF});
    Bytes hardware{0x33, 2, 0, 1, 3, 0, 0, 1};
    Bytes message{0x31, 5, 200};
    Append(message, Bytes(200, 'm'));
    Bytes custom{0x35};
    Append(custom, Bytes{'P', 'O', 'K', 'E', 'S', ' ', ' ', ' ', ' ', ' '});
    PutLe(custom, static_cast<std::uint32_t>(decoy.size()), 4);
    Append(custom, decoy);
    Bytes direct{0x15};
    PutLe(direct, 79, 2);
    PutLe(direct, 0, 2);
    direct.push_back(8);
    PutLe(direct, static_cast<std::uint32_t>(decoy.size()), 3);
    Append(direct, decoy);
    return {
        {0x12, 0x78, 0x08, 0x97, 0x0C},  // pure tone
        sequence,
        direct,
        WithLength(0x18, 4, decoy),            // CSW recording
        WithLength(0x19, 4, decoy),            // generalized data
        {0x20, 0xE8, 0x03},                    // pause
        WithLength(0x21, 1, Bytes(200, 'g')),  // group start
        {0x22},
        {0x23, 0x02, 0x00},  // jump
        {0x24, 0x02, 0x00},  // loop start
        {0x25},
        calls,
        {0x27},
        WithLength(0x28, 2, decoy),            // select block
        WithLength(0x2A, 4, {}),               // stop the tape in 48K mode
        WithLength(0x2B, 4, {1}),              // signal level
        WithLength(0x30, 1, Bytes(255, 't')),  // text description
        message,
        WithLength(0x32, 2, decoy),  // archive info
        hardware,
        {0x34, 0, 1, 2, 3, 4, 5, 6, 7},  // emulation info
        custom,
        WithLength(0x40, 3, decoy, {0x00}),                 // snapshot
        {0x5A, 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20},  // glue
        WithLength(0x16, 4, decoy),                         // C64 ROM data
        WithLength(0x17, 4, decoy),                         // C64 turbo data
    };
}

TEST(TzxReaderTest, EveryDataBlockKindCarriesTheScreen) {
    using Maker = Bytes (*)(const Bytes&);
    const Maker makers[] = {TzxStandard, TzxTurbo, TzxPureData};
    for (Maker make : makers) {
        for (const bool header : {false, true}) {
            std::vector<Bytes> blocks;
            if (header) blocks.push_back(make(CodeHeader));
            blocks.push_back(make(ScreenBlock(Real)));
            const ScreenReading reading = ScreenFromTzx(Tzx(blocks));
            ASSERT_TRUE(reading.Ok()) << reading.Error;
            EXPECT_EQ(test::BytesOf(reading.Screen), test::BytesOf(Real));
        }
    }
}

TEST(TzxReaderTest, BlocksWithoutDataAreSteppedOverByTheirLengths) {
    for (const Bytes& skipped : BlocksWithoutData()) {
        SCOPED_TRACE(testing::Message() << "block 0x" << std::hex << int(skipped[0]));
        // Before a loose screen: a misread length would find the decoy or garbage.
        const ScreenReading loose = ScreenFromTzx(Tzx({skipped, TzxStandard(ScreenBlock(Real))}));
        ASSERT_TRUE(loose.Ok()) << loose.Error;
        EXPECT_EQ(test::BytesOf(loose.Screen), test::BytesOf(Real));
        // Between a header and its screen, which still counts as announced.
        const ScreenReading announced =
            ScreenFromTzx(Tzx({TzxStandard(ScreenBlock(Decoy)), TzxStandard(CodeHeader), skipped,
                               TzxTurbo(ScreenBlock(Real))}));
        ASSERT_TRUE(announced.Ok()) << announced.Error;
        EXPECT_EQ(test::BytesOf(announced.Screen), test::BytesOf(Real));
    }
}

TEST(TzxReaderTest, AllSkippedKindsInOneTape) {
    std::vector<Bytes> blocks = BlocksWithoutData();
    blocks.push_back(TzxPureData(ScreenBlock(Real)));
    const ScreenReading reading = ScreenFromTzx(Tzx(blocks));
    ASSERT_TRUE(reading.Ok()) << reading.Error;
    EXPECT_EQ(test::BytesOf(reading.Screen), test::BytesOf(Real));
}

TEST(TzxReaderTest, BlocksCutShortAreReadBeyondEndOfFile) {
    std::vector<Bytes> blocks = BlocksWithoutData();
    for (auto make : {TzxStandard, TzxTurbo, TzxPureData})
        blocks.push_back(make(ScreenBlock(Real)));
    for (const Bytes& block : blocks) {
        if (block.size() < 2) continue;  // nothing to cut
        SCOPED_TRACE(testing::Message() << "block 0x" << std::hex << int(block[0]));
        for (const std::size_t keep : {std::size_t{1}, block.size() / 2, block.size() - 1}) {
            Bytes cut(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(keep));
            EXPECT_EQ(ScreenFromTzx(Tzx({cut})).Error, "Read beyond end of file") << keep;
        }
    }
}

TEST(TzxReaderTest, RefusesWhatIsNotATapeWithAScreen) {
    struct Case {
        const char* what;
        Bytes tzx;
        std::string reason;
    };
    Bytes wrongSignature = Tzx({TzxStandard(ScreenBlock(Real))});
    wrongSignature[6] = '?';
    const Bytes unknownAfterHeader = Tzx({TzxStandard(CodeHeader), {0x4B, 0, 0, 0, 0}});
    const Case cases[] = {
        {"empty", {}, "Read beyond end of file"},
        {"signature without version", Bytes{'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A},
         "Read beyond end of file"},
        {"wrong signature", wrongSignature, "Not a TZX tape: it does not begin with \"ZXTape!\""},
        {"a .tap", test::Tap({CodeHeader, ScreenBlock(Real)}),
         "Not a TZX tape: it does not begin with \"ZXTape!\""},
        {"no blocks", Tzx({}), "No screen in this tape"},
        {"no screen-sized data", Tzx({TzxStandard(CodeHeader), TzxStandard(Bytes(6913, 1))}),
         "No screen in this tape"},
        {"unknown kind", unknownAfterHeader, "Unknown TZX block 0x4B at byte 34"},
        {"unknown kind after a loose screen", Tzx({TzxStandard(ScreenBlock(Real)), {0x29}}),
         "Unknown TZX block 0x29 at byte " + std::to_string(10 + 5 + 6914)},
    };
    for (const Case& c : cases) EXPECT_EQ(ScreenFromTzx(c.tzx).Error, c.reason) << c.what;
}

}  // namespace
}  // namespace qm
