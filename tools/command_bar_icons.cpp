/*
 * Paints the command bar's pictures side by side into one transparent strip. DrawCommandBarStrip
 * scales the painter once, then clips and shifts it to each cell in turn, so every picture
 * function draws in icon units from its own top-left corner and knows nothing of its place or the
 * scale. The functions leave pens, brushes and even a mirrored transform behind, and rely on the
 * save and restore around each call to undo them. DrawPage and DrawTextLines are shared by the
 * pictures that show paper.
 */
#include "tools/command_bar_icons.h"

#include <algorithm>
#include <array>
#include <functional>

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace rpn::tools {

namespace {

const QColor kInk(48, 52, 60);
const QColor kPaper(255, 255, 255);
const QColor kPaperShade(222, 228, 236);

// A sheet with its top-right corner folded over; x, y is its top-left pixel.
void DrawPage(QPainter& painter, qreal x, qreal y, qreal width, qreal height) {
    const qreal fold = 4;
    QPainterPath sheet;
    // The half units centre the one-unit pen within a pixel: at x = 2 the left edge runs along 2.5
    // and fills column 2 exactly, which keeps it sharp at scale 1.
    sheet.moveTo(x + 0.5, y + 0.5);
    sheet.lineTo(x + width - fold - 0.5, y + 0.5);
    sheet.lineTo(x + width - 0.5, y + fold + 0.5);
    sheet.lineTo(x + width - 0.5, y + height - 0.5);
    sheet.lineTo(x + 0.5, y + height - 0.5);
    sheet.closeSubpath();
    QLinearGradient paper(x, y, x + width, y + height);
    paper.setColorAt(0.0, kPaper);
    paper.setColorAt(1.0, kPaperShade);
    painter.setBrush(paper);
    painter.setPen(QPen(kInk, 1.0));
    painter.drawPath(sheet);

    // Left open on purpose: the brush fills the triangle as if it were closed, while the pen draws
    // just two sides, the slanted one being part of the sheet's outline already.
    QPainterPath corner;
    corner.moveTo(x + width - fold - 0.5, y + 0.5);
    corner.lineTo(x + width - fold - 0.5, y + fold + 0.5);
    corner.lineTo(x + width - 0.5, y + fold + 0.5);
    painter.setBrush(kPaperShade);
    painter.drawPath(corner);
}

void DrawTextLines(QPainter& painter, qreal left, qreal top, qreal width, int lines) {
    painter.setPen(QPen(QColor(140, 150, 166), 1.0));
    for (int i = 0; i < lines; ++i) {
        // Every second row, centred in its pixel: top 10 gives 10.5, 12.5 and 14.5. Odd lines end
        // 2 units short, like ragged text.
        const qreal y = top + 2 * i + 0.5;
        painter.drawLine(QPointF(left, y), QPointF(left + width - (i % 2 ? 2 : 0), y));
    }
}

void DrawNew(QPainter& painter) {
    DrawPage(painter, 2, 0, 12, 16);
    // A spark in the corner says "new".
    painter.setPen(QPen(QColor(230, 170, 20), 1.5));
    painter.drawLine(QPointF(4, 4), QPointF(8, 4));
    painter.drawLine(QPointF(6, 2), QPointF(6, 6));
}

void DrawCut(QPainter& painter) {
    painter.setPen(QPen(QColor(110, 118, 130), 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(4.5, 1), QPointF(10, 10));
    painter.drawLine(QPointF(11.5, 1), QPointF(6, 10));
    painter.setPen(QPen(QColor(200, 40, 40), 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(4.5, 12.5), 2.4, 2.4);
    painter.drawEllipse(QPointF(11.5, 12.5), 2.4, 2.4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    painter.drawEllipse(QPointF(8, 7.6), 0.9, 0.9);
}

void DrawCopy(QPainter& painter) {
    DrawPage(painter, 1, 0, 9, 11);
    // Drawn second so that it covers the lower right of the first sheet.
    DrawPage(painter, 6, 5, 9, 11);
    DrawTextLines(painter, 8, 10, 5, 3);
}

void DrawPaste(QPainter& painter) {
    painter.setPen(QPen(QColor(90, 60, 30), 1.0));
    painter.setBrush(QColor(196, 140, 72));
    painter.drawRoundedRect(QRectF(1.5, 2.5, 11, 13), 1.5, 1.5);
    painter.setBrush(QColor(170, 176, 186));
    painter.setPen(QPen(kInk, 1.0));
    painter.drawRoundedRect(QRectF(4.5, 0.5, 5, 3), 1, 1);
    // The sheet goes on after the board and its clip, since it overlaps the board's lower right.
    DrawPage(painter, 7, 5, 8, 11);
    DrawTextLines(painter, 9, 10, 4, 3);
}

void DrawAbout(QPainter& painter, const QString& fontFamily) {
    // The centre lies up and left of the ball's own, at (8, 8), which puts the highlight there.
    // Past radius 10 the gradient keeps its end colour, so the far rim is evenly dark.
    QRadialGradient ball(QPointF(6, 5), 10);
    ball.setColorAt(0.0, QColor(120, 170, 240));
    ball.setColorAt(1.0, QColor(30, 80, 170));
    painter.setBrush(ball);
    painter.setPen(QPen(QColor(20, 50, 110), 1.0));
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QFont font(fontFamily);
    // In icon units, not device pixels, so the mark grows with the strip's scale.
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kPaper);
    painter.drawText(QRectF(0, 0.5, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
}

void DrawOpen(QPainter& painter) {
    painter.setPen(QPen(QColor(130, 90, 10), 1.0));
    painter.setBrush(QColor(222, 170, 50));
    QPainterPath back;
    back.moveTo(0.5, 3.5);
    back.lineTo(5.5, 3.5);
    back.lineTo(7.5, 5.5);
    back.lineTo(13.5, 5.5);
    back.lineTo(13.5, 14.5);
    back.lineTo(0.5, 14.5);
    back.closeSubpath();
    painter.drawPath(back);
    QPainterPath front;
    // The flap shares the back's bottom edge but leans right at the top, and must be painted after
    // the back to cover its lower part.
    front.moveTo(3.5, 8.5);
    front.lineTo(15.5, 8.5);
    front.lineTo(13.5, 14.5);
    front.lineTo(0.5, 14.5);
    front.closeSubpath();
    QLinearGradient flap(0, 8, 0, 15);
    flap.setColorAt(0.0, QColor(255, 222, 120));
    flap.setColorAt(1.0, QColor(240, 186, 60));
    painter.setBrush(flap);
    painter.drawPath(front);
}

void DrawSave(QPainter& painter) {
    QPainterPath disk;
    disk.moveTo(0.5, 0.5);
    disk.lineTo(13.5, 0.5);
    disk.lineTo(15.5, 2.5);
    disk.lineTo(15.5, 15.5);
    disk.lineTo(0.5, 15.5);
    disk.closeSubpath();
    painter.setPen(QPen(QColor(20, 40, 90), 1.0));
    painter.setBrush(QColor(50, 96, 180));
    painter.drawPath(disk);
    // With no outline, the rectangles below fill whole units, so their edges stay sharp.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(196, 202, 210));
    painter.drawRect(QRectF(4, 1, 8, 5));
    // The body's colour again, so that this looks like an opening in the metal slide.
    painter.setBrush(QColor(50, 96, 180));
    painter.drawRect(QRectF(9, 2, 2, 3));
    painter.setBrush(kPaper);
    painter.drawRect(QRectF(3, 9, 10, 6));
    // Sets a pen of its own, so the NoPen above does not hide the lines.
    DrawTextLines(painter, 4, 10, 8, 2);
}

// An arrow bending back over itself, its head at the left: Undo. Redo is its
// mirror image.
void DrawUndo(QPainter& painter) {
    const QColor arrow(40, 110, 60);
    QPainterPath bend;
    // Starts inside the head's triangle, so the head, painted later, hides the round end of the
    // stroke.
    bend.moveTo(4.5, 7.0);
    bend.cubicTo(7.0, 3.0, 14.5, 3.5, 14.0, 9.5);
    bend.cubicTo(13.6, 12.5, 11.0, 14.0, 8.0, 14.0);
    // A brush would fill the open curve as if its ends were joined.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(arrow, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(bend);
    QPainterPath head;
    head.moveTo(0.5, 9.5);
    head.lineTo(2.5, 2.5);
    head.lineTo(8.0, 7.5);
    head.closeSubpath();
    painter.setPen(QPen(arrow.darker(130), 1.0));
    painter.setBrush(arrow);
    painter.drawPath(head);
}

void DrawRedo(QPainter& painter) {
    // Together these map x to kCommandIconSize - x, so 0.5 lands half a unit from the right edge.
    // In the opposite order the picture would fall left of its cell and be clipped away.
    painter.translate(kCommandIconSize, 0);
    painter.scale(-1, 1);
    DrawUndo(painter);
}

}  // namespace

QImage DrawCommandBarStrip(const QString& fontFamily, int scale) {
    // A scale of zero or less would give an image without pixels.
    scale = std::max(1, scale);
    QImage strip(kCommandIconSize * kCommandIconCount * scale, kCommandIconSize * scale,
                 QImage::Format_ARGB32);
    // A new QImage's pixels are uninitialised, and the pictures leave much of their cells
    // unpainted.
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The order here is the order in the strip. The array has kCommandIconCount places, and one
    // without a picture would hold an empty function, which throws when called.
    const std::array<std::function<void(QPainter&)>, kCommandIconCount> pictures{
        DrawNew,
        DrawCut,
        DrawCopy,
        DrawPaste,
        [&fontFamily](QPainter& p) { DrawAbout(p, fontFamily); },
        DrawOpen,
        DrawSave,
        DrawUndo,
        DrawRedo};
    for (int index = 0; index < kCommandIconCount; ++index) {
        painter.save();
        // Set before the shift, so in strip coordinates; it keeps strokes and mirrored drawing
        // from spilling into the neighbouring cells.
        painter.setClipRect(kCommandIconSize * index, 0, kCommandIconSize, kCommandIconSize);
        painter.translate(kCommandIconSize * index, 0);
        pictures[static_cast<std::size_t>(index)](painter);
        painter.restore();
    }
    // Finishes painting before the image is handed to the caller.
    painter.end();
    return strip;
}

QString CommandBarFileName(int scale) {
    return scale == 1 ? QStringLiteral("commandbar.png")
                      : QStringLiteral("commandbar@%1x.png").arg(scale);
}

}  // namespace rpn::tools
