#include "core/edit/tools/selection.h"

#include "core/edit/tools/block_paste.h"

namespace qm {

ScreenRect SelectionRect(PixelPoint a, PixelPoint b, bool snapToCells) {
    ScreenRect r = ScreenRect::Spanning(a, b).OnScreen();
    if (snapToCells && !r.Empty()) {
        r.Left = r.Left / 8 * 8;
        r.Top = r.Top / 8 * 8;
        r.Right = (r.Right + 7) / 8 * 8;
        r.Bottom = (r.Bottom + 7) / 8 * 8;
    }
    return r;
}

ScreenRect DeleteSelection(const ToolTarget& target, ScreenRect selection, PixelSet& pixels) {
    pixels.Clear();
    const ScreenRect r = selection.OnScreen();
    for (int y = r.Top; y < r.Bottom; ++y) pixels.AddSpan(r.Left, r.Right - 1, y);
    return PlotPixels(target, pixels, true);
}

ScreenRect TurnSelection(const ToolTarget& t, LineMaskArray* mask, ScreenRect& selection,
                         BlockTurn turn, Block& work, Block& scratch) {
    const ScreenRect old = selection.OnScreen();
    CopyBlock(t.Screens, old, work);
    TurnBlock(work, turn, scratch);
    const ScreenRect place =
        ScreenRect{old.Left, old.Top, old.Left + work.Width, old.Top + work.Height}.OnScreen();
    // What the turned block leaves uncovered of the old selection becomes paper.
    ScreenPlanes* screens[2] = {t.Screens.First, t.Screens.Second};
    for (int s = 0; s < (t.Screens.TwoScreens ? 2 : 1); ++s)
        for (int y = old.Top; y < old.Bottom; ++y)
            for (int x = old.Left; x < old.Right; ++x)
                if (!place.Contains(x, y)) screens[s]->PixelPlane[y * ScreenWidth + x] = 0;
    ScreenRect changed = PutBlock(t, mask, work, old.Left, old.Top);
    CellSet uncovered;
    uncovered.AddCovering(old);
    changed.Add(RecolourCells(t, uncovered));
    selection = place;
    return changed;
}

}  // namespace qm
