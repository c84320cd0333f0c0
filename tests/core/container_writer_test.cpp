#include <gtest/gtest.h>

#include <cstring>

#include "core/formats/screen_containers.h"
#include "core/formats/snapshot_reading.h"
#include "core/formats/tap_writer.h"
#include "spectrum_files.h"

namespace qm {
namespace {

using test::Bytes;
using test::HeaderBlock;
using test::ScreenBlock;

const ScreenImage Old = test::RandomScreen(81);
const ScreenImage New = test::RandomScreen(82);

// The same bytes with the first copy of `from` at or after `at` replaced by `to`.
Bytes Replaced(Bytes bytes, const Bytes& from, const Bytes& to, std::size_t at = 0) {
    const auto found = std::search(bytes.begin() + at, bytes.end(), from.begin(), from.end());
    EXPECT_NE(found, bytes.end());
    std::copy(to.begin(), to.end(), found);
    return bytes;
}

// A BASIC program, the screen under its header, then machine code under its own.
std::vector<Bytes> ThreeBlockTape(const ScreenImage& screen, bool badChecksum = false) {
    Bytes block = ScreenBlock(screen);
    if (badChecksum) block.back() ^= 0x5A;
    return {HeaderBlock(0, 40, 10, "loader    "),
            test::TapeBlock(0xFF, test::RandomBytes(40, 3)),
            HeaderBlock(3, 6912, 16384),
            block,
            HeaderBlock(3, 300, 32768, "code      "),
            test::TapeBlock(0xFF, test::RandomBytes(300, 4))};
}

std::vector<Bytes> AsTzx(const std::vector<Bytes>& blocks) {
    std::vector<Bytes> tzx{{0x30, 5, 'h', 'e', 'l', 'l', 'o'}};
    for (std::size_t i = 0; i < blocks.size(); ++i)
        tzx.push_back(i == 5 ? test::TzxTurbo(blocks[i]) : test::TzxStandard(blocks[i]));
    return tzx;
}

TEST(ContainerWriterTest, ATapeKeepsEveryOtherBlockByteForByte) {
    struct Case {
        std::string name;
        Bytes before;
        Bytes screenBlock;      // as it is in the file before the write
        std::size_t after = 0;  // where the replaced copy begins at the earliest
    };
    // A screen-sized block before the header is not the one read: the one after the header is.
    std::vector<Bytes> decoyFirst = ThreeBlockTape(Old);
    decoyFirst.insert(decoyFirst.begin(), ScreenBlock(Old));
    const Bytes decoyTap = test::Tap(decoyFirst);
    const Case cases[] = {
        {"a.tap", test::Tap(ThreeBlockTape(Old)), ScreenBlock(Old)},
        {"b.tap", test::Tap(ThreeBlockTape(Old, true)), ThreeBlockTape(Old, true)[3]},
        {"c.tzx", test::Tzx(AsTzx(ThreeBlockTape(Old))), ScreenBlock(Old)},
        {"d.pzx", test::Pzx(ThreeBlockTape(Old)), ScreenBlock(Old)},
        {"e.tap", decoyTap, ScreenBlock(Old), 2 + ScreenBlock(Old).size()},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        test::WriteBytes(dir / c.name, c.before);
        const IoStatus status = WriteScreenToContainer(dir / c.name, New);
        ASSERT_TRUE(status.ok) << status.Message();
        EXPECT_EQ(test::ReadBytes(dir / c.name),
                  Replaced(c.before, c.screenBlock, ScreenBlock(New), c.after))
            << c.name;
        ScreenImage back{};
        std::vector<std::string> warnings;
        ASSERT_TRUE(ReadContainerScreen(dir / c.name, back, &warnings).ok) << c.name;
        EXPECT_EQ(test::BytesOf(back), test::BytesOf(New)) << c.name;
        EXPECT_TRUE(warnings.empty()) << c.name;
    }
}

// A snapshot as libspectrum reads it: every page and register the write must keep.
struct Machine {
    std::vector<Bytes> pages;
    std::vector<int> registers;
};

Machine MachineOf(libspectrum_id_t type, const Bytes& file) {
    std::string error;
    const SnapPtr snap = ReadSnap(type, file, error);
    EXPECT_TRUE(snap) << error;
    Machine m;
    if (!snap) return m;
    for (int p = 0; p < 8; ++p) {
        const libspectrum_byte* page = libspectrum_snap_pages(snap.get(), p);
        m.pages.push_back(page ? Bytes(page, page + 16384) : Bytes{});
    }
    libspectrum_snap* s = snap.get();
    m.registers = {libspectrum_snap_a(s),       libspectrum_snap_f(s),
                   libspectrum_snap_bc(s),      libspectrum_snap_de(s),
                   libspectrum_snap_hl(s),      libspectrum_snap_ix(s),
                   libspectrum_snap_sp(s),      libspectrum_snap_pc(s),
                   libspectrum_snap_i(s),       libspectrum_snap_im(s),
                   libspectrum_snap_out_ula(s), libspectrum_snap_out_128_memoryport(s),
                   libspectrum_snap_machine(s)};
    return m;
}

std::vector<Bytes> Banks(const ScreenImage& five, const ScreenImage& seven) {
    std::vector<Bytes> banks = test::Banks128();
    std::memcpy(banks[5].data(), &five, sizeof five);
    std::memcpy(banks[7].data(), &seven, sizeof seven);
    return banks;
}

TEST(ContainerWriterTest, ASnapshotKeepsItsMemoryAndRegisters) {
    const ScreenImage Other = test::RandomScreen(83);
    Bytes sna48 = test::Sna48(test::Memory48(Old));
    sna48[0] = 0x3F;   // I
    sna48[19] = 0x12;  // registers that must come back: IFF2, R, AF
    sna48[21] = 0x34;
    sna48[22] = 0x56;
    Bytes z80 = test::Z80Version3For128(Banks(Other, Old), 0x0B);
    z80[0] = 0x77;  // A
    struct Case {
        std::string name;
        libspectrum_id_t type;
        Bytes before;
        int page;  // the one the screen goes into
    };
    const Case cases[] = {
        {"a.sna", LIBSPECTRUM_ID_SNAPSHOT_SNA, sna48, 5},
        {"b.sna", LIBSPECTRUM_ID_SNAPSHOT_SNA, test::Sna128(Banks(Other, Old), 0x0F), 7},
        {"c.sna", LIBSPECTRUM_ID_SNAPSHOT_SNA, test::Sna128(Banks(Old, Other), 0x03), 5},
        {"d.z80", LIBSPECTRUM_ID_SNAPSHOT_Z80, test::Z80Version1(test::Memory48(Old), true), 5},
        {"e.z80", LIBSPECTRUM_ID_SNAPSHOT_Z80, z80, 7},
        {"f.szx", LIBSPECTRUM_ID_SNAPSHOT_SZX,
         test::Szx(2,
                   {{0, test::FillerPage(1)},
                    {1, test::FillerPage(2)},
                    {2, test::FillerPage(3)},
                    {3, test::FillerPage(4)},
                    {4, test::FillerPage(5)},
                    {5, Banks(Old, Other)[5]},
                    {6, test::FillerPage(6)},
                    {7, Banks(Old, Other)[7]}},
                   0x00),
         5},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        test::WriteBytes(dir / c.name, c.before);
        const IoStatus status = WriteScreenToContainer(dir / c.name, New);
        ASSERT_TRUE(status.ok) << status.Message();
        Machine want = MachineOf(c.type, c.before);
        std::memcpy(want.pages[c.page].data(), &New, sizeof New);
        const Machine got = MachineOf(c.type, test::ReadBytes(dir / c.name));
        EXPECT_EQ(got.registers, want.registers) << c.name;
        EXPECT_TRUE(got.pages == want.pages) << c.name;
        ScreenImage back{};
        ASSERT_TRUE(ReadContainerScreen(dir / c.name, back).ok) << c.name;
        EXPECT_EQ(test::BytesOf(back), test::BytesOf(New)) << c.name;
    }
}

TEST(ContainerWriterTest, AnSpFileHasOnlyItsScreenBytesReplaced) {
    test::TempDir dir;
    Bytes sp = test::Sp(test::Memory48(Old));
    sp[6] = 0x42;
    test::WriteBytes(dir / "a.sp", sp);
    ASSERT_TRUE(WriteScreenToContainer(dir / "a.sp", New).ok);
    Bytes want = sp;
    std::memcpy(want.data() + 38, &New, sizeof New);
    EXPECT_EQ(test::ReadBytes(dir / "a.sp"), want);
}

TEST(ContainerWriterTest, ANewTapeHoldsTheScreenAlone) {
    test::TempDir dir;
    ASSERT_TRUE(WriteScreenToContainer(dir / "Castle.tap", New).ok);
    EXPECT_EQ(test::ReadBytes(dir / "Castle.tap"), EncodeTap(New, "Castle    "));
    ASSERT_TRUE(WriteScreenToContainer(dir / "Castle.tzx", New).ok);
    const Bytes tzx = test::ReadBytes(dir / "Castle.tzx");
    ASSERT_GE(tzx.size(), 10u);
    EXPECT_EQ(Bytes(tzx.begin(), tzx.begin() + 8),
              Bytes({'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A}));
    const Bytes tap = EncodeTap(New, "Castle    ");
    // The same two blocks as the .tap, each behind a standard-speed block header.
    EXPECT_NE(std::search(tzx.begin(), tzx.end(), tap.begin() + 2, tap.begin() + 21), tzx.end());
    EXPECT_NE(std::search(tzx.begin(), tzx.end(), tap.begin() + 23, tap.end()), tzx.end());
    ScreenImage back{};
    ASSERT_TRUE(ReadContainerScreen(dir / "Castle.tzx", back).ok);
    EXPECT_EQ(test::BytesOf(back), test::BytesOf(New));
}

// A 48K .sna whose stack pointer is in the screen: its program counter is written there.
Bytes StackInScreen(Bytes sna) {
    sna[23] = 0x00;
    sna[24] = 0x50;  // SP 0x5000
    return sna;
}

// A 48K .z80 without the page for 49152 onwards, which libspectrum reads and cannot write.
Bytes MissingPage() {
    const Bytes memory = test::Memory48(Old);
    Bytes z80 = test::Z80Header23(23, 0);
    test::Append(z80, test::Z80Block(8, Bytes(memory.begin(), memory.begin() + 16384)));
    test::Append(z80, test::Z80Block(4, Bytes(memory.begin() + 16384, memory.begin() + 32768)));
    return z80;
}

// A 16K machine's .z80: 48K hardware with the "modify hardware" bit, and page 5 alone. With the
// screen changed, libspectrum 1.5's writer follows a null page on it.
Bytes SixteenK() {
    const Bytes memory = test::Memory48(Old);
    Bytes z80 = test::Z80Header23(23, 0);
    z80[37] = 0x80;
    test::Append(z80, test::Z80Block(8, Bytes(memory.begin(), memory.begin() + 16384)));
    return z80;
}

// A write that cannot be done says why, naming the file, and leaves it as it was.
TEST(ContainerWriterTest, ARefusedWriteLeavesTheFileAsItWas) {
    const Bytes sna = test::Sna48(test::Memory48(Old));
    struct Case {
        std::string name;
        Bytes before;
        std::string reason;
    };
    const Case cases[] = {
        {"a.snp", test::Snp(test::Memory48(Old)),
         "A screen cannot be written into a .snp file: it can only be read"},
        {"b.rzx", test::Rzx(sna, "SNA"),
         "A screen cannot be written into a .rzx file: it can only be read"},
        {"c.zxs", Bytes(100, 1),
         "A screen cannot be written into a .zxs file: it can only be read"},
        {"d.tap", test::Tap({HeaderBlock(0, 5, 10)}), "No screen in this tape"},
        {"e.z80", Bytes(20, 1), "Read beyond end of file"},
        {"f.tzx", Bytes(30, 'x'), "Not a TZX tape: it does not begin with \"ZXTape!\""},
        {"g.sp", Bytes(40, 'x'), "Not a snapshot: it does not begin with \"SP\""},
        {"i.z80", MissingPage(),
         "This snapshot lacks part of its machine's memory: it cannot be written back"},
        {"j.z80", SixteenK(), "A 16K Spectrum's snapshot cannot be written back"},
        {"h.sna", StackInScreen(sna),
         "The screen would not survive a write into this snapshot (its stack is in the screen)"},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        test::WriteBytes(dir / c.name, c.before);
        const IoStatus status = WriteScreenToContainer(dir / c.name, New);
        EXPECT_EQ(status.Message(), dir / c.name + ": " + c.reason);
        EXPECT_EQ(test::ReadBytes(dir / c.name), c.before) << c.name;
    }
    const IoStatus missing = WriteScreenToContainer(dir / "none.sna", New);
    EXPECT_EQ(missing.Message(), dir / "none.sna" +
                                     ": No such snapshot to write the screen into: a snapshot is "
                                     "not made from a screen alone (save it as .scr or .tap)");
    const IoStatus pzx = WriteScreenToContainer(dir / "new.pzx", New);
    EXPECT_EQ(pzx.Message(), dir / "new.pzx" + ": A new tape can only be a .tap or a .tzx");
    EXPECT_FALSE(std::filesystem::exists(dir / "none.sna"));
    EXPECT_FALSE(std::filesystem::exists(dir / "new.pzx"));
}

}  // namespace
}  // namespace qm
