#include "app/import/import_picture_read.h"

#include <gtest/gtest.h>

#include <string>

#include "memory_limit.h"
#include "png_rows_writer.h"
#include "temp_dir.h"

namespace {

// The Import dialog's read, off the window's thread, when the picture's memory runs short: in its
// decoding, or in the picture the dialog keeps of it. Either way the dialog gets the message and
// no picture.
TEST(ImportPictureReadTest, APictureTheMemoryCannotHoldComesBackAsTheMessage) {
    QM_SKIP_UNDER_ADDRESS_SANITIZER();
    const qm::test::TempDir dir;
    const std::string path = dir / "big.png";
    // 4000 x 4000: 64 MB decoded, as much again kept.
    ASSERT_TRUE(qm::test::WritePngRows(path, 4000, 4000, false, [](int x, int y) {
        return std::uint32_t(x & 255) << 16 | std::uint32_t(y & 255);
    }));
    const std::string message = "Not enough memory to read " + path + " (4000 \u00D7 4000)";
    for (const std::uint64_t extra : {32ull << 20, 100ull << 20}) {
        const std::string said = qm::test::WithLittleMemory(extra, [&] {
            const qm::app::ImportPictureRead read =
                qm::app::ReadImportPicture(QString::fromStdString(path));
            return read.Error.toStdString() + (read.Whole || !read.Corner.isNull() ? " kept" : "");
        });
        EXPECT_EQ(said, message) << (extra >> 20) << " MB";
    }
    // With the memory it needs, the same picture is read.
    const qm::app::ImportPictureRead read =
        qm::app::ReadImportPicture(QString::fromStdString(path));
    EXPECT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
    ASSERT_TRUE(read.Whole);
    EXPECT_EQ(read.Whole->Source().Width, 4000);
}

}  // namespace
