#include "tools/calculator_icon.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace rpn::tools {

namespace {

// Everything is placed on a 32 x 32 grid and scaled to the picture's size.
// Edges lie on whole grid units (even ones for 16 x 16) so that the small
// pictures stay sharp.
struct IconLayout {
    QRectF body;
    QRectF frame;
    QRectF window;
    QRectF digits;  // the number shown in the window, as dark blocks
    QRectF keypad;
    int columns = 0;
    int rows = 0;
    qreal gap = 0;  // between keys
    qreal bodyRadius = 0;
};

IconLayout LayoutFor(int size) {
    if (size < 24) {
        return {{4, 0, 24, 32}, {6, 2, 20, 10}, {8, 4, 16, 6}, {}, {8, 14, 16, 16}, 3, 3, 2, 4};
    }
    return {
        {4, 1, 23, 30}, {6, 3, 19, 9}, {7, 4, 17, 7}, {10, 6, 11, 3}, {6, 14, 19, 15}, 4, 4, 1, 3};
}

// The keypad's colours: a grey top row and outer columns, blue digits, and
// the yellow F key in the bottom-left corner, as on the faceplate.
QColor KeyColour(int row, int column, int rows, int columns, bool lit) {
    if (row == rows - 1 && column == 0) return lit ? QColor(255, 236, 150) : QColor(240, 196, 46);
    const bool digit = row > 0 && column > 0 && column < columns - 1;
    if (digit) return lit ? QColor(150, 192, 244) : QColor(58, 110, 192);
    return lit ? QColor(205, 208, 214) : QColor(104, 107, 114);
}

QImage DrawCalculator(int size, bool litDisplay, const QString& fontFamily) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(size / 32.0, size / 32.0);
    const IconLayout layout = LayoutFor(size);
    const qreal pixel = 32.0 / size;

    QLinearGradient body(layout.body.topLeft(), layout.body.bottomLeft());
    body.setColorAt(0.0, QColor(80, 83, 90));
    body.setColorAt(1.0, QColor(40, 42, 47));
    QPainterPath bodyPath;
    bodyPath.addRoundedRect(layout.body, layout.bodyRadius, layout.bodyRadius);
    painter.fillPath(bodyPath, QColor(18, 19, 22));
    QPainterPath inner;
    inner.addRoundedRect(layout.body.adjusted(pixel, pixel, -pixel, -pixel),
                         layout.bodyRadius - pixel, layout.bodyRadius - pixel);
    painter.fillPath(inner, body);

    QPainterPath frame;
    frame.addRoundedRect(layout.frame, pixel, pixel);
    painter.fillPath(frame, QColor(255, 255, 255));
    painter.fillRect(layout.window, litDisplay ? QColor(206, 252, 246) : QColor(180, 241, 235));
    if (size >= 128) {
        // Large enough for a real number.
        QFont font(fontFamily);
        font.setBold(true);
        font.setPixelSize(static_cast<int>(size * 0.1));
        painter.save();
        painter.resetTransform();
        painter.setFont(font);
        painter.setPen(QColor(30, 40, 40));
        const qreal scale = size / 32.0;
        const QRectF w(layout.window.left() * scale, layout.window.top() * scale,
                       layout.window.width() * scale, layout.window.height() * scale);
        painter.drawText(w.adjusted(0, 0, -w.height() * 0.3, 0), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("3.1416"));
        painter.restore();
    } else if (!layout.digits.isEmpty()) {
        const QRectF d = layout.digits;
        const qreal digitWidth = (d.width() - 2) / 3.0;
        for (int i = 0; i < 3; ++i) {
            painter.fillRect(
                QRectF(d.left() + i * (digitWidth + 1), d.top(), digitWidth, d.height()),
                QColor(30, 40, 40));
        }
    }

    const QRectF pad = layout.keypad;
    const qreal keyWidth = (pad.width() - layout.gap * (layout.columns - 1)) / layout.columns;
    const qreal keyHeight = (pad.height() - layout.gap * (layout.rows - 1)) / layout.rows;
    const qreal keyRadius = size < 48 ? 0.0 : 0.6;
    for (int row = 0; row < layout.rows; ++row) {
        for (int column = 0; column < layout.columns; ++column) {
            const QRectF key(pad.left() + column * (keyWidth + layout.gap),
                             pad.top() + row * (keyHeight + layout.gap), keyWidth, keyHeight);
            QPainterPath keyPath;
            keyPath.addRoundedRect(key, keyRadius, keyRadius);
            painter.fillPath(keyPath, KeyColour(row, column, layout.rows, layout.columns, false));
            if (size >= 64) {
                painter.fillRect(QRectF(key.left(), key.bottom() - pixel, key.width(), pixel),
                                 QColor(0, 0, 0, 70));
            }
        }
    }
    painter.end();
    return image;
}

}  // namespace

QImage DrawCalculatorIcon(int size, const QString& fontFamily) {
    return DrawCalculator(size, false, fontFamily);
}

QImage DrawAboutIcon(const QString& fontFamily) { return DrawCalculator(32, true, fontFamily); }

}  // namespace rpn::tools
