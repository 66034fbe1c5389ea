/*
 * Paints the calculator's face into one image from back to front: the body, the display window
 * with its frame, then the keys in the order of KeyLegends(). Look and style choose colours only,
 * while positions come from the header's constants and KeyRect, so the two looks of a style match
 * outside the key rectangles. The painter carries the scale, which lets the helpers work in
 * faceplate pixels at any output size. That painter is the only state they share, and a render
 * hint or pen set in one helper stays set for the next unless it is saved and restored.
 */
#include "tools/faceplate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "engine/keypad.h"
#include "tools/key_legends.h"

namespace rpn::tools {

namespace {

// Colours of one key cap, top to bottom: the band that carries the shifted
// legend, then the cap face with its lit top edge and shadowed bottom edge.
struct KeyPalette {
    // Fills the whole key first; the band on top is inset by 1, so a one-pixel rim of this colour
    // remains.
    QColor outline;
    // Also shows as a one-pixel strip on both sides of the cap, which is inset by 2 where the band
    // is inset by 1.
    QColor band;
    QColor faceTop;
    QColor faceBottom;
    QColor highlight;
    QColor shadow;
    QColor primaryText;
    QColor shiftedText;
};

// Function leaves the switch by break and gets the greys at the end, so every path returns a
// palette. Lit caps are light and take dark shifted legends; normal ones take bright yellow. On
// the Shift palettes that last colour is not painted, because the F key's shifted legend is empty.
KeyPalette PaletteFor(KeyFamily family, FaceplateLook look) {
    const bool lit = look == FaceplateLook::Lit;
    const QColor yellowLegend = lit ? QColor(128, 84, 0) : QColor(250, 206, 52);
    switch (family) {
        case KeyFamily::Digit:
            return lit ? KeyPalette{{22, 44, 86},    {118, 160, 218}, {172, 208, 250},
                                    {138, 182, 238}, {218, 236, 255}, {96, 136, 196},
                                    {12, 34, 84},    yellowLegend}
                       : KeyPalette{{14, 26, 52},    {30, 58, 106}, {62, 112, 190},  {42, 84, 156},
                                    {112, 156, 222}, {26, 50, 96},  {255, 255, 255}, yellowLegend};
        case KeyFamily::Shift:
            return lit ? KeyPalette{{96, 80, 20},    {240, 214, 120}, {255, 244, 176},
                                    {252, 228, 138}, {255, 252, 222}, {214, 186, 92},
                                    {24, 22, 16},    yellowLegend}
                       : KeyPalette{{70, 54, 6},     {196, 150, 18}, {246, 204, 56}, {226, 176, 28},
                                    {255, 232, 140}, {160, 120, 10}, {24, 22, 16},   yellowLegend};
        case KeyFamily::Function: break;
    }
    return lit ? KeyPalette{{60, 62, 66},    {168, 171, 177}, {214, 216, 221}, {188, 191, 197},
                            {240, 241, 244}, {146, 149, 155}, {16, 18, 22},    yellowLegend}
               : KeyPalette{{18, 19, 22},    {48, 50, 55}, {92, 95, 102},   {70, 73, 79},
                            {128, 131, 138}, {40, 42, 46}, {255, 255, 255}, yellowLegend};
}

// Flat caps: the band and the face share one colour, so each legend has a
// single background to be measured against. The colours keep their legends
// above 4.5:1 after the brightness step of either sign.
KeyPalette HighContrastPaletteFor(KeyFamily family, FaceplateLook look) {
    // Each palette repeats one colour for band, both ends of the face, highlight and shadow.
    // DrawKey still paints all those shapes, but they merge into one flat area inside the white
    // outline.
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    if (look == FaceplateLook::Lit) {
        const QColor shifted(100, 60, 0);
        switch (family) {
            case KeyFamily::Digit:
                return {white,           {170, 200, 255}, {170, 200, 255}, {170, 200, 255},
                        {170, 200, 255}, {170, 200, 255}, black,           shifted};
            case KeyFamily::Shift:
                return {white,           {255, 245, 170}, {255, 245, 170}, {255, 245, 170},
                        {255, 245, 170}, {255, 245, 170}, black,           shifted};
            case KeyFamily::Function: break;
        }
        return {white,           {232, 232, 232}, {232, 232, 232}, {232, 232, 232},
                {232, 232, 232}, {232, 232, 232}, black,           shifted};
    }
    const QColor shifted(255, 230, 0);
    switch (family) {
        case KeyFamily::Digit:
            return {white,        {0, 32, 120}, {0, 32, 120}, {0, 32, 120},
                    {0, 32, 120}, {0, 32, 120}, white,        shifted};
        case KeyFamily::Shift:
            return {white,         {255, 214, 0}, {255, 214, 0}, {255, 214, 0},
                    {255, 214, 0}, {255, 214, 0}, black,         shifted};
        case KeyFamily::Function: break;
    }
    return {white,        {24, 24, 24}, {24, 24, 24}, {24, 24, 24},
            {24, 24, 24}, {24, 24, 24}, white,        shifted};
}

QFont LegendFont(const QString& family, int pixelSize) {
    QFont font(family);
    // Sized in pixels, not points, so the legend does not depend on the image's dots per inch; the
    // painter's scale enlarges it with the shapes.
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// A stretch of a legend, set either on the baseline or as a superscript.
struct LegendRun {
    QString text;
    bool superscript = false;
};

// The font's own superscript letters are tiny at these sizes, so they are
// set as smaller ordinary letters, raised.
std::vector<LegendRun> SplitSuperscripts(const QString& text) {
    // Turns text into runs of equal height: SIN followed by U+207B and U+00B9 becomes "SIN" on the
    // baseline and one raised run of a minus sign and "1". Empty text gives no runs, and
    // DrawLegend then draws nothing.
    std::vector<LegendRun> runs;
    for (const QChar c : text) {
        QChar plain = c;
        bool raised = true;
        switch (c.unicode()) {
            case 0x02E3: plain = u'x'; break;
            case 0x207B: plain = QChar(0x2212); break;
            case 0x00B9: plain = u'1'; break;
            case 0x00B2: plain = u'2'; break;
            default: raised = false; break;
        }
        // A run is opened only when the height changes. The empty() test has to come first, since
        // back() on an empty vector is undefined.
        if (runs.empty() || runs.back().superscript != raised) runs.push_back({{}, raised});
        runs.back().text += plain;
    }
    return runs;
}

QFont SuperscriptFont(const QFont& base) {
    QFont font = base;
    // Integer arithmetic rounds down: 11 gives 8, 10 gives 7 and 8 gives 6, the smallest size
    // allowed. The base font must be sized in pixels, as LegendFont does, because pixelSize() is
    // -1 for a font sized in points.
    font.setPixelSize(std::max(6, base.pixelSize() * 3 / 4));
    return font;
}

// Draws a legend centred on centreX with its baseline at baselineY, squeezed
// horizontally when it is wider than maxWidth.
void DrawLegend(QPainter& painter, const QString& text, const QFont& font, qreal centreX,
                qreal baselineY, qreal maxWidth, const QColor& colour) {
    const std::vector<LegendRun> runs = SplitSuperscripts(text);
    const QFont small = SuperscriptFont(font);
    const qreal rise = std::round(QFontMetricsF(font).capHeight() * 0.5);
    qreal width = 0;
    for (const LegendRun& run : runs) {
        width += QFontMetricsF(run.superscript ? small : font).horizontalAdvance(run.text);
    }
    // A legend 40 wide with room for 32 is squeezed to 0.8; one that fits is never stretched. Zero
    // width takes the 1.0 branch, so there is no division by zero.
    const qreal squeeze = width > maxWidth ? maxWidth / width : 1.0;
    painter.save();
    painter.setPen(colour);
    painter.translate(centreX, baselineY);
    // Scaling after the move to centreX squeezes the text about its centre, so x below still
    // counts in unsqueezed widths and starts at minus half the total.
    painter.scale(squeeze, 1.0);
    qreal x = -width / 2.0;
    for (const LegendRun& run : runs) {
        const QFont& runFont = run.superscript ? small : font;
        painter.setFont(runFont);
        painter.drawText(QPointF(x, run.superscript ? -rise : 0.0), run.text);
        x += QFontMetricsF(runFont).horizontalAdvance(run.text);
    }
    painter.restore();
}

// A single character (a digit or an operator sign) is set larger than a word.
int PrimaryPixelSize(const QString& text) {
    // The condition of ?: is the whole "digit or F" test, so 7 and F are set at 15, and other
    // single characters such as + at 17. SIN and 1/x get 11, ENTER and LSTx 10.
    if (text.size() == 1) return text.at(0).isDigit() || text == u"F" ? 15 : 17;
    return text.size() <= 3 ? 11 : 10;
}

void DrawBody(QPainter& painter, FaceplateStyle style) {
    QLinearGradient body(0, 0, 0, kFaceplateHeight);
    if (style == FaceplateStyle::HighContrast) {
        body.setColorAt(0.0, QColor(0, 0, 0));
        body.setColorAt(1.0, QColor(0, 0, 0));
    } else {
        body.setColorAt(0.0, QColor(66, 68, 74));
        body.setColorAt(1.0, QColor(38, 40, 44));
    }
    painter.fillRect(0, 0, kFaceplateWidth, kFaceplateHeight, body);
    painter.setPen(QColor(22, 23, 26));
    // The outline of drawRect runs along x + width and y + height, so without the -1 its right and
    // bottom lines would fall outside the picture.
    painter.drawRect(0, 0, kFaceplateWidth - 1, kFaceplateHeight - 1);
}

void DrawDisplayWindow(QPainter& painter, const QString& family, FaceplateStyle style) {
    const bool highContrast = style == FaceplateStyle::HighContrast;
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(kDisplayFrame), 4.0, 4.0);
    painter.fillPath(frame, QColor(255, 255, 255));
    painter.setPen(QColor(150, 156, 160));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen is centred on its path; the inset of half a pixel keeps the whole line
    // inside the frame.
    painter.drawRoundedRect(QRectF(kDisplayFrame).adjusted(0.5, 0.5, -0.5, -0.5), 4.0, 4.0);

    // A thin recess line around the window, then the window itself, flat and
    // without antialiasing so that every pixel of it has exactly its colour.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(kDisplayWindow.adjusted(-1, -1, 1, 1),
                     highContrast ? QColor(0, 0, 0) : QColor(176, 188, 188));
    painter.fillRect(kDisplayWindow, QColor::fromRgb(highContrast ? kHighContrastWindowColour
                                                                  : kDisplayWindowColour));

    // The maker's line in the strip between the window and the keypad.
    painter.setRenderHint(QPainter::Antialiasing, true);
    QFont brand(family);
    brand.setPixelSize(8);
    brand.setBold(true);
    brand.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    painter.setFont(brand);
    painter.setPen(highContrast ? QColor(255, 255, 255) : QColor(176, 180, 188));
    // The frame ends at row 4 + 70 = 74 and the keypad begins at 84, so these ten rows are just
    // the strip between them.
    painter.drawText(QRectF(8, 74, 224, 10), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("ZOQ'S RPN"));
}

void DrawKey(QPainter& painter, const KeyLegend& legend, const QRect& rect,
             const KeyPalette& palette, const QString& family) {
    painter.save();
    // Nothing may spill over the key's rectangle, neither a soft edge nor a wide legend: the lit
    // key is copied by that rectangle, and the two looks must agree outside it. The restore() at
    // the end lifts the clip again.
    painter.setClipRect(rect);
    painter.setRenderHint(QPainter::Antialiasing, true);

    const QRectF outer(rect);
    QPainterPath outline;
    outline.addRoundedRect(outer, 3.5, 3.5);
    painter.fillPath(outline, palette.outline);

    QPainterPath band;
    band.addRoundedRect(outer.adjusted(1, 1, -1, -1), 2.5, 2.5);
    painter.fillPath(band, palette.band);

    // The cap sits below the band and leaves a shadowed lip at its bottom.
    constexpr qreal kBandHeight = 11.0;
    // For a key 36 high with its top at 100, the cap runs from 112 to 133. The lip, drawn first,
    // reaches 134.5, so 1.5 pixels of shadow stay visible under the cap.
    const QRectF cap = outer.adjusted(2, 1 + kBandHeight, -2, -3);
    QPainterPath lip;
    lip.addRoundedRect(cap.adjusted(0, 1, 0, 1.5), 2.5, 2.5);
    painter.fillPath(lip, palette.shadow);
    QLinearGradient face(cap.topLeft(), cap.bottomLeft());
    face.setColorAt(0.0, palette.faceTop);
    face.setColorAt(1.0, palette.faceBottom);
    QPainterPath capPath;
    capPath.addRoundedRect(cap, 2.5, 2.5);
    painter.fillPath(capPath, face);
    painter.setPen(QPen(palette.highlight, 1.0));
    // Half a pixel down centres the line on the cap's first row, and the 2.5 at each end keeps it
    // clear of the rounded corners.
    painter.drawLine(QPointF(cap.left() + 2.5, cap.top() + 0.5),
                     QPointF(cap.right() - 2.5, cap.top() + 0.5));

    const qreal centreX = outer.center().x();
    const QString shifted = QString::fromUtf16(legend.shifted);
    if (!shifted.isEmpty()) {
        const QFont font = LegendFont(family, 8);
        const qreal capHeight = QFontMetricsF(font).capHeight();
        // Centres the capitals in the band: a capital height of 6 gives 1 + (11 + 6) / 2 = 9.5
        // below the key's top, which is rounded to a whole pixel when drawn.
        const qreal baseline = outer.top() + 1.0 + (kBandHeight + capHeight) / 2.0;
        DrawLegend(painter, shifted, font, centreX, std::round(baseline), outer.width() - 4.0,
                   palette.shiftedText);
    }

    const QString primary = QString::fromUtf16(legend.primary);
    const QFont font = LegendFont(family, PrimaryPixelSize(primary));
    const qreal capHeight = QFontMetricsF(font).capHeight();
    const qreal baseline = cap.top() + (cap.height() + capHeight) / 2.0;
    DrawLegend(painter, primary, font, centreX, std::round(baseline), cap.width() - 3.0,
               palette.primaryText);
    painter.restore();
}

QRect ToQRect(const KeyRectangle& r) {
    // Right and bottom count as one past the last pixel: left 10 and right 50 give a width of 40,
    // and QRect's own right() is then 49.
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

QImage DrawFaceplate(FaceplateLook look, const QString& fontFamily, int scale,
                     FaceplateStyle style) {
    // A scale of zero or less is drawn as 1, so the image never gets an empty size.
    scale = std::max(1, scale);
    QImage image(kFaceplateWidth * scale, kFaceplateHeight * scale, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Starting from opaque black also keeps the result
    // opaque, since painting over opaque pixels leaves their alpha at 255.
    image.fill(Qt::black);
    QPainter painter(&image);
    // Drawn, not enlarged: the painter places every shape and glyph at the
    // device size.
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    DrawBody(painter, style);
    DrawDisplayWindow(painter, fontFamily, style);
    for (const KeyLegend& legend : KeyLegends()) {
        const KeyPalette palette = style == FaceplateStyle::HighContrast
                                       ? HighContrastPaletteFor(legend.family, look)
                                       : PaletteFor(legend.family, look);
        DrawKey(painter, legend, ToQRect(KeyRect(legend.code)), palette, fontFamily);
    }
    // Painting is closed before the image is handed over, so no painter is still active on it.
    painter.end();
    return image;
}

QString FaceplateFileName(FaceplateLook look, int scale, FaceplateStyle style) {
    const QString base =
        QStringLiteral("faceplate_") +
        (style == FaceplateStyle::HighContrast ? QStringLiteral("hc_") : QString()) +
        (look == FaceplateLook::Normal ? QStringLiteral("normal") : QStringLiteral("lit"));
    return scale == 1 ? base + QStringLiteral(".png")
                      : base + QStringLiteral("@%1x.png").arg(scale);
}

}  // namespace rpn::tools
