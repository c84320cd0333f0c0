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

namespace {

// The right button's pixel rule on the selection's pixels, its attribute rule only on the cells
// the selection holds whole: a cell partly outside keeps its colours, as the pixels outside keep
// theirs.
void ClearScreen(ScreenPlanes& s, const Pen pen, const ScreenRect& r, const ScreenRect& cells) {
    for (int y = r.Top; y < r.Bottom && !s.FixedPixels; ++y) {
        std::int32_t* row = &s.PixelPlane[y * ScreenWidth];
        for (int x = r.Left; x < r.Right; ++x) row[x] = pen.ApplyToPixel(row[x], true);
    }
    for (int y = cells.Top * 8; y < cells.Bottom * 8; y += s.CellHeight)
        for (int col = cells.Left; col < cells.Right; ++col) {
            std::int32_t& a = s.Attr(col * 8, y);
            a = pen.ApplyToAttribute(a);
        }
}

}  // namespace

ScreenRect DeleteSelection(const ToolTarget& t, ScreenRect selection) {
    const ScreenRect r = selection.OnScreen();
    if (r.Empty()) return {};
    // In cells: from the first cell boundary inside the selection to the last.
    const ScreenRect whole{(r.Left + 7) / 8, (r.Top + 7) / 8, r.Right / 8, r.Bottom / 8};
    ClearScreen(*t.Screens.First, *t.Pen1, r, whole);
    if (t.Screens.TwoScreens) ClearScreen(*t.Screens.Second, *t.Pen2, r, whole);
    CellSet touched;
    touched.AddCovering(r);
    return RecolourCells(t, touched);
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
        for (int y = old.Top; y < old.Bottom && !screens[s]->FixedPixels; ++y)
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
