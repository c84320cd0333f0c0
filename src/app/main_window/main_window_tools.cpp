#include <QButtonGroup>
#include <QKeySequence>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <algorithm>

#include "app/main_window/main_window.h"
#include "app/views/edit_image.h"
#include "core/editor.h"

// The drawing tools' buttons, in a row under the mode panels, and their keys.

namespace qm::app {

namespace {

struct ToolButton {
    qm::Tool tool;
    const char* name;  // the object name
    const char* caption;
    const char* glyph;  // the button's face
    const char* key;
    const char* hint = "";  // after the caption and key in the tooltip
};

const ToolButton ToolButtons[] = {
    {.tool = qm::Tool::Brush, .name = "ToolBrush", .caption = "Brush", .glyph = "B", .key = "B"},
    {.tool = qm::Tool::Line, .name = "ToolLine", .caption = "Line", .glyph = "/", .key = "L"},
    {.tool = qm::Tool::Rectangle,
     .name = "ToolRectangle",
     .caption = "Rectangle",
     .glyph = "\u25A1",
     .key = "R"},
    {.tool = qm::Tool::FilledRectangle,
     .name = "ToolFilledRectangle",
     .caption = "Filled rectangle",
     .glyph = "\u25A0",
     .key = "Shift+R"},
    {.tool = qm::Tool::Ellipse,
     .name = "ToolEllipse",
     .caption = "Ellipse",
     .glyph = "\u25CB",
     .key = "E"},
    {.tool = qm::Tool::FilledEllipse,
     .name = "ToolFilledEllipse",
     .caption = "Filled ellipse",
     .glyph = "\u25CF",
     .key = "Shift+E"},
    {.tool = qm::Tool::Fill,
     .name = "ToolFill",
     .caption = "Fill",
     .glyph = "F",
     .key = "F",
     .hint =
         " \u2013 in Normal mode it follows set and unset pixels, not colours, as a Spectrum fill "
         "does"},
    {.tool = qm::Tool::Select, .name = "ToolSelect", .caption = "Select", .glyph = "S", .key = "S"},
    {.tool = qm::Tool::ColourCells,
     .name = "ToolColourCells",
     .caption = "Colour cells",
     .glyph = "C",
     .key = "C"},
    {.tool = qm::Tool::PickColour,
     .name = "ToolPickColour",
     .caption = "Pick colour",
     .glyph = "I",
     .key = "I"},
    {.tool = qm::Tool::Border,
     .name = "ToolBorder",
     .caption = "Border",
     .glyph = "\u25A3",
     .key = "O",
     .hint = " \u2013 paints the border of the border modes in its 8-pixel blocks"},
};

constexpr int ToolSide = 25;
constexpr int ToolRowLeft = 6;  // in line with the panels' frames
constexpr int PanelsTop = 230;
constexpr int ToolRowGap = 4;

}  // namespace

void MainWindow::buildDrawingTools() {
    drawingTools_ = new QWidget(client_);
    drawingTools_->setObjectName(QStringLiteral("DrawingTools"));
    drawingTools_->resize(ToolSide * std::size(ToolButtons), ToolSide);
    auto* group = new QButtonGroup(drawingTools_);
    group->setExclusive(true);
    int x = 0;
    for (const ToolButton& t : ToolButtons) {
        auto* b = new QPushButton(QString::fromUtf8(t.glyph), drawingTools_);
        b->setObjectName(QString::fromLatin1(t.name));
        b->setGeometry(x, 0, ToolSide, ToolSide);
        x += ToolSide;
        b->setCheckable(true);
        b->setChecked(t.tool == editor_.CurrentTool());
        b->setAccessibleName(QString::fromUtf8(t.caption));
        b->setToolTip(QStringLiteral("%1 (%2)%3")
                          .arg(QString::fromUtf8(t.caption), QString::fromLatin1(t.key),
                               QString::fromUtf8(t.hint)));
        b->setFocusPolicy(Qt::NoFocus);
        group->addButton(b);
        const qm::Tool tool = t.tool;
        connect(b, &QPushButton::toggled, this, [this, tool](bool on) {
            if (!on) return;
            editor_.SetTool(tool);
            showChanges();
        });
        // The window's: a click on a swatch or a panel takes the focus from the edit view. A text
        // field that has the focus takes the letters for itself.
        auto* key = new QShortcut(QKeySequence(QString::fromLatin1(t.key)), this);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, b, &QPushButton::click);
    }
    const auto viewKey = [this](QKeySequence keys, auto action) {
        auto* key = new QShortcut(keys, Image2);
        key->setContext(Qt::WidgetShortcut);
        connect(key, &QShortcut::activated, this, [this, action] {
            action(editor_);
            showChanges();
        });
    };
    viewKey(QKeySequence(Qt::Key_Escape), [](qm::Editor& e) { e.EscapePressed(); });
    viewKey(QKeySequence(Qt::Key_Return), [](qm::Editor& e) { e.CommitFloating(); });
    viewKey(QKeySequence(Qt::Key_Enter), [](qm::Editor& e) { e.CommitFloating(); });
    placeDrawingTools(modePanel(qm::EditMode::Normal)->height());
}

// The border tool is offered only where the picture has a border; leaving such a mode, the editor
// goes back to the brush, and the buttons follow it.
void MainWindow::showTools() {
    if (!drawingTools_) return;  // still being built
    for (const ToolButton& t : ToolButtons) {
        auto* b = drawingTools_->findChild<QPushButton*>(QString::fromLatin1(t.name));
        if (t.tool == qm::Tool::Border) b->setEnabled(editor_.Space().Current().HasBorder());
        if (t.tool == editor_.CurrentTool() && !b->isChecked()) {
            const QSignalBlocker quiet(b);  // the editor has the tool already
            b->setChecked(true);
        }
    }
}

// A row under the tallest mode panel's controls: the narrow column beside the preview is taken
// by the panels from their top down, and would hide their right edge. A window too short for
// both gives the panels less height, and they scroll. Returns the panels' height.
int MainWindow::placeDrawingTools(int panelHeight) {
    if (!drawingTools_) return panelHeight;
    int tallest = 0;
    for (const qm::EditMode mode : qm::AllEditModes)
        tallest = std::max(tallest, modePanel(mode)->widget()->height());
    const int row = ToolRowGap + ToolSide;
    if (panelHeight < tallest + row) panelHeight = std::max(0, panelHeight - row);
    drawingTools_->move(ToolRowLeft, PanelsTop + std::min(panelHeight, tallest) + ToolRowGap);
    drawingTools_->raise();  // above the mode panels' scroll areas
    return panelHeight;
}

}  // namespace qm::app
