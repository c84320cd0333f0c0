/*
 * Builds the forms over an editor given a folder that should not exist, and checks the window
 * title straight after creation.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/app_forms.h"
#include "app/main_window/tform1.h"
#include "core/editor.h"

using namespace qm::app;

namespace {

TEST(StartTest, MainWindowIsCreatedWithItsCaption) {
    auto editor = std::make_unique<qm::Editor>("/nonexistent-dir");
    AppForms forms = CreateForms(*editor);
    std::unique_ptr<TForm1> main(forms.Form1);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Quillmark"));
}

}  // namespace
