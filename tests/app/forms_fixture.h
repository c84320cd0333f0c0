#pragma once
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstring>
#include <memory>

#include "app/app_forms.h"
#include "app/main_window/main_window.h"
#include "core/editor.h"
#include "fake_prompts.h"
#include "qstring_printer.h"

using namespace qm::app;

inline bool SameScreen(const qm::ScreenImage& a, const qm::ScreenImage& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// An editor started in a folder of its own, the program's windows over it (all hidden), and
// prompts the test answers.
class FormsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        editor = std::make_unique<qm::Editor>(dir.path().toStdString());
        editor->Start();
        forms = CreateForms(*editor);
        main.reset(forms.Window);
        editor->TakeChanges();
    }

    QString pathOf(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    std::unique_ptr<qm::Editor> editor;
    AppForms forms;
    std::unique_ptr<MainWindow> main;
    FakePrompts fake;
    ScopedPrompts scoped{fake};
};
