/*
 * Converts between faceplate pixels and global screen coordinates by way of the view's own
 * coordinates, with separate horizontal and vertical scales worked out from the view's size on
 * each call.
 */
#include "shell/accessibility/face_geometry.h"

#include <cmath>

#include <QRectF>
#include <QWidget>

#include "shell/faceplate_brightness.h"

namespace rpn::shell::accessibility {

namespace {

QPointF Scale(const QWidget& view) {
    return {static_cast<double>(view.width()) / kFaceWidth,
            static_cast<double>(view.height()) / kFaceHeight};
}

}  // namespace

QRect FaceRectOnScreen(const QWidget& view, const QRect& faceRect) {
    const QPointF scale = Scale(view);
    const QRectF inView(faceRect.x() * scale.x(), faceRect.y() * scale.y(),
                        faceRect.width() * scale.x(), faceRect.height() * scale.y());
    // Rounds outward to cover the whole key or window: an edge at 25.5 goes to 25 on the left, but
    // to 26 on the right.
    const QRect aligned = inView.toAlignedRect();
    return {view.mapToGlobal(aligned.topLeft()), aligned.size()};
}

QPoint FacePointFromScreen(const QWidget& view, const QPoint& screen) {
    const QPointF scale = Scale(view);
    const QPoint inView = view.mapFromGlobal(screen);
    if (scale.x() <= 0 || scale.y() <= 0) return {-1, -1};
    // Floor keeps points just left of or above the picture negative: -0.5 becomes -1, where a
    // plain cast would give 0.
    return {static_cast<int>(std::floor(inView.x() / scale.x())),
            static_cast<int>(std::floor(inView.y() / scale.y()))};
}

}  // namespace rpn::shell::accessibility
