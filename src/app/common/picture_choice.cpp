#include "app/common/picture_choice.h"

#include <QStringList>

#include "app/common/prompts.h"
#include "core/formats/screen_choices.h"

namespace qm::app {

std::optional<std::string> AskPictureToOpen(QWidget* parent, const std::string& path) {
    const std::vector<ScreenChoice> choices = ScreenChoicesIn(path);
    if (choices.empty()) return std::string();
    QStringList labels;
    for (const ScreenChoice& choice : choices) labels << QString::fromStdString(choice.Label);
    const std::optional<int> picked = CurrentPrompts().chooseItem(
        parent, QStringLiteral("Load screen"), QStringLiteral("Picture to open:"), labels);
    if (!picked || *picked < 0 || *picked >= static_cast<int>(choices.size())) return std::nullopt;
    return choices[static_cast<std::size_t>(*picked)].Part;
}

}  // namespace qm::app
