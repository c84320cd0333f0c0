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
    StrokeButton = button == ButtonRight    ? ButtonRight
                   : button == ButtonMiddle ? ButtonMiddle
                                            : ButtonLeft;
    Drawing = 1;
    StampBrush(x, y);
}

void Editor::MoveOnView(unsigned shift, int x, int y) {
    MouseX = x;
    MouseY = y;
    UpdateStatusCoordinates(x, y);
    if (toolDrag_ != ToolDrag::None) {
        ToolMouseMove(shift, x, y);
        return;
    }
    // The pointer jumps between events when dragged fast: the stroke and the mask run join
    // this point to the last one, and a stroke carried on after a mask drag starts where it ended.
    const bool maskDrag =
        TraitsOf(EditMode).HasMask && (shift & ssLeft) && (shift & ModifierKeys);
    if (maskDrag) {
        SetMaskLine(y, MaskOfKeys(shift));
    } else if (Drawing) {
        StrokeBrush(dragAt_.value_or(PixelPoint{x, y}), {x, y});
    }
    dragAt_.reset();
    if (maskDrag || Drawing) dragAt_ = PixelPoint{x, y};
    maskAtDrag_ = maskDrag;
}

void Editor::ReleaseOnView(int, unsigned, int, int) {
    if (toolDrag_ != ToolDrag::None || CurrentTool != Tool::Brush) {
        ToolMouseUp();
        return;
    }
    Drawing = 0;
    dragAt_.reset();
    TakeSnapshot();
}

// "12(1),6(0)": pixel column and its cell column, pixel row and its cell row; in IFLI the mask
// of the row follows, as long as the pointer is over one of the picture's rows.
void Editor::UpdateStatusCoordinates(int x, int y) {
    const char* mask = "";
    if (TraitsOf(EditMode).HasMask && y >= 0 && y < ScreenHeight) mask = MaskCaption(LineMask[y]);
    char text[64];
    std::snprintf(text, sizeof text, "%d(%d),%d(%d)%s", x, x / 8, y, y / 8, mask);
    StatusCoordinates.assign(text);
}

void Editor::StampBrush(int x, int y) {
    if (!TraitsOf(EditMode).Editable) return;  // FlashColor has no drawing
    CellSet cells;
    PaintStamp({x, y}, cells);
    MarkRect(RecolourCells(CurrentToolTarget(), cells));
}

// A stamp at every point of the line after from, which the last step stamped already: with
// Merge a second stamp there would undo it. The cells are recoloured once for the whole step,
// which leaves them as plotting each pixel in turn would (see PlotPixels), and only the cells
// the stamps touched.
void Editor::StrokeBrush(PixelPoint from, PixelPoint to) {
    if (!TraitsOf(EditMode).Editable) return;
    const int reach = BrushSide(BrushSize) - 1;  // a stamp left of or above the screen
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
    const ModeBundle b = Bundle();
    const BrushPattern& pattern = PatternOf(BrushShape);
    const int size = BrushSide(BrushSize);
    const bool right = StrokeButton == ButtonRight;
    const bool two = b.Traits.ScreenCount == 2;
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            const int px = at.X + i, py = at.Y + j;
            if (!OnScreen(px, py) || !PatternAllows(pattern, px, py)) continue;
            PaintPixel(*b.Planes[0], *b.Pens[0], px, py, right);
            if (two) PaintPixel(*b.Planes[1], *b.Pens[1], px, py, right);
            cells.Add(px / 8, py / 8);
        }
    }
}

// Every screen of the mode changes, whatever an IFLI row's mask says: the mask decides only what
// is shown. The views show the mode's picture only when it is the current mode; the text tool
// plots the Normal screen from any mode, and its final refresh shows the current mode again.
void Editor::Plot(qm::EditMode mode, int x, int y) {
    if (!OnScreen(x, y)) return;
    const ModeBundle b = Bundle(mode);
    if (!b.Traits.Editable) return;
    const bool right = StrokeButton == ButtonRight;
    const bool two = b.Traits.ScreenCount == 2;
    PaintPixel(*b.Planes[0], *b.Pens[0], x, y, right);
    if (two) PaintPixel(*b.Planes[1], *b.Pens[1], x, y, right);
    FinishPlot(PlotTargetOf(b), x, y, EditMode == mode);
}

PlotTarget Editor::PlotTargetOf(const ModeBundle& b) {
    const bool two = b.Traits.ScreenCount == 2;
    return {b.Planes[0],
            b.Planes[1],
            two,
            b.Mode,
            &LineMask,
            two ? b.Pens[0]->Hide : 0,
            two ? b.Pens[1]->Hide : 0};
}

// Recolours the plotted pixel's cell and puts back its grid dot, which the recolouring may
// have painted over; reports the cell as changed only when a view pixel really changed.
void Editor::FinishPlot(const PlotTarget& target, int x, int y, bool shown) {
    const int col = x / 8, row = y / 8;
    if (!shown) {
        RecolourCell(target, Palette, col, row, nullptr, nullptr);
        return;
    }
    bool written = RecolourCell(target, Palette, col, row, &EditPicture, &PreviewPicture);
    if (GridOn) {
        ViewPixel& dot = EditPicture.At(col * 8, row * 8);
        const ViewPixel white = ToViewPixel(0xFFFFFF);
        if (dot != white) {
            dot = white;
            written = true;
        }
    }
    if (written) Mark(col * 8, row * 8, col * 8 + 8, row * 8 + 8);
}

}  // namespace qm
