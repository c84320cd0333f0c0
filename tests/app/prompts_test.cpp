#include "app/common/prompts.h"

#include <gtest/gtest.h>

#include "qstring_printer.h"

using namespace qm::app;

namespace {

TEST(PromptsTest, FileFiltersBecomeQtFilters) {
    EXPECT_EQ(QtFileFilter("ZX Specrum screen files (*.scr)|*.scr;*.SCR|All files|*.*"),
              QStringLiteral("ZX Specrum screen files (*.scr);;All files (*)"));
    EXPECT_EQ(QtFileFilter("ZX Specrum GigaScreen files (*.gsc,*.lce)|*.gsc;*.GSC;*.lce;*.LCE"),
              QStringLiteral("ZX Specrum GigaScreen files (*.gsc,*.lce) (*.gsc *.lce)"));
    EXPECT_EQ(QtFileFilter("BMP files (*.bmp)|*.BMP"), QStringLiteral("BMP files (*.bmp)"));
}

}  // namespace
