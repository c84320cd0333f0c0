#include "core/formats/trdos_disk.h"

#include <gtest/gtest.h>

#include "trdos_builder.h"

namespace qm {
namespace {

using test::Bytes;
using test::DiskFile;

std::vector<DiskFile> SampleFiles() {
    return {
        {"boot", 'B', 120, test::RandomBytes(130, 1)},
        {"pic", 'C', 16384, test::RandomBytes(6912, 2)},
        {"old", 'C', 32768, test::RandomBytes(300, 3), true},
        {"giga", 'C', 16384, test::RandomBytes(13824, 4)},
    };
}

Bytes BytesOfFile(const Bytes& image, const TrdosFile& file) {
    const auto bytes = FileBytes(image, file);
    return Bytes(bytes.begin(), bytes.end());
}

TEST(TrdosDiskTest, ListsTheLiveFilesOfWholeAndCutImages) {
    const auto files = SampleFiles();
    for (const bool whole : {true, false}) {
        const Bytes image = test::Trd(files, 0x16, 2560, whole);
        const TrdosListing listing = ListTrd(image);
        ASSERT_TRUE(listing.Ok()) << listing.Error;
        EXPECT_TRUE(listing.Warnings.empty());
        ASSERT_EQ(listing.Files.size(), 3u);  // the deleted one left out
        const int live[] = {0, 1, 3};
        for (int i = 0; i < 3; ++i) {
            const TrdosFile& f = listing.Files[i];
            const DiskFile& made = files[live[i]];
            EXPECT_EQ(f.Name, made.Name);
            EXPECT_EQ(f.Type, made.Type);
            EXPECT_EQ(f.Start, made.Start);
            EXPECT_EQ(f.Length, made.Data.size());
            EXPECT_EQ(f.Sectors, (made.Data.size() + 255) / 256);
            EXPECT_EQ(BytesOfFile(image, f), made.Data) << f.Name;
        }
        // boot takes sector 16, pic the next 27, the deleted file 2: giga starts at sector 46.
        EXPECT_EQ(listing.Files[2].Offset, 46u * 256);
    }
}

TEST(TrdosDiskTest, CountsThatDisagreeWithTheCatalogueAreWarnings) {
    Bytes image = test::Trd(SampleFiles());
    image[0x8E4] = 9;
    image[0x8E5] = 1;
    const TrdosListing listing = ListTrd(image);
    ASSERT_TRUE(listing.Ok()) << listing.Error;
    ASSERT_EQ(listing.Warnings.size(), 2u);
    EXPECT_NE(listing.Warnings[0].find("counts 9 files"), std::string::npos);
    EXPECT_NE(listing.Warnings[1].find("free sectors"), std::string::npos);
}

TEST(TrdosDiskTest, RefusesCataloguesThatPointWhereNoFileCanBe) {
    const Bytes good = test::Trd(SampleFiles(), 0x16, 2560, false);
    struct Case {
        const char* what;
        std::vector<std::pair<std::size_t, std::uint8_t>> edits;
        const char* reason;
    };
    // Entry 1 is pic (sectors 17..43), entry 3 giga (46..99); the first free sector is 100.
    const Case cases[] = {
        {"no TR-DOS mark", {{0x8E7, 0x00}}, "no TR-DOS mark"},
        {"first free sector past the track", {{0x8E1, 16}}, "first free sector is out of range"},
        {"first free sector in the catalogue",
         {{0x8E2, 0}},
         "first free sector lies in the catalogue"},
        {"sector past the track", {{16 + 14, 16}}, "starts at sector 16"},
        {"in the catalogue track", {{16 + 15, 0}}, "lies in the catalogue"},
        {"longer than its sectors", {{16 + 13, 26}}, "longer than its 26 sectors"},
        {"beyond the free space", {{16 * 3 + 15, 100}}, "free space"},
        {"over another file", {{16 * 3 + 14, 6}}, "overlap"},
        {"beyond the cut image", {{0x8E2, 100}, {16 + 15, 90}}, "beyond the end of the disk image"},
    };
    for (const Case& c : cases) {
        Bytes image = good;
        for (const auto& [at, value] : c.edits) image[at] = value;
        const TrdosListing listing = ListTrd(image);
        EXPECT_FALSE(listing.Ok()) << c.what;
        EXPECT_NE(listing.Error.find(c.reason), std::string::npos)
            << c.what << ": " << listing.Error;
        EXPECT_TRUE(listing.Files.empty()) << c.what;
    }
    EXPECT_FALSE(ListTrd(Bytes(0x8FF, 0)).Ok());
}

TEST(TrdosDiskTest, ADeletedEntryIsNotHeldToItsSectors) {
    Bytes image = test::Trd(SampleFiles());
    image[16 * 2 + 14] = 0;  // old, deleted: over pic, in the catalogue track
    image[16 * 2 + 15] = 0;
    const TrdosListing listing = ListTrd(image);
    ASSERT_TRUE(listing.Ok()) << listing.Error;
    EXPECT_EQ(listing.Files.size(), 3u);
}

TEST(TrdosDiskTest, NoCutOrDamagedImageIsReadOutOfBounds) {
    const Bytes good = test::Trd(SampleFiles(), 0x16, 2560, false);
    const auto inBounds = [](const Bytes& image) {
        const TrdosListing listing = ListTrd(image);
        for (const TrdosFile& f : listing.Files)
            if (f.Offset + f.Length > image.size()) return false;
        return true;
    };
    for (std::size_t size = 0; size <= good.size(); size += 64)
        EXPECT_TRUE(inBounds(Bytes(good.begin(), good.begin() + size))) << size;
    // Every catalogue byte of every file set to each of a few values.
    for (std::size_t at = 0; at < 16 * 5; ++at) {
        for (const std::uint8_t value : {0x00, 0x01, 0x0F, 0x10, 0x7F, 0xFF}) {
            Bytes image = good;
            image[at] = value;
            EXPECT_TRUE(inBounds(image)) << at << " " << int(value);
        }
    }
}

TEST(TrdosDiskTest, ReplacingAFileOfTheSameSectorsChangesOnlyItsBytes) {
    Bytes image = test::Trd(SampleFiles());
    const Bytes before = image;
    const Bytes screen = test::RandomBytes(6912, 9);
    ASSERT_EQ(PutFileInTrd(image, "pic", screen), "");
    Bytes expected = before;
    std::copy(screen.begin(), screen.end(), expected.begin() + 17 * 256);
    EXPECT_EQ(image, expected);
}

TEST(TrdosDiskTest, AddingAFileKeepsEveryOtherAndSetsTheCatalogueAndCounts) {
    Bytes image = test::Trd(SampleFiles(), 0x16, 2560, false);
    const Bytes before = image;
    const std::size_t firstFree = image[0x8E2] * 16 + image[0x8E1];  // 16 + 1 + 27 + 2 + 54 = 100
    ASSERT_EQ(firstFree, 100u);
    const Bytes screen = test::RandomBytes(6144, 10);
    ASSERT_EQ(PutFileInTrd(image, "A very long name", screen), "");

    ASSERT_EQ(image.size(), (firstFree + 24) * 256);  // the cut image grows to the new file's end
    const Bytes entry(image.begin() + 16 * 4, image.begin() + 16 * 5);
    const Bytes expectedEntry{'A', ' ',  'v',  'e',  'r',  'y', ' ',      'l',
                              'C', 0x00, 0x40, 0x00, 0x18, 24,  100 % 16, 100 / 16};
    EXPECT_EQ(entry, expectedEntry);
    EXPECT_EQ(image[16 * 5], 0);  // the catalogue still ends after it
    EXPECT_EQ(image[0x8E1], 124 % 16);
    EXPECT_EQ(image[0x8E2], 124 / 16);
    EXPECT_EQ(image[0x8E4], 5);
    EXPECT_EQ(image[0x8E5] | image[0x8E6] << 8, 2560 - 124);
    EXPECT_EQ(Bytes(image.begin() + firstFree * 256, image.end()), screen);
    // Nothing else moved: the other entries, the rest of the disk information, the files.
    for (std::size_t i = 0; i < before.size(); ++i) {
        const bool changed = (i >= 16 * 4 && i <= 16 * 5) || i == 0x8E1 || i == 0x8E2 ||
                             i == 0x8E4 || i == 0x8E5 || i == 0x8E6;
        if (!changed) {
            ASSERT_EQ(image[i], before[i]) << "byte " << i;
        }
    }
    const TrdosListing listing = ListTrd(image);
    ASSERT_TRUE(listing.Ok()) << listing.Error;
    EXPECT_TRUE(listing.Warnings.empty());
    ASSERT_EQ(listing.Files.size(), 4u);
    EXPECT_EQ(BytesOfFile(image, listing.Files[3]), screen);
}

TEST(TrdosDiskTest, AFileThatNoLongerFitsItsSectorsIsDeletedAndAddedAgain) {
    Bytes image = test::Trd(SampleFiles());
    const Bytes screen = test::RandomBytes(14080, 11);
    ASSERT_EQ(PutFileInTrd(image, "pic", screen), "");
    EXPECT_EQ(image[16], 0x01);  // deleted where it was
    EXPECT_EQ(image[0x8F4], 2);  // with the one deleted before
    const TrdosListing listing = ListTrd(image);
    ASSERT_TRUE(listing.Ok()) << listing.Error;
    EXPECT_TRUE(listing.Warnings.empty());
    ASSERT_EQ(listing.Files.size(), 3u);
    EXPECT_EQ(listing.Files[2].Name, "pic");
    EXPECT_EQ(listing.Files[2].Sectors, 55);
    EXPECT_EQ(BytesOfFile(image, listing.Files[2]), screen);
    EXPECT_EQ(BytesOfFile(image, listing.Files[0]), SampleFiles()[0].Data);
}

TEST(TrdosDiskTest, ADiskWithoutRoomIsRefusedAndLeftAsItWas) {
    // A 40-track single-sided disk (640 sectors) with 26 free; a full catalogue.
    const std::vector<DiskFile> nearlyFull = {{"big1", 'C', 0, Bytes(255 * 256, 5)},
                                              {"big2", 'C', 0, Bytes(255 * 256, 6)},
                                              {"big3", 'C', 0, Bytes(88 * 256, 7)}};
    std::vector<DiskFile> many(128, DiskFile{"f", 'C', 0, Bytes(10, 1)});
    struct Case {
        Bytes image;
        const char* reason;
    };
    // An empty disk whose first free sector is in the catalogue track: a file written there
    // would overwrite the catalogue.
    Bytes freeInCatalogue = test::Trd({});
    freeInCatalogue[0x8E2] = 0;
    const Case cases[] = {
        {test::Trd(nearlyFull, 0x19, 640), "No room on the disk: 27 sectors needed, 26 free"},
        {test::Trd(many), "catalogue is full"},
        {freeInCatalogue, "first free sector lies in the catalogue track"},
    };
    for (const Case& c : cases) {
        Bytes image = c.image;
        EXPECT_NE(PutFileInTrd(image, "new", test::RandomBytes(6912, 7)).find(c.reason),
                  std::string::npos);
        EXPECT_EQ(image, c.image);
    }
}

TEST(TrdosDiskTest, ABlankDiskTakesAFile) {
    Bytes image = BlankTrd();
    ASSERT_EQ(image.size(), 655360u);
    const TrdosListing empty = ListTrd(image);
    ASSERT_TRUE(empty.Ok()) << empty.Error;
    EXPECT_TRUE(empty.Files.empty());
    EXPECT_TRUE(empty.Warnings.empty());
    const Bytes screen = test::RandomBytes(6912, 8);
    ASSERT_EQ(PutFileInTrd(image, "pic", screen), "");
    const TrdosListing listing = ListTrd(image);
    ASSERT_EQ(listing.Files.size(), 1u);
    EXPECT_EQ(listing.Files[0].Offset, 16u * 256);
    EXPECT_EQ(BytesOfFile(image, listing.Files[0]), screen);
}

}  // namespace
}  // namespace qm
