#include <algorithm>
#include <cstdio>

#include "core/edit/brush_patterns.h"
#include "core/edit/cell_recolour.h"
#include "core/edit/tools/shapes.h"
#include "core/edit/tools/tool_plot.h"
#include "core/editor.h"

namespace qm {

namespace {

constexpr unsigned ModifierKeys = ssShift | ssAlt | ssCtrl;

bool OnScreen(int x, int y) {
    return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight;
}

// The mask a drag sets: Shift wins over Alt, Alt over Ctrl.
int MaskOfKeys(unsigned shift) {
    return (shift & ssShift) ? MaskInterlace : (shift & ssAlt) ? MaskScreen2 : MaskScreen1;
}

const char* MaskCaption(int value) {
    switch (value) {
        case MaskScreen1:
            return "  Screen1";
        case MaskScreen2:
            return "  Screen2";
        default:
            return "  Interlace";
    }
}

}  // namespace

void Editor::PressOnView(int button, unsigned shift, int x, int y) {
    if (floating_ || CurrentTool != Tool::Brush) {
        ToolMouseDown(button == ButtonRight, shift, x, y);
        return;
    }
    dragAt_ = PixelPoint{x, y};
    maskAtDrag_ = false;
    // A press with a modifier key starts a mask drag in IFLI, never a stroke.
    if (shift & ModifierKeys) return;
    strokeButton_ = button == ButtonRight    ? ButtonRight
                   : button == ButtonMiddle ? ButtonMiddle
                                            : ButtonLeft;
    drawing_ = true;
    StampBrush(x, y);
}

void Editor::MoveOnView(unsigned shift, int x, int y) {
    UpdateStatusCoordinates(x, y);
    if (toolDrag_ != ToolDrag::None) {
        ToolMouseMove(shift, x, y);
        return;
    }
    // The pointer jumps between events when dragged fast: the stroke and the mask run join
    // this point to the last one, and a stroke carried on after a mask drag starts where it ended.
    const bool maskDrag =
        Current().Traits().HasMask && (shift & ssLeft) && (shift & ModifierKeys);
    if (maskDrag) {
        SetMaskLine(y, MaskOfKeys(shift));
    } else if (drawing_) {
        StrokeBrush(dragAt_.value_or(PixelPoint{x, y}), {x, y});
    }
    dragAt_.reset();
    if (maskDrag || drawing_) dragAt_ = PixelPoint{x, y};
    maskAtDrag_ = maskDrag;
}

void Editor::ReleaseOnView(int, unsigned, int, int) {
    if (toolDrag_ != ToolDrag::None || CurrentTool != Tool::Brush) {
        ToolMouseUp();
        return;
    }
    drawing_ = false;
    dragAt_.reset();
    TakeSnapshot();
}

// "12(1),6(0)": pixel column and its cell column, pixel row and its cell row; in IFLI the mask
// of the row follows, as long as the pointer is over one of the picture's rows.
void Editor::UpdateStatusCoordinates(int x, int y) {
    const char* mask = "";
    if (Current().Traits().HasMask && y >= 0 && y < ScreenHeight) mask = MaskCaption(Current().Mask[y]);
    char text[64];
    std::snprintf(text, sizeof text, "%d(%d),%d(%d)%s", x, x / 8, y, y / 8, mask);
    statusCoordinates_.assign(text);
}

void Editor::StampBrush(int x, int y) {
    if (!Current().Drawn()) return;  // FlashColor has no drawing
    CellSet cells;
    PaintStamp({x, y}, cells);
    MarkRect(RecolourCells(CurrentToolTarget(), cells));
}

// A stamp at every point of the line after from, which the last step stamped already: with
// Merge a second stamp there would undo it. The cells are recoloured once for the whole step,
// which leaves them as plotting each pixel in turn would (see PlotPixels), and only the cells
// the stamps touched.
void Editor::StrokeBrush(PixelPoint from, PixelPoint to) {
    if (!Current().Drawn()) return;
    const int reach = BrushSide(brushSize_) - 1;  // a stamp left of or above the screen
    const ScreenRect starts{-reach, -reach, ScreenWidth, ScreenHeight};
    CellSet cells;
    ForEachLinePixel(from, to, starts, [&](PixelPoint p) {
        if (p != from) PaintStamp(p, cells);
    });
    MarkRect(RecolourCells(CurrentToolTarget(), cells));
}

// The brush's square at (x, y) through its pattern, painted on the current mode's screens
// without recolouring; the cells painted are added to cells.
void Editor::PaintStamp(PixelPoint at, CellSet& cells) {
    ModeDocument& d = Current();
    const BrushPattern& pattern = PatternOf(brushShape_);
    const int size = BrushSide(brushSize_);
    const bool right = strokeButton_ == ButtonRight;
    const bool two = d.TwoScreens();
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            const int px = at.X + i, py = at.Y + j;
            if (!OnScreen(px, py) || !PatternAllows(pattern, px, py)) continue;
            PaintPixel(d.Planes[0], d.Pens[0], px, py, right);
            if (two) PaintPixel(d.Planes[1], d.Pens[1], px, py, right);
            cells.Add(px / 8, py / 8);
        }
    }
}

// Every screen of the mode changes, whatever an IFLI row's mask says: the mask decides only what
// is shown. The views show the mode's picture only when it is the current mode; the text tool
// plots the Normal screen from any mode, and its final refresh shows the current mode again.
void Editor::Plot(qm::EditMode mode, int x, int y) {
    if (!OnScreen(x, y)) return;
    ModeDocument& d = Doc(mode);
    if (!d.Drawn()) return;
    const bool right = strokeButton_ == ButtonRight;
    PaintPixel(d.Planes[0], d.Pens[0], x, y, right);
    if (d.TwoScreens()) PaintPixel(d.Planes[1], d.Pens[1], x, y, right);
    FinishPlot(d.Plot(), x, y, &d == &Current());
}

// Recolours the plotted pixel's cell and puts back its grid dot, which the recolouring may
// have painted over; reports the cell as changed only when a view pixel really changed.
void Editor::FinishPlot(const PlotTarget& target, int x, int y, bool shown) {
    const int col = x / 8, row = y / 8;
    if (!shown) {
        RecolourCell(target, space_.Palette, col, row, nullptr, nullptr);
        return;
    }
    bool written = RecolourCell(target, space_.Palette, col, row, &editView_, &previewView_);
    if (space_.Grid) {
        ViewPixel& dot = editView_.At(col * 8, row * 8);
        const ViewPixel white = ToViewPixel(0xFFFFFF);
        if (dot != white) {
            dot = white;
            written = true;
        }
    }
    if (written) Mark(col * 8, row * 8, col * 8 + 8, row * 8 + 8);
}

}  // namespace qm
