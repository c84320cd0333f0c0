#include "core/export/export_format.h"

#include <gtest/gtest.h>

#include <string>

#include "mode_printer.h"

namespace qm {
namespace {

// BMP stays first and worded as it always was; only GigaScreen adds the animation.
TEST(ExportFormatTest, EntriesOfEachMode) {
    const std::string still =
        "BitMap files (*.bmp)|*.BMP|PNG image (*.png)|*.png|GIF image (*.gif)|*.gif";
    for (const EditMode mode : AllEditModes) {
        SCOPED_TRACE(mode);
        const bool animated = mode == EditMode::Giga;
        EXPECT_EQ(ExportFilterOf(mode),
                  animated ? still + "|Animated GIF, both screens (*.gif)|*.gif" : still);
        const struct {
            int entry;
            ExportFormat format;
        } cases[] = {
            {0, ExportFormat::Bmp}, {1, ExportFormat::Png},
            {2, ExportFormat::Gif}, {3, animated ? ExportFormat::AnimatedGif : ExportFormat::Bmp},
            {4, ExportFormat::Bmp}, {-1, ExportFormat::Bmp},
        };
        for (const auto& c : cases)
            EXPECT_EQ(ExportFormatOfEntry(mode, c.entry), c.format) << c.entry;
    }
}

TEST(ExportFormatTest, NameGainsTheFormatsExtensionOnlyWhenItLacksIt) {
    const struct {
        const char* chosen;
        ExportFormat format;
        const char* written;
    } cases[] = {
        {"pic", ExportFormat::Png, "pic.png"},
        {"pic.PNG", ExportFormat::Png, "pic.PNG"},
        {"pic.bmp", ExportFormat::Png, "pic.bmp.png"},
        {"pic", ExportFormat::Bmp, "pic.bmp"},
        {"pic.Bmp", ExportFormat::Bmp, "pic.Bmp"},
        {"pic.png", ExportFormat::Gif, "pic.png.gif"},
        {"pic.gif", ExportFormat::Gif, "pic.gif"},
        {"pic", ExportFormat::AnimatedGif, "pic.gif"},
        {"anim.GIF", ExportFormat::AnimatedGif, "anim.GIF"},
        {"dir.png/pic", ExportFormat::Png, "dir.png/pic.png"},
        {"pic.scr", ExportFormat::Bmp, "pic.scr.bmp"},
        {"bmp", ExportFormat::Bmp, "bmp.bmp"},
        {"/a.bmp/b", ExportFormat::Bmp, "/a.bmp/b.bmp"},
        {"", ExportFormat::Bmp, ".bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFileName(c.chosen, c.format), c.written) << c.chosen;
}

}  // namespace
}  // namespace qm
