#include "core/formats/screen_containers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>

#include "spectrum_files.h"

namespace qm {
namespace {

using test::Append;
using test::Bytes;

const ScreenImage Real = test::RandomScreen(71);
const ScreenImage Decoy = test::RandomScreen(72);

Bytes MemoryWith(const ScreenImage& screen) {
    return test::Memory48(screen);
}

// Banks of a 128K machine with the real screen in the bank the case says, a decoy in the other.
std::vector<Bytes> BanksShowing(int shown) {
    std::vector<Bytes> banks = test::Banks128();
    const ScreenImage& five = shown == 5 ? Real : Decoy;
    const ScreenImage& seven = shown == 7 ? Real : Decoy;
    std::memcpy(banks[5].data(), &five, sizeof five);
    std::memcpy(banks[7].data(), &seven, sizeof seven);
    return banks;
}

std::vector<std::pair<int, Bytes>> Pages(const std::vector<Bytes>& banks) {
    std::vector<std::pair<int, Bytes>> pages;
    for (int b = 0; b < int(banks.size()); ++b) pages.emplace_back(b, banks[b]);
    return pages;
}

std::vector<std::pair<int, Bytes>> Pages48(const Bytes& memory) {
    return {{5, Bytes(memory.begin(), memory.begin() + 16384)},
            {2, Bytes(memory.begin() + 16384, memory.begin() + 32768)},
            {0, Bytes(memory.begin() + 32768, memory.end())}};
}

// An .rzx whose snapshot block holds its snapshot packed by zlib, as Fuse writes them.
Bytes CompressedRzx(const Bytes& snapshot, const char* kind) {
    uLongf size = compressBound(snapshot.size());
    Bytes packed(size);
    EXPECT_EQ(compress(packed.data(), &size, snapshot.data(), snapshot.size()), Z_OK);
    packed.resize(size);
    Bytes rzx = test::Rzx(packed, kind);
    rzx[15] |= 2;  // the block's flags: compressed
    for (int i = 0; i < 4; ++i) rzx[23 + i] = (snapshot.size() >> (8 * i)) & 0xFF;
    return rzx;
}

struct ReadCase {
    std::string name;
    ScreenContainer kind;
    Bytes file;
    int shownPage = 5;
    bool hasPage7 = false;
};

// One valid file of each kind, built from its published layout, with the screen where a reader
// must look and a decoy where a wrong one would.
std::vector<ReadCase> ValidFiles() {
    using test::HeaderBlock;
    using test::ScreenBlock;
    const Bytes header = HeaderBlock(3, 6912, 16384);
    const Bytes memory = MemoryWith(Real);
    const Bytes snaFile = test::Sna48(memory);
    Bytes text{0x30, 4, 'n', 'o', 't', 'e'};
    return {
        {"tap: the first screen-sized block", ScreenContainer::Tap,
         test::Tap({HeaderBlock(0, 20, 10), ScreenBlock(Real), ScreenBlock(Decoy)})},
        {"tap: the screen under its own header", ScreenContainer::Tap,
         test::Tap({ScreenBlock(Decoy), header, ScreenBlock(Real)})},
        {"tzx: standard blocks among others", ScreenContainer::Tzx,
         test::Tzx({text, test::TzxStandard(header), test::TzxStandard(ScreenBlock(Real))})},
        {"tzx: turbo", ScreenContainer::Tzx, test::Tzx({test::TzxTurbo(ScreenBlock(Real))})},
        {"tzx: pure data", ScreenContainer::Tzx, test::Tzx({test::TzxPureData(ScreenBlock(Real))})},
        {"pzx", ScreenContainer::Pzx, test::Pzx({header, ScreenBlock(Real)})},
        {"sna 48K", ScreenContainer::Sna, snaFile},
        {"sna 128K showing page 5", ScreenContainer::Sna, test::Sna128(BanksShowing(5), 0x00), 5,
         true},
        {"sna 128K showing page 7, page 7 paged in", ScreenContainer::Sna,
         test::Sna128(BanksShowing(7), 0x0F), 7, true},
        {"sna 128K showing page 7, page 5 paged in twice", ScreenContainer::Sna,
         test::Sna128(BanksShowing(7), 0x0D), 7, true},
        {"z80 v1 plain", ScreenContainer::Z80, test::Z80Version1(memory, false)},
        {"z80 v1 packed", ScreenContainer::Z80, test::Z80Version1(memory, true)},
        {"z80 v2 48K", ScreenContainer::Z80, test::Z80Version2For48(memory)},
        {"z80 v3 128K showing page 7", ScreenContainer::Z80,
         test::Z80Version3For128(BanksShowing(7), 0x08), 7, true},
        {"z80 v3 128K showing page 5", ScreenContainer::Z80,
         test::Z80Version3For128(BanksShowing(5), 0x07), 5, true},
        {"szx 48K", ScreenContainer::Szx, test::Szx(1, Pages48(memory), 0)},
        {"szx 128K showing page 7", ScreenContainer::Szx,
         test::Szx(2, Pages(BanksShowing(7)), 0x08), 7, true},
        {"sp", ScreenContainer::Sp, test::Sp(memory)},
        {"snp", ScreenContainer::Snp, test::Snp(memory)},
        {"rzx", ScreenContainer::Rzx, test::Rzx(snaFile, "SNA")},
        {"rzx, its snapshot compressed", ScreenContainer::Rzx,
         CompressedRzx(test::Z80Version3For128(BanksShowing(7), 0x08), "z80"), 7, true},
    };
}

TEST(ScreenContainersTest, ReadsTheShownScreenOfEachKind) {
    for (const ReadCase& c : ValidFiles()) {
        const ScreenReading reading = ScreenFromContainer(c.kind, c.file);
        ASSERT_TRUE(reading.Ok()) << c.name << ": " << reading.Error;
        EXPECT_EQ(test::BytesOf(reading.Screen), test::BytesOf(Real)) << c.name;
        EXPECT_EQ(reading.ShownPage, c.shownPage) << c.name;
        EXPECT_EQ(reading.HasPage7, c.hasPage7) << c.name;
        if (c.hasPage7) {
            EXPECT_EQ(test::BytesOf(c.shownPage == 7 ? reading.Page5 : reading.Page7),
                      test::BytesOf(Decoy))
                << c.name;
        }
        EXPECT_TRUE(reading.Warnings.empty()) << c.name;
    }
}

TEST(ScreenContainersTest, TheExtensionNamesTheKindInAnyCase) {
    struct Case {
        std::string path;
        std::optional<ScreenContainer> kind;
    };
    const Case cases[] = {
        {"game.tap", ScreenContainer::Tap},
        {"GAME.TZX", ScreenContainer::Tzx},
        {"g.pzx", ScreenContainer::Pzx},
        {"a/b/Game.Sna", ScreenContainer::Sna},
        {"x.Z80", ScreenContainer::Z80},
        {"x.szx", ScreenContainer::Szx},
        {"x.SP", ScreenContainer::Sp},
        {"x.snp", ScreenContainer::Snp},
        {"x.zxs", ScreenContainer::Zxs},
        {"x.rzx", ScreenContainer::Rzx},
        {"picture.scr", std::nullopt},
        {"tap", std::nullopt},
        {"dir.tap/file", std::nullopt},
        {"game.tap.bak", std::nullopt},
        {".tap", std::nullopt},
        {"game.tapx", std::nullopt},
        {"x.gsp", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ScreenContainerOf(c.path), c.kind) << c.path;
}

// A block whose bytes do not XOR to zero is read as an emulator loads it, and said to be wrong.
TEST(ScreenContainersTest, AWrongChecksumIsReadAndReported) {
    Bytes bad = test::ScreenBlock(Real);
    bad.back() ^= 0x55;
    Bytes badHeader = test::HeaderBlock(3, 6912, 16384);
    badHeader[5] ^= 1;
    const Bytes text{0x30, 1, 'x'};
    struct Case {
        std::string name;
        ScreenContainer kind;
        Bytes file;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"tap",
         ScreenContainer::Tap,
         test::Tap({badHeader, bad}),
         {"block 1: checksum mismatch", "block 2: checksum mismatch"}},
        {"tzx, counting the text block",
         ScreenContainer::Tzx,
         test::Tzx({text, test::TzxStandard(test::ScreenBlock(Decoy)), test::TzxStandard(bad)}),
         {"block 3: checksum mismatch"}},
    };
    for (const Case& c : cases) {
        const ScreenReading reading = ScreenFromContainer(c.kind, c.file);
        ASSERT_TRUE(reading.Ok()) << c.name << ": " << reading.Error;
        EXPECT_EQ(reading.Warnings, c.warnings) << c.name;
    }
    // The header still announces the screen after it: its checksum does not change the choice.
    const ScreenReading announced = ScreenFromContainer(
        ScreenContainer::Tap, test::Tap({test::ScreenBlock(Decoy), badHeader, bad}));
    EXPECT_EQ(test::BytesOf(announced.Screen), test::BytesOf(Real));
}

// A 128K .z80 whose screen page unpacks to 6672 bytes: libspectrum keeps it that short.
Bytes ShortBlockZ80() {
    Bytes z80 = test::Z80Header23(54, 4);
    test::Append(z80, test::Z80Block(8, Bytes(6672, 0x11), true));
    z80[z80.size() - 6672 - 3] = 6672 & 0xFF;
    z80[z80.size() - 6672 - 2] = 6672 >> 8;
    return z80;
}

Bytes Compressed(Bytes signature, std::size_t size) {
    signature.resize(size, 0);
    return signature;
}

TEST(ScreenContainersTest, BadFilesAreRefusedWithTheReason) {
    const Bytes tap = test::Tap({test::ScreenBlock(Real)});
    const Bytes sna = test::Sna48(MemoryWith(Real));
    const Bytes sp = test::Sp(MemoryWith(Real));
    struct Case {
        std::string name;
        ScreenContainer kind;
        Bytes file;
        std::string reason;
    };
    const Case cases[] = {
        {"tap cut short", ScreenContainer::Tap, Bytes(tap.begin(), tap.end() - 1),
         "Read beyond end of file"},
        {"tap without a screen", ScreenContainer::Tap, test::Tap({test::HeaderBlock(0, 5, 10)}),
         "No screen in this tape"},
        {"tzx without its signature", ScreenContainer::Tzx, Bytes(20, 'x'),
         "Not a TZX tape: it does not begin with \"ZXTape!\""},
        {"tzx of 3 bytes", ScreenContainer::Tzx, Bytes{'Z', 'X', 'T'}, "Read beyond end of file"},
        {"pzx without its signature", ScreenContainer::Pzx, Bytes(20, 'x'),
         "Not a PZX tape: it does not begin with \"PZXT\""},
        {"sna cut short", ScreenContainer::Sna, Bytes(sna.begin(), sna.end() - 100),
         "Read beyond end of file"},
        {"sna of an odd length", ScreenContainer::Sna, Bytes(50000, 1),
         "Not a snapshot: 50000 bytes, where a 48K .sna has 49179 and a 128K one 131103 or "
         "147487"},
        {"z80 header cut short", ScreenContainer::Z80, Bytes(29, 1), "Read beyond end of file"},
        {"z80 v3 whose block makes less than its page", ScreenContainer::Z80, ShortBlockZ80(),
         "Not a snapshot: a compressed block does not make its 16 KB page"},
        {"sp without its signature", ScreenContainer::Sp, Bytes(sp.size(), 'x'),
         "Not a snapshot: it does not begin with \"SP\""},
        {"sp cut short", ScreenContainer::Sp, Bytes(sp.begin(), sp.end() - 1),
         "Read beyond end of file"},
        {"sp without the screen's memory", ScreenContainer::Sp, test::Sp(Bytes(100, 0), 30000),
         "Not a snapshot: its memory does not hold the screen (16384 to 23295)"},
        // libspectrum would unpack these whatever the kind, and hang on a bzip2 stream cut short.
        {"tap of bzip2", ScreenContainer::Tap, Bytes{'B', 'Z', 'h'},
         "Compressed (gzip, bzip2 or zip): unpack it first"},
        {"z80 of gzip", ScreenContainer::Z80, Compressed({0x1F, 0x8B}, 40),
         "Compressed (gzip, bzip2 or zip): unpack it first"},
        {"szx of zip", ScreenContainer::Szx, Compressed({'P', 'K', 3, 4}, 40),
         "Compressed (gzip, bzip2 or zip): unpack it first"},
        {"rzx holding bzip2", ScreenContainer::Rzx, test::Rzx(Bytes{'B', 'Z', 'h'}, "SZX"),
         "Compressed (gzip, bzip2 or zip): unpack it first"},
        // libspectrum quotes the file's bytes; a control character must not reach the user.
        {"zxs of an unknown form", ScreenContainer::Zxs,
         Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 0x0C, 'N', 'I', ';'},
         "Not a snapshot: unknown form type '?NI;'"},
        {"rzx of garbage", ScreenContainer::Rzx, Bytes(50, 'x'),
         "Not an input recording: it does not begin with \"RZX!\""},
        {"rzx holding a tape", ScreenContainer::Rzx, test::Rzx(Bytes(30, 0), "TAP"),
         "Not a snapshot: the recording holds a snapshot of an unknown kind"},
        {"rzx holding a z80 cut short", ScreenContainer::Rzx, test::Rzx(Bytes(20, 0), "Z80"),
         "Read beyond end of file"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenFromContainer(c.kind, c.file).Error, c.reason) << c.name;
}

// Each failure names the file and the reason and leaves the screen as it was.
TEST(ScreenContainersTest, FailuresLeaveTheScreenAsItWas) {
    test::TempDir dir;
    test::WriteBytes(dir / "empty.tap", {});
    test::WriteBytes(dir / "short.z80", Bytes(29, 1));
    test::WriteBytes(dir / "picture.scr", Bytes(6912, 1));
    std::filesystem::create_directory(dir / "folder.tzx");
    ASSERT_EQ(::mkfifo((dir / "pipe.tap").c_str(), 0600), 0);
    test::WriteBytes(dir / "huge.tap", {});
    ASSERT_EQ(::truncate((dir / "huge.tap").c_str(), (16 << 20) + 1), 0);
    struct Case {
        std::string name, reason;
    };
    const Case cases[] = {
        {"empty.tap", "No screen in this tape"},
        {"short.z80", "Read beyond end of file"},
        {"picture.scr",
         "Not a tape or snapshot file (.tap, .tzx, .pzx, .sna, .z80, .szx, .sp, .snp, .zxs, "
         ".rzx)"},
        {"missing.tap", "File not found"},
        {"folder.tzx", "Is a folder, not a file"},
        {"pipe.tap", "Not a regular file"},
        {"huge.tap", "File too large (over 16 MB)"},
    };
    const ScreenImage before = test::RandomScreen(73);
    for (const Case& c : cases) {
        ScreenImage screen = before;
        const IoStatus status = ReadContainerScreen(dir / c.name, screen);
        EXPECT_EQ(status.Message(), dir / c.name + ": " + c.reason);
        EXPECT_EQ(test::BytesOf(screen), test::BytesOf(before)) << c.name;
    }
}

TEST(ScreenContainersTest, AFileReadsWithItsWarnings) {
    test::TempDir dir;
    Bytes bad = test::ScreenBlock(Real);
    bad[100] ^= 1;
    test::WriteBytes(dir / "bad.tap", test::Tap({bad}));
    ScreenImage screen{};
    std::vector<std::string> warnings;
    ASSERT_TRUE(ReadContainerScreen(dir / "bad.tap", screen, &warnings).ok);
    EXPECT_EQ(warnings, std::vector<std::string>{"block 1: checksum mismatch"});
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

bool Installed(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// Fuse's own converters make each kind from the tests' .sna and .tap: what a real emulator
// writes must read as the same screen.
TEST(ScreenContainersTest, ReadsWhatFuseUtilitiesMake) {
    if (!Installed("snapconv") || !Installed("tapeconv"))
        GTEST_SKIP() << "fuse-emulator-utils is not installed";
    test::TempDir dir;
    test::WriteBytes(dir / "in.sna", test::Sna48(test::Memory48(Real)));
    test::WriteBytes(dir / "in128.sna", test::Sna128(BanksShowing(7), 0x0F));
    test::WriteBytes(dir / "in.tap",
                     test::Tap({test::HeaderBlock(3, 6912, 16384), test::ScreenBlock(Real)}));
    const std::pair<std::string, std::string> conversions[] = {
        {"snapconv", "in.sna out.z80"},       {"snapconv -n", "in.sna plain.z80"},
        {"snapconv", "in.sna out.szx"},       {"snapconv", "in128.sna out128.z80"},
        {"snapconv", "in128.sna out128.szx"}, {"tapeconv", "in.tap out.tzx"},
    };
    for (const auto& [program, files] : conversions) {
        const std::size_t space = files.find(' ');
        const std::string command =
            "cd '" + dir.Path() + "' && " + program + " " + files + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        ScreenImage read{};
        const std::string out = dir / files.substr(space + 1);
        const IoStatus status = ReadContainerScreen(out, read);
        ASSERT_TRUE(status.ok) << status.Message();
        EXPECT_EQ(test::BytesOf(read), test::BytesOf(Real)) << out;
    }
}

}  // namespace
}  // namespace qm
