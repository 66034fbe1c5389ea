#include "tools/calculator_icon.h"

#include <algorithm>
#include <vector>

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QStringList>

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

// Body and frame colours; the body's face is a gradient from top to bottom.
const QColor kBodyEdge(18, 19, 22);
const QColor kBodyTop(80, 83, 90);
const QColor kBodyBottom(40, 42, 47);
const QColor kFrame(255, 255, 255);
const QColor kDigits(30, 40, 40);
const QColor kKeyShadow(0, 0, 0, 70);

QColor WindowColour(bool lit) { return lit ? QColor(206, 252, 246) : QColor(180, 241, 235); }

// Each key's rectangle on the 32 x 32 grid, row by row.
struct IconKey {
    QRectF rect;
    QColor colour;
};

std::vector<IconKey> Keys(const IconLayout& layout) {
    const QRectF pad = layout.keypad;
    const qreal keyWidth = (pad.width() - layout.gap * (layout.columns - 1)) / layout.columns;
    const qreal keyHeight = (pad.height() - layout.gap * (layout.rows - 1)) / layout.rows;
    std::vector<IconKey> keys;
    for (int row = 0; row < layout.rows; ++row) {
        for (int column = 0; column < layout.columns; ++column) {
            keys.push_back({QRectF(pad.left() + column * (keyWidth + layout.gap),
                                   pad.top() + row * (keyHeight + layout.gap), keyWidth, keyHeight),
                            KeyColour(row, column, layout.rows, layout.columns, false)});
        }
    }
    return keys;
}

qreal KeyRadius(int size) { return size < 48 ? 0.0 : 0.6; }

// The number in the window of the large pictures: bold, size / 10 pixels high.
int NumberPixelSize(int size) { return static_cast<int>(size * 0.1); }

QFont NumberFont(int size, const QString& fontFamily) {
    QFont font(fontFamily);
    font.setBold(true);
    font.setPixelSize(NumberPixelSize(size));
    return font;
}

// The window in the picture's pixels, less the right margin the number keeps.
QRectF NumberBox(const IconLayout& layout, int size) {
    const qreal scale = size / 32.0;
    const QRectF w(layout.window.left() * scale, layout.window.top() * scale,
                   layout.window.width() * scale, layout.window.height() * scale);
    return w.adjusted(0, 0, -w.height() * 0.3, 0);
}

const QString kNumber = QStringLiteral("3.1416");

QImage DrawCalculator(int size, bool litDisplay, const QString& fontFamily) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(size / 32.0, size / 32.0);
    const IconLayout layout = LayoutFor(size);
    const qreal pixel = 32.0 / size;

    QLinearGradient body(layout.body.topLeft(), layout.body.bottomLeft());
    body.setColorAt(0.0, kBodyTop);
    body.setColorAt(1.0, kBodyBottom);
    QPainterPath bodyPath;
    bodyPath.addRoundedRect(layout.body, layout.bodyRadius, layout.bodyRadius);
    painter.fillPath(bodyPath, kBodyEdge);
    QPainterPath inner;
    inner.addRoundedRect(layout.body.adjusted(pixel, pixel, -pixel, -pixel),
                         layout.bodyRadius - pixel, layout.bodyRadius - pixel);
    painter.fillPath(inner, body);

    QPainterPath frame;
    frame.addRoundedRect(layout.frame, pixel, pixel);
    painter.fillPath(frame, kFrame);
    painter.fillRect(layout.window, WindowColour(litDisplay));
    if (size >= 128) {
        // Large enough for a real number.
        painter.save();
        painter.resetTransform();
        painter.setFont(NumberFont(size, fontFamily));
        painter.setPen(kDigits);
        painter.drawText(NumberBox(layout, size), Qt::AlignRight | Qt::AlignVCenter, kNumber);
        painter.restore();
    } else if (!layout.digits.isEmpty()) {
        const QRectF d = layout.digits;
        const qreal digitWidth = (d.width() - 2) / 3.0;
        for (int i = 0; i < 3; ++i) {
            painter.fillRect(
                QRectF(d.left() + i * (digitWidth + 1), d.top(), digitWidth, d.height()), kDigits);
        }
    }

    const qreal keyRadius = KeyRadius(size);
    for (const IconKey& key : Keys(layout)) {
        QPainterPath keyPath;
        keyPath.addRoundedRect(key.rect, keyRadius, keyRadius);
        painter.fillPath(keyPath, key.colour);
        if (size >= 64) {
            painter.fillRect(
                QRectF(key.rect.left(), key.rect.bottom() - pixel, key.rect.width(), pixel),
                kKeyShadow);
        }
    }
    painter.end();
    return image;
}

// SVG numbers: at most three decimals on the 32 x 32 grid, without trailing
// zeros, so that the file is the same on every machine.
QString Number(qreal value) {
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString Colour(const QColor& colour) {
    QString text = QStringLiteral("fill=\"%1\"").arg(colour.name(QColor::HexRgb));
    if (colour.alpha() != 255) {
        text += QStringLiteral(" fill-opacity=\"%1\"").arg(Number(colour.alphaF()));
    }
    return text;
}

QString Rect(const QRectF& r, qreal radius, const QString& fill) {
    QString text = QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
                       .arg(Number(r.x()), Number(r.y()), Number(r.width()), Number(r.height()));
    if (radius > 0) text += QStringLiteral(" rx=\"%1\"").arg(Number(radius));
    return text + QLatin1Char(' ') + fill + QStringLiteral("/>\n");
}

// The outline of a path as SVG path data, scaled by `scale`.
QString PathData(const QPainterPath& path, qreal scale) {
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString point = Number(e.x * scale) + QLatin1Char(' ') + Number(e.y * scale);
        switch (e.type) {
            case QPainterPath::MoveToElement: parts << QStringLiteral("M") + point; break;
            case QPainterPath::LineToElement: parts << QStringLiteral("L") + point; break;
            case QPainterPath::CurveToElement: parts << QStringLiteral("C") + point; break;
            case QPainterPath::CurveToDataElement: parts << point; break;
        }
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace

QImage DrawCalculatorIcon(int size, const QString& fontFamily) {
    return DrawCalculator(size, false, fontFamily);
}

QImage DrawAboutIcon(const QString& fontFamily, int scale) {
    return DrawCalculator(32 * std::max(1, scale), true, fontFamily);
}

QString AboutIconFileName(int scale) {
    return scale == 1 ? QStringLiteral("icon_about.png")
                      : QStringLiteral("icon_about@%1x.png").arg(scale);
}

QByteArray DrawScalableIcon(const QString& fontDir) {
    const IconLayout layout = LayoutFor(kScalableDetail);
    const qreal pixel = 32.0 / kScalableDetail;
    const QRectF inner = layout.body.adjusted(pixel, pixel, -pixel, -pixel);

    QString svg = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 32 32\">\n");
    svg += QStringLiteral(
               "  <defs>\n    <linearGradient id=\"body\" gradientUnits=\"userSpaceOnUse\" "
               "x1=\"0\" y1=\"%1\" x2=\"0\" y2=\"%2\">\n"
               "      <stop offset=\"0\" stop-color=\"%3\"/>\n"
               "      <stop offset=\"1\" stop-color=\"%4\"/>\n"
               "    </linearGradient>\n  </defs>\n")
               .arg(Number(layout.body.top()), Number(layout.body.bottom()),
                    kBodyTop.name(QColor::HexRgb), kBodyBottom.name(QColor::HexRgb));
    svg += Rect(layout.body, layout.bodyRadius, Colour(kBodyEdge));
    svg += Rect(inner, layout.bodyRadius - pixel, QStringLiteral("fill=\"url(#body)\""));
    svg += Rect(layout.frame, pixel, Colour(kFrame));
    svg += Rect(layout.window, 0, Colour(WindowColour(false)));

    // The number as the glyphs' outlines, so that no font is needed to show it.
    // The glyphs' unhinted outlines at their design advances, read from the
    // font file itself: through the font database they would depend on what
    // the process has drawn before. Placed by their ink, right-aligned and
    // centred in the window.
    const QRawFont font(fontDir + QStringLiteral("/DejaVuSans-Bold.ttf"),
                        NumberPixelSize(kScalableDetail), QFont::PreferNoHinting);
    if (!font.isValid()) return {};
    const QList<quint32> glyphs = font.glyphIndexesForString(kNumber);
    const QList<QPointF> advances =
        font.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    QPainterPath number;
    QPointF pen;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        number.addPath(font.pathForGlyph(glyphs[i]).translated(pen));
        pen += advances[i];
    }
    const QRectF box = NumberBox(layout, kScalableDetail);
    const QRectF ink = number.boundingRect();
    number.translate(box.right() - ink.right(), box.center().y() - ink.center().y());
    svg += QStringLiteral("  <path d=\"%1\" %2/>\n")
               .arg(PathData(number, 32.0 / kScalableDetail), Colour(kDigits));

    for (const IconKey& key : Keys(layout)) {
        svg += Rect(key.rect, KeyRadius(kScalableDetail), Colour(key.colour));
        svg += Rect(QRectF(key.rect.left(), key.rect.bottom() - pixel, key.rect.width(), pixel), 0,
                    Colour(kKeyShadow));
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

}  // namespace rpn::tools
