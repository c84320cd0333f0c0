#include <algorithm>
#include <cstdio>

#include "core/edit/brush_patterns.h"
#include "core/edit/cell_recolour.h"
#include "core/editor.h"

namespace qm {

namespace {

constexpr unsigned ModifierKeys = ssShift | ssAlt | ssCtrl;

bool OnScreen(int x, int y) {
    return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight;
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

int Editor::ViewZoom() const {
    return std::max(Zoom, 1);
}

void Editor::Image2MouseDown(int button, unsigned shift, int X, int Y) {
    // A press with a modifier key starts a mask drag in IFLI, never a stroke.
    if (shift & ModifierKeys) return;
    StrokeButton = button == ButtonRight    ? ButtonRight
                   : button == ButtonMiddle ? ButtonMiddle
                                            : ButtonLeft;
    Drawing = 1;
    StampBrush(X, Y);
}

void Editor::Image2MouseMove(unsigned shift, int X, int Y) {
    MouseX = X;
    MouseY = Y;
    UpdateStatusCoordinates(X, Y);
    if (EditMode == ModeIfli && (shift & ssLeft) && (shift & ModifierKeys)) {
        if (shift & ssCtrl) SetMaskLine(MaskScreen1);
        if (shift & ssAlt) SetMaskLine(MaskScreen2);
        if (shift & ssShift) SetMaskLine(MaskInterlace);
        return;
    }
    if (Drawing) StampBrush(X, Y);
}

void Editor::Image2MouseUp(int, unsigned, int, int) {
    Drawing = 0;
    if (EditMode != ModeFlash) TakeSnapshot();
}

// "12(1),6(0)": pixel column and its cell column, pixel row and its cell row; in IFLI the mask
// of the row follows, as long as the pointer is over one of the picture's rows.
void Editor::UpdateStatusCoordinates(int X, int Y) {
    const int zoom = ViewZoom();
    const int row = Y / zoom;
    const char* mask = "";
    if (EditMode == ModeIfli && row >= 0 && row < ScreenHeight) mask = MaskCaption(LineMask[row]);
    char text[64];
    std::snprintf(text, sizeof text, "%d(%d),%d(%d)%s", X / zoom, X / (zoom * 8), row,
                  Y / (zoom * 8), mask);
    StatusCoordinates.assign(text);
}

void Editor::StampBrush(int X, int Y) {
    const BrushPattern& pattern = BrushPatterns[std::clamp(BrushShape, 0, BrushPatternCount - 1)];
    const int size = std::clamp(BrushSize, 1, 8);
    const int zoom = ViewZoom();
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            const int x = X / zoom + i, y = Y / zoom + j;
            if (!OnScreen(x, y) || !PatternAllows(pattern, x, y)) continue;
            switch (EditMode) {
                case ModeNormal:
                    PlotNormal(x, y);
                    break;
                case ModeGiga:
                    PlotGiga(x, y);
                    break;
                case ModeIfli:
                    PlotIfli(x, y);
                    break;
                default:
                    break;  // FlashColor has no drawing
            }
        }
    }
}

void Editor::PlotNormal(int x, int y) {
    if (!OnScreen(x, y)) return;
    PaintPixel(NormalPlanes, NormalPen, x, y, StrokeButton == ButtonRight);
    // The views show the Normal picture only in Normal mode; the text tool plots here from any
    // mode, and its final refresh shows the current mode again.
    const PlotTarget target{&NormalPlanes, &NormalPlanes, false, ModeNormal, &LineMask, 0, 0};
    FinishPlot(target, x, y, EditMode == ModeNormal);
}

void Editor::PlotGiga(int x, int y) {
    if (!OnScreen(x, y)) return;
    const bool right = StrokeButton == ButtonRight;
    PaintPixel(GigaPlanes1, GigaPen1, x, y, right);
    PaintPixel(GigaPlanes2, GigaPen2, x, y, right);
    const PlotTarget target{&GigaPlanes1, &GigaPlanes2,  true,         ModeGiga,
                            &LineMask,    GigaPen1.Hide, GigaPen2.Hide};
    FinishPlot(target, x, y, EditMode == ModeGiga);
}

// Both screens change whatever the row's mask says; the mask decides only what is shown.
void Editor::PlotIfli(int x, int y) {
    if (!OnScreen(x, y)) return;
    const bool right = StrokeButton == ButtonRight;
    PaintPixel(IfliPlanes1, IfliPen1, x, y, right);
    PaintPixel(IfliPlanes2, IfliPen2, x, y, right);
    const PlotTarget target{&IfliPlanes1, &IfliPlanes2,  true,         ModeIfli,
                            &LineMask,    IfliPen1.Hide, IfliPen2.Hide};
    FinishPlot(target, x, y, EditMode == ModeIfli);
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
