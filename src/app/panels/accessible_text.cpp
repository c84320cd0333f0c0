#include "app/panels/accessible_text.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace qm::app {
namespace {

// The name is the widget's accessibleName, or its value when it has none (a status panel is
// known by what it says).
class AccessibleTextWidget : public QAccessibleWidget {
public:
    AccessibleTextWidget(QWidget* widget, const AccessibleText& source)
        : QAccessibleWidget(widget, source.accessibleRole()), source_(source) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name: {
                const QString name = widget()->accessibleName();
                return name.isEmpty() ? source_.accessibleValue() : name;
            }
            case QAccessible::Value:
                return source_.accessibleValue();
            default:
                return QAccessibleWidget::text(t);
        }
    }

private:
    const AccessibleText& source_;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (const auto* source = dynamic_cast<const AccessibleText*>(widget))
        return new AccessibleTextWidget(widget, *source);
    return nullptr;
}

}  // namespace

AccessibleText::AccessibleText() {
    static const bool installed = (QAccessible::installFactory(&Factory), true);
    (void)installed;
}

QString ColourName(int paletteIndex) {
    static const char* const names[8] = {"black", "blue", "red",    "magenta",
                                         "green", "cyan", "yellow", "white"};
    const QString name = QString::fromLatin1(names[paletteIndex & 7]);
    return paletteIndex & 8 ? QStringLiteral("bright ") + name : name;
}

}  // namespace qm::app
