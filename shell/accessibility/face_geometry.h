#pragma once
// Faceplate pixels to screen coordinates and back. The engine's rectangles are
// in the picture's 240 x 268 logical pixels; the view may show the picture at
// another size, so the mapping goes through the view's own size.

#include <QPoint>
#include <QRect>

class QWidget;

namespace rpn::shell::accessibility {

// The display window of the faceplate picture, where the texts are drawn.
inline constexpr QRect kDisplayWindow{17, 11, 206, 57};

QRect FaceRectOnScreen(const QWidget& view, const QRect& faceRect);

// The faceplate pixel under a screen point; outside the picture when the point is.
QPoint FacePointFromScreen(const QWidget& view, const QPoint& screen);

}  // namespace rpn::shell::accessibility
