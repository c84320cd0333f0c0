/*
 * MakeHobeta is checked against a header built by hand, and ListHobeta and FileBytes must get the
 * name, type, addresses and data back out of such a file. A bad checksum and a short file are told
 * apart: the first still lists its file with a warning, the second gives an error and no files.
 */
#include "core/formats/hobeta_file.h"

#include <gtest/gtest.h>

#include "file_bytes.h"

namespace qm {
namespace {

using test::Bytes;

// "pic" CODE 16384,6912 in 27 sectors: the header bytes sum to 661, and 661 * 257 + (0 + 1 + ...
// + 14) = 169982 = 0x297FE.
const Bytes PicHeader{'p',  'i',  'c',  ' ',  ' ',  ' ', ' ',  ' ', 'C',
                      0x00, 0x40, 0x00, 0x1B, 0x00, 27,  0xFE, 0x97};

// Words in the header are stored low byte first: 16384 is 00 40, 6912 is 00 1B and the checksum's
// low 16 bits, 0x97FE, are FE 97.
TEST(HobetaFileTest, MakesTheHeaderWithItsChecksumAndWholeSectors) {
    const Bytes screen = test::RandomBytes(6912, 1);
    const Bytes file = MakeHobeta("pic", screen);
    ASSERT_EQ(file.size(), 17u + 27 * 256);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 17), PicHeader);
    EXPECT_EQ(Bytes(file.begin() + 17, file.end()), screen);

    // 6145 = 24 * 256 + 1, so the last sector holds one data byte and 255 zeros.
    const Bytes bitmap = MakeHobeta("b", Bytes(6144 + 1, 7));  // one byte into a 25th sector
    EXPECT_EQ(bitmap.size(), 17u + 25 * 256);
    EXPECT_EQ(bitmap[17 + 6144], 7);
    EXPECT_EQ(bitmap.back(), 0);
}

TEST(HobetaFileTest, ReadsAHandBuiltFile) {
    Bytes file = PicHeader;
    const Bytes screen = test::RandomBytes(6912, 2);
    file.insert(file.end(), screen.begin(), screen.end());  // without its padding, as some are
    const TrdosListing listing = ListHobeta(file);
    ASSERT_TRUE(listing.Ok()) << listing.Error;
    EXPECT_TRUE(listing.Warnings.empty());
    ASSERT_EQ(listing.Files.size(), 1u);
    const TrdosFile& f = listing.Files[0];
    EXPECT_EQ(f.Name, "pic");
    EXPECT_EQ(f.Type, 'C');
    EXPECT_EQ(f.Start, 16384);
    EXPECT_EQ(f.Length, 6912);
    EXPECT_EQ(f.Sectors, 27);
    const auto bytes = FileBytes(file, f);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), screen);
}

TEST(HobetaFileTest, AWrongChecksumWarnsAndShortFilesAreRefused) {
    Bytes wrong = MakeHobeta("pic", Bytes(6912, 1));
    // Flips one bit in the checksum's high byte; header fields and data stay intact.
    wrong[16] ^= 0x80;
    const TrdosListing warned = ListHobeta(wrong);
    ASSERT_TRUE(warned.Ok()) << warned.Error;
    ASSERT_EQ(warned.Warnings.size(), 1u);
    EXPECT_NE(warned.Warnings[0].find("checksum"), std::string::npos);
    EXPECT_EQ(warned.Files.size(), 1u);

    const Bytes good = MakeHobeta("pic", Bytes(6912, 1));
    // The cuts lie on the limits: no bytes, one short of the header, and one short of the data
    // length.
    const std::pair<std::size_t, const char*> cuts[] = {
        {0, "shorter than its 17-byte header"},
        {16, "shorter than its 17-byte header"},
        {17 + 6911, "holds 6911 bytes after its header where the header gives 6912"},
    };
    for (const auto& [size, reason] : cuts) {
        const TrdosListing listing = ListHobeta(Bytes(good.begin(), good.begin() + size));
        EXPECT_NE(listing.Error.find(reason), std::string::npos) << size << ": " << listing.Error;
        EXPECT_TRUE(listing.Files.empty());
    }
}

}  // namespace
}  // namespace qm
