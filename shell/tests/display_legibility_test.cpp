// Whether a person can read the display: pixels of the window's picture,
// keyed as a user would, checked for ink where the point, the separators and
// the small texts stand.

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QTest>

#include "shell/framework/font_resolver.h"
#include "shell/tests/shell_fixture.h"

using rpn::shell::testing::ShellFixture;

namespace {

// A rectangle of the picture in the view's logical pixels, right and bottom
// excluded.
struct Area {
    int left;
    int top;
    int right;
    int bottom;
};

// The pixels of `area` at or below a luma, in a picture drawn at `scale`
// device pixels per logical pixel.
struct Ink {
    int pixels = 0;
    int darkest = 255;
    int lowestRow = -1;  // device row of the lowest such pixel
};

int Luma(QRgb pixel) {
    return (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel) + 500) / 1000;
}

Ink InkIn(const QImage& picture, double scale, Area area, int maxLuma) {
    Ink ink;
    const int left = static_cast<int>(std::floor(area.left * scale));
    const int top = static_cast<int>(std::floor(area.top * scale));
    const int right = std::min(picture.width(), static_cast<int>(std::ceil(area.right * scale)));
    const int bottom = std::min(picture.height(), static_cast<int>(std::ceil(area.bottom * scale)));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const int luma = Luma(picture.pixel(x, y));
            ink.darkest = std::min(ink.darkest, luma);
            if (luma <= maxLuma) {
                ++ink.pixels;
                ink.lowestRow = y;
            }
        }
    }
    return ink;
}

// A count of pixels at 1x, for the same ink drawn at `scale`.
int AtScale(int pixelsAtOne, double scale) { return static_cast<int>(pixelsAtOne * scale * scale); }

QString Describe(const char* what, const Ink& ink) {
    return QStringLiteral("%1: %2 pixels, darkest luma %3")
        .arg(QLatin1String(what))
        .arg(ink.pixels)
        .arg(ink.darkest);
}

// The main line's gap after the cell of index i: from where the separator
// stands to the next cell, the full height of the line.
Area GapAfter(int i) {
    const int cell = 28 + 17 * i;
    return Area{cell + 10, 11, cell + 17, 37};
}

constexpr int kWindowLuma = 226;  // the display window, (181, 247, 239)

// A small grey text, its place and the right end of its room: the stack
// lines stop short of the tags, the tags at the display window's edge.
struct SmallText {
    int x;
    int y;
    int right;
    QString text;
};

// The logical area of the "." within a small grey text.
Area PointOf(const SmallText& line) {
    const QFontMetrics metrics(rpn::shell::ResolveFont({11, 100, "System"}));
    const qsizetype dot = line.text.indexOf(QLatin1Char('.'));
    const int left = line.x + metrics.horizontalAdvance(line.text.left(dot));
    return Area{left, line.y, left + metrics.horizontalAdvance(QStringLiteral(".")), line.y + 10};
}

// A key pressed and released on the view, which acts on the release.
void Stroke(QWidget& view, Qt::Key key) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }
}

void Type(QWidget& view, const QString& keys) {
    for (QChar key : keys) {
        Stroke(view, key == QLatin1Char('.')    ? Qt::Key_Period
                     : key == QLatin1Char('\n') ? Qt::Key_Return
                                                : static_cast<Qt::Key>(key.toUpper().unicode()));
    }
}

}  // namespace

class DisplayLegibilityTest : public QObject {
    Q_OBJECT
private slots:
    // Keys typed into a fresh calculator, where the main line's point and
    // separators stand, and the small texts then shown.
    void readableAtItsScale_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<int>>("separatorsAfter");
        QTest::addColumn<int>("pointAfter");
        QTest::addColumn<QString>("stackY");
        QTest::addColumn<QString>("stackZ");
        QTest::addColumn<QString>("modeTag");
        // F 7 2 sets FIX 2; ENTER leaves the number in X and Y.
        QTest::newRow("FIX 2 of 1234567.891") << "F721234567.891\n"
                                              << QList<int>{1, 4} << 7 << " 1,234,567.89"
                                              << " 0.00"
                                              << "FIX.2";
        QTest::newRow("keyed 1234567") << "1234567" << QList<int>{1, 4} << -1 << " 0.000000 00"
                                       << " 0.000000 00"
                                       << "SCI.6";
    }
    void readableAtItsScale() {
        QFETCH(QString, keys);
        QFETCH(QList<int>, separatorsAfter);
        QFETCH(int, pointAfter);
        QFETCH(QString, stackY);
        QFETCH(QString, stackZ);
        QFETCH(QString, modeTag);

        ShellFixture shell;
        QVERIFY(shell.Open());
        QVERIFY(shell.ShowAndWait());
        Type(shell.View(), keys);
        // As after F, LAST X, F: the shift with the HYP prefix held.
        shell.Doc().FunctionMode = true;
        shell.Doc().SuperMode = u"HYP";
        const QImage picture = shell.View().grab().toImage();
        const double scale = picture.devicePixelRatio();

        // The marks show in their gaps, and the other gaps hold no ink: the
        // characters end before the gap, so the ink is the marks'.
        for (int i = 1; i < 10; ++i) {
            if (i == pointAfter) {
                const Ink point = InkIn(picture, scale, GapAfter(i), 64);
                QVERIFY2(point.pixels >= AtScale(4, scale), qPrintable(Describe("point", point)));
            } else if (separatorsAfter.contains(i)) {
                const Ink comma = InkIn(picture, scale, GapAfter(i), 96);
                QVERIFY2(comma.pixels >= AtScale(3, scale),
                         qPrintable(Describe("separator", comma)));
                if (pointAfter >= 0) {
                    // A comma reaches below the baseline, where the point stops.
                    const Ink point = InkIn(picture, scale, GapAfter(pointAfter), 96);
                    QVERIFY2(comma.lowestRow > point.lowestRow,
                             qPrintable(QStringLiteral("comma ends at row %1, point at %2")
                                            .arg(comma.lowestRow)
                                            .arg(point.lowestRow)));
                }
            } else {
                const Ink faint = InkIn(picture, scale, GapAfter(i), kWindowLuma - 40);
                QVERIFY2(faint.pixels == 0, qPrintable(QStringLiteral("gap after %1: ").arg(i) +
                                                       Describe("ink", faint)));
            }
        }

        // The grey texts reach their grey in the stems, and their points show.
        const SmallText grey[] = {{92, 37, 188, stackY},
                                  {92, 47, 188, stackZ},
                                  {190, 57, 223, modeTag},
                                  {190, 45, 223, QStringLiteral("DEG")}};
        for (const SmallText& text : grey) {
            const Area whole{text.x, text.y, text.right, text.y + 10};
            const Ink stems = InkIn(picture, scale, whole, 140);
            QVERIFY2(stems.pixels >= AtScale(3 * static_cast<int>(text.text.size()), scale),
                     qPrintable(text.text + QStringLiteral(" ") + Describe("stems", stems)));
            if (text.text.contains(QLatin1Char('.'))) {
                const Ink point = InkIn(picture, scale, PointOf(text), 160);
                QVERIFY2(point.pixels >= AtScale(1, scale),
                         qPrintable(text.text + QStringLiteral(" ") + Describe("point", point)));
            }
        }

        // The indicators are black.
        const Ink shift = InkIn(picture, scale, Area{24, 52, 45, 66}, 40);
        QVERIFY2(shift.pixels >= AtScale(6, scale), qPrintable(Describe("f", shift)));
        const Ink prefix = InkIn(picture, scale, Area{45, 52, 92, 66}, 40);
        QVERIFY2(prefix.pixels >= AtScale(18, scale), qPrintable(Describe("HYP", prefix)));
    }
};

RPN_SHELL_TEST_MAIN(DisplayLegibilityTest)
#include "display_legibility_test.moc"
