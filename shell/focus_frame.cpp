#include "shell/focus_frame.h"

#include <QColor>
#include <QPainter>
#include <QRect>

namespace rpn::shell {
namespace {

// A blue that keeps more than 4:1 against both white and black, and white for
// the greys in between.
constexpr QRgb kOuter = 0xFF1C71D8;
constexpr QRgb kInner = 0xFFFFFFFF;

// `width` pixels just inside `area`, as four bands that never overlap.
void FillBand(QPainter& painter, const QRect& area, int width, const QColor& colour) {
    painter.fillRect(QRect(area.left(), area.top(), area.width(), width), colour);
    painter.fillRect(QRect(area.left(), area.bottom() - width + 1, area.width(), width), colour);
    const int side = area.height() - 2 * width;
    painter.fillRect(QRect(area.left(), area.top() + width, width, side), colour);
    painter.fillRect(QRect(area.right() - width + 1, area.top() + width, width, side), colour);
}

}  // namespace

void DrawFocusFrame(QPainter& painter, const QRect& area) {
    constexpr int band = kFocusFrameWidth / 2;
    painter.save();
    FillBand(painter, area, band, QColor::fromRgb(kOuter));
    FillBand(painter, area.adjusted(band, band, -band, -band), band, QColor::fromRgb(kInner));
    painter.restore();
}

}  // namespace rpn::shell
