#pragma once
// The frame that marks which side of the window has the keyboard: the
// faceplate or the trail. Two bands, a blue and a white, so that one of them
// stands out on a dark faceplate, a light one, High Contrast's black and the
// white of the trail alike.

class QPainter;
class QRect;

namespace rpn::shell {

// The frame's width in pixels of the widget: two of blue, two of white.
inline constexpr int kFocusFrameWidth = 4;

// Paints the frame just inside `area`.
void DrawFocusFrame(QPainter& painter, const QRect& area);

}  // namespace rpn::shell
