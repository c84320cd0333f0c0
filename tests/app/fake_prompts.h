#pragma once
#include <deque>
#include <optional>

#include "app/common/prompts.h"

using namespace qm::app;

// Answers the editor's questions and file dialogs from queues the test fills, and records what
// was asked. Install with ScopedPrompts.
class FakePrompts : public Prompts {
public:
    std::deque<std::optional<QString>> openAnswers;  // empty queue: cancelled
    std::deque<std::optional<QString>> saveAnswers;
    // The filter entry chosen with each save answer; empty queue: the first.
    std::deque<int> filterAnswers;
    std::deque<bool> okCancelAnswers;  // empty queue: OK
    std::deque<bool> yesNoAnswers;     // empty queue: Yes
    // Empty queue: Discard, so that a test that leaves work unsaved is not held up by it.
    std::deque<UnsavedAnswer> unsavedAnswers;
    std::deque<std::optional<QColor>> colourAnswers;
    QList<QColor> coloursOffered;  // the colour each colour dialog opened with
    std::deque<std::optional<int>> itemAnswers;  // empty queue: cancelled
    QList<QStringList> itemListsSeen;

    QStringList filtersSeen;
    QStringList presetsSeen;
    QStringList captionsSeen;
    QStringList questionsSeen;  // the texts of askYesNo and askSaveChanges, in order
    QStringList errorsSeen;
    QStringList infosSeen;

    std::optional<QString> openFile(QWidget*, const QString& filter) override {
        filtersSeen << filter;
        return take(openAnswers);
    }
    // A name answered is one the user chose and, when it exists, agreed to replace: the real
    // dialog asks that itself.
    std::optional<QString> saveFile(QWidget*, const QString& filter,
                                    const QString& preset) override {
        filtersSeen << filter;
        presetsSeen << preset;
        return take(saveAnswers);
    }
    std::optional<SaveChoice> saveFileAndFilter(QWidget* parent, const QString& filter,
                                                const QString& preset) override {
        const std::optional<QString> name = saveFile(parent, filter, preset);
        int entry = 0;
        if (!filterAnswers.empty()) {
            entry = filterAnswers.front();
            filterAnswers.pop_front();
        }
        if (!name) return std::nullopt;
        return SaveChoice{*name, entry};
    }
    bool askOkCancel(QWidget*, const QString& caption, const QString&) override {
        captionsSeen << caption;
        if (okCancelAnswers.empty()) return true;
        const bool answer = okCancelAnswers.front();
        okCancelAnswers.pop_front();
        return answer;
    }
    bool askYesNo(QWidget*, const QString& caption, const QString& text) override {
        captionsSeen << caption;
        questionsSeen << text;
        return takeOr(yesNoAnswers, true);
    }
    UnsavedAnswer askSaveChanges(QWidget*, const QString& name) override {
        questionsSeen << SaveChangesText(name);
        return takeOr(unsavedAnswers, UnsavedAnswer::Discard);
    }
    void showError(QWidget*, const QString& text) override { errorsSeen << text; }
    void showInfo(QWidget*, const QString& text) override { infosSeen << text; }
    std::optional<QColor> pickColour(QWidget*, const QColor& initial) override {
        coloursOffered << initial;
        return take(colourAnswers);
    }
    std::optional<int> chooseItem(QWidget*, const QString& caption, const QString&,
                                  const QStringList& items) override {
        captionsSeen << caption;
        itemListsSeen << items;
        return take(itemAnswers);
    }

private:
    template <typename T>
    static T takeOr(std::deque<T>& queue, T otherwise) {
        if (queue.empty()) return otherwise;
        const T answer = queue.front();
        queue.pop_front();
        return answer;
    }
    template <typename T>
    static std::optional<T> take(std::deque<std::optional<T>>& queue) {
        std::optional<T> answer;
        if (!queue.empty()) {
            answer = std::move(queue.front());
            queue.pop_front();
        }
        return answer;
    }
};

class ScopedPrompts {
public:
    explicit ScopedPrompts(Prompts& p) { SetPrompts(&p); }
    ~ScopedPrompts() { SetPrompts(nullptr); }
};
