#include <gtest/gtest.h>

#include "app/common/prompts.h"
#include "qstring_printer.h"

namespace {

TEST(PromptsTest, FileFiltersBecomeQtFilters) {
    EXPECT_EQ(qtFileFilter("ZX Specrum screen files (*.scr)|*.scr;*.SCR|All files|*.*"),
              QStringLiteral("ZX Specrum screen files (*.scr);;All files (*)"));
    EXPECT_EQ(qtFileFilter("ZX Specrum GigaScreen files (*.gsc,*.lce)|*.gsc;*.GSC;*.lce;*.LCE"),
              QStringLiteral("ZX Specrum GigaScreen files (*.gsc,*.lce) (*.gsc *.lce)"));
    EXPECT_EQ(qtFileFilter("BMP files (*.bmp)|*.BMP"), QStringLiteral("BMP files (*.bmp)"));
}

}  // namespace
