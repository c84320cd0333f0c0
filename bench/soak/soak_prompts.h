#pragma once
#include <random>

#include "app/common/prompts.h"

namespace qm::soak {

// Answers every question of the window from the soak's own files, and only counts what the
// window reports, so the answers cost no memory however long the run.
class SoakPrompts : public app::Prompts {
public:
    SoakPrompts(std::mt19937& random, const QStringList& openable, const QString& saveFolder)
        : random_(random), openable_(openable), saveFolder_(saveFolder) {}

    std::optional<QString> openFile(QWidget*, const QString&) override {
        const auto pick = std::uniform_int_distribution<int>(0, openable_.size())(random_);
        if (pick == openable_.size()) return std::nullopt;  // cancelled
        return openable_[pick];
    }
    std::optional<QString> saveFile(QWidget*, const QString&, const QString&) override {
        const int pick = std::uniform_int_distribution<int>(0, 3)(random_);
        if (pick == 3) return std::nullopt;
        return saveFolder_ + QStringLiteral("/saved%1.scr").arg(pick);
    }
    bool askOkCancel(QWidget*, const QString&, const QString&) override {
        return std::bernoulli_distribution(0.5)(random_);
    }
    void showError(QWidget*, const QString&) override { ++errors; }
    void showInfo(QWidget*, const QString&) override {}
    std::optional<QColor> pickColour(QWidget*, const QColor&) override {
        return QColor::fromRgb(std::uniform_int_distribution<unsigned>(0, 0xFFFFFF)(random_));
    }
    // Any item, or none as a cancelled list.
    std::optional<int> chooseItem(QWidget*, const QString&, const QString&,
                                  const QStringList& items) override {
        const int picked = std::uniform_int_distribution<int>(-1, int(items.size()) - 1)(random_);
        if (picked < 0) return std::nullopt;
        return picked;
    }

    long errors = 0;

private:
    std::mt19937& random_;
    const QStringList& openable_;
    QString saveFolder_;
};

}  // namespace qm::soak
