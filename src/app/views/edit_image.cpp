#include "app/views/edit_image.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

#include "app/common/view_host.h"
#include "app/common/view_image.h"
#include "app/views/border_image.h"
#include "app/views/mouse_state.h"
#include "core/editor.h"
#include "core/render/border_render.h"

namespace qm::app {

EditImage::EditImage(qm::Editor& editor, ViewHost& host, QWidget* parent)
    : QWidget(parent), editor_(editor), host_(host), picture_(PictureImage(editor.EditView())) {
    setObjectName(QStringLiteral("Image2"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The read-out follows the pointer with or without a button held.
    setMouseTracking(true);
    // The tools' keys act while the edit view has the focus.
    setFocusPolicy(Qt::ClickFocus);
    setZoom(ViewZoom::Default);
}

// A pointer resting over the view or its surround is over another picture pixel at the new zoom,
// or comes to be over the picture.
void EditImage::setZoom(int zoom) {
    zoom_.set(zoom);
    resize(frameSize());
    const QWidget* surround = parentWidget();
    if (pointer_ || (surround && surround->underMouse())) pointerAt(mapFromGlobal(QCursor::pos()));
}

void EditImage::updatePicture(int left, int top, int right, int bottom) {
    const QPoint o = pictureOrigin();
    update(o.x() + zoom_.toView(left), o.y() + zoom_.toView(top), zoom_.toView(right - left),
           zoom_.toView(bottom - top));
}

QPoint EditImage::pictureOrigin() const {
    if (!editor_.BorderShown()) return {};
    return {zoom_.toView(qm::FramePictureLeft), zoom_.toView(qm::FramePictureTop)};
}

QSize EditImage::frameSize() const {
    const bool border = editor_.BorderShown();
    return {zoom_.toView(border ? qm::FrameWidth : qm::ScreenWidth),
            zoom_.toView(border ? qm::FrameHeight : qm::ScreenHeight)};
}

// The border is kept as a frame-sized picture of its colours, drawn enlarged like the picture.
void EditImage::showBorder() {
    border_ = BorderImage(editor_, std::move(border_));
    if (size() != frameSize()) resize(frameSize());
    update();
}

QRect EditImage::toView(const qm::ScreenRect& r) const {
    if (r.Empty()) return {};
    return QRect(zoom_.toView(r.Left), zoom_.toView(r.Top), zoom_.toView(r.Width()),
                 zoom_.toView(r.Height()));
}

QRect EditImage::outlineRect() const {
    return toView(outline_).translated(pictureOrigin());
}

namespace {

// The outline's one-pixel frame: only it is repainted when the outline moves, not the pixels
// inside, which the outline never covers.
QRegion Frame(const QRect& r) {
    if (r.isEmpty()) return {};
    QRegion frame(r);
    return frame.subtracted(r.adjusted(1, 1, -1, -1));
}

}  // namespace

void EditImage::placeOutline() {
    qm::ScreenRect placed{};
    if (pointer_ && !outlineHidden_) placed = editor_.BrushOutline(pointer_->x(), pointer_->y());
    if (placed == outline_) return;
    update(Frame(outlineRect()));
    outline_ = placed;
    update(Frame(outlineRect()));
}

void EditImage::pointerAt(QPoint at) {
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
    if (rect().contains(at)) {
        QMouseEvent move(QEvent::MouseMove, at, mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         QGuiApplication::keyboardModifiers());
        mouseMoveEvent(&move);
    } else if (pointer_) {
        pointer_.reset();
        placeOutline();
    }
}

void EditImage::hideOutline(bool hidden) {
    outlineHidden_ = hidden;
    placeOutline();
}

QPoint EditImage::picturePointAt(const QMouseEvent& event) const {
    const QPoint o = pictureOrigin();
    return zoom_.toPicture(ViewPixelAt(event)) - QPoint(o.x() / zoom_.value(), o.y() / zoom_.value());
}

// The picture pixels under a part of the widget.
QRect EditImage::pictureUnder(const QRect& part) const {
    const int z = zoom_.value();
    return QRect(QPoint(part.left() / z, part.top() / z),
                 QPoint(part.right() / z, part.bottom() / z))
        .intersected(picture_.rect());
}

// Only the exposed picture pixels are drawn, each as a zoom x zoom square: Qt's raster engine
// repeats pixels when no smoothing is asked for. Each exposed rectangle is drawn by itself: the
// old and the new brush outline are two thin frames, far apart.
void EditImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const int z = zoom_.value();
    const QPoint o = pictureOrigin();
    paintBorder(painter, event->region());
    painter.translate(o);
    const QRegion region = event->region().translated(-o);
    const QRect exposed = region.boundingRect();
    for (const QRect& part : region) {
        const QRect source = pictureUnder(part);
        if (source.isEmpty()) continue;
        const QRect target(source.left() * z, source.top() * z, source.width() * z,
                           source.height() * z);
        painter.drawImage(target, picture_, source);
    }
    paintTintedCells(painter, pictureUnder(exposed));
    paintCellLines(painter, pictureUnder(exposed));
    paintToolOverlay(painter, pictureUnder(exposed));
    paintOutline(painter, exposed);
    const QRect shown = o.isNull() ? QRect(0, 0, picture_.width() * z, picture_.height() * z)
                                   : QRect(-o, frameSize());
    for (const QRect& rest : region.subtracted(shown)) painter.fillRect(rest, Qt::black);
}

// The frame's border under the exposed parts, where the picture does not cover it.
void EditImage::paintBorder(QPainter& painter, const QRegion& exposed) {
    if (!editor_.BorderShown() || border_.isNull()) return;
    const int z = zoom_.value();
    for (const QRect& part : exposed) {
        const QRect source = QRect(QPoint(part.left() / z, part.top() / z),
                                   QPoint(part.right() / z, part.bottom() / z))
                                 .intersected(border_.rect());
        if (source.isEmpty()) continue;
        painter.drawImage(QRect(source.topLeft() * z, source.size() * z), border_, source);
    }
}

// Thin cells' grid: their edges as faint lines between the pixels, so that no pixel is hidden;
// at zoom 1 there is no room between pixels, and a white dot marks each cell's corner as the
// grid of 8-pixel cells does.
void EditImage::paintCellLines(QPainter& painter, const QRect& source) {
    const int h = editor_.CellLinesHeight();
    if (h == 0 || source.isEmpty()) return;
    const int z = zoom_.value();
    const int firstCol = source.left() / 8, lastCol = source.right() / 8;
    const int firstRow = source.top() / h, lastRow = source.bottom() / h;
    if (z == 1) {
        for (int row = firstRow; row <= lastRow; ++row)
            for (int col = firstCol; col <= lastCol; ++col)
                painter.fillRect(col * 8, row * h, 1, 1, Qt::white);
        return;
    }
    painter.setPen(QPen(QColor(128, 128, 128, 150), 0));
    const int top = source.top() * z, bottom = (source.bottom() + 1) * z - 1;
    const int left = source.left() * z, right = (source.right() + 1) * z - 1;
    for (int col = firstCol; col <= lastCol; ++col)
        painter.drawLine(col * 8 * z, top, col * 8 * z, bottom);
    for (int row = firstRow; row <= lastRow; ++row)
        painter.drawLine(left, row * h * z, right, row * h * z);
}

void EditImage::setTintedCells(std::vector<bool> cells, int cellHeight) {
    if (cells == tinted_ && cellHeight == tintedHeight_) return;
    tinted_ = std::move(cells);
    tintedHeight_ = cellHeight;
    update();
}

// A translucent red over the marked cells: the picture stays readable under it.
void EditImage::paintTintedCells(QPainter& painter, const QRect& source) {
    if (tinted_.empty() || source.isEmpty()) return;
    const int z = zoom_.value(), h = tintedHeight_, columns = qm::ScreenWidth / 8;
    const QColor tint(255, 0, 64, 110);
    for (int row = source.top() / h; row <= source.bottom() / h; ++row)
        for (int col = source.left() / 8; col <= source.right() / 8; ++col)
            if (tinted_[static_cast<std::size_t>(row * columns + col)])
                painter.fillRect(col * 8 * z, row * h * z, 8 * z, h * z, tint);
}

namespace {

// Only these buttons draw; the side buttons (Back, Forward and the like) are the system's.
bool ActsOnView(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

}  // namespace

// The shape being dragged and the floating block, not yet on the screens, over the exposed
// pixels; the selection's outline around its pixels.
void EditImage::paintToolOverlay(QPainter& painter, const QRect& source) {
    const int z = zoom_.value();
    const qm::ScreenRect exposed{source.left(), source.top(), source.right() + 1,
                                 source.bottom() + 1};
    const qm::PixelSet& overlay = editor_.ToolOverlay();
    const qm::ScreenRect b = overlay.Bounds.Intersected(exposed);
    for (int y = b.Top; y < b.Bottom; ++y)
        for (int x = b.Left; x < b.Right; ++x)
            if (overlay.Has(x, y)) painter.fillRect(x * z, y * z, z, z, Qt::magenta);
    paintFloating(painter, exposed);
    const qm::ScreenRect sel = editor_.Selection();
    if (sel.Empty()) return;
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    painter.drawRect(sel.Left * z, sel.Top * z, sel.Width() * z - 1, sel.Height() * z - 1);
}

// The floating block as it will be written, in the colours it will have, inside a frame of
// black dashes on white around its place.
void EditImage::paintFloating(QPainter& painter, const qm::ScreenRect& exposed) {
    if (!editor_.BlockFloating()) return;
    const int z = zoom_.value();
    const qm::ScreenRect shown = editor_.FloatingShown().Intersected(exposed);
    if (!shown.Empty()) {
        const QRect from(shown.Left, shown.Top, shown.Width(), shown.Height());
        painter.drawImage(QRect(from.topLeft() * z, from.size() * z),
                          PictureImage(editor_.FloatingView()), from);
    }
    const qm::ScreenRect place = editor_.FloatingRect();
    paintDashedFrame(painter,
                     QRect(place.Left * z, place.Top * z, place.Width() * z, place.Height() * z)
                         .adjusted(0, 0, -1, -1));
}

// White under black dashes, so the outline shows over any colour the picture has.
void EditImage::paintOutline(QPainter& painter, const QRect& exposed) {
    const QRect r = toView(outline_);
    if (!r.intersects(exposed)) return;
    paintDashedFrame(painter, r.adjusted(0, 0, -1, -1));
}

void EditImage::paintDashedFrame(QPainter& painter, const QRect& frame) {
    painter.setPen(QPen(Qt::white, 0));
    painter.drawRect(frame);
    QPen dashes(Qt::black, 0);
    dashes.setDashPattern({3, 3});
    painter.setPen(dashes);
    painter.drawRect(frame);
}

void EditImage::mousePressEvent(QMouseEvent* event) {
    if (!ActsOnView(event->button())) return event->ignore();
    const QPoint p = picturePointAt(*event);
    pointer_ = p;
    editor_.PressOnView(CoreButton(event->button()), CoreShift(*event), p.x(), p.y());
    host_.showChanges();
}

// A quick second click is a second press to the editor, not a different kind of event.
void EditImage::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void EditImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = picturePointAt(*event);
    pointer_ = p;
    editor_.MoveOnView(CoreShift(*event), p.x(), p.y());
    host_.showChanges();
}

void EditImage::mouseReleaseEvent(QMouseEvent* event) {
    if (!ActsOnView(event->button())) return event->ignore();
    const QPoint p = picturePointAt(*event);
    editor_.ReleaseOnView(CoreButton(event->button()), CoreShift(*event), p.x(), p.y());
    host_.showChanges();
}

void EditImage::leaveEvent(QEvent* event) {
    pointer_.reset();
    placeOutline();
    QWidget::leaveEvent(event);
}

}  // namespace qm::app
