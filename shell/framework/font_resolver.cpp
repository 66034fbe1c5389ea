#include "shell/framework/font_resolver.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>

namespace rpn::shell {
namespace {

struct CarriedFace {
    const char* resource;
    QFont::Weight weight;  // of the cut the file holds
    // Character cell (ascent plus descent, as hinted) per pixel of size: a
    // first guess at the size that fills a cell, without loading a font
    // engine to probe. Measured, so that the first size tried is the one
    // kept: every size tried costs an engine of its own.
    double cellPerPixel;
    QString family;
    bool registered = false;
};

void Register(CarriedFace& face) {
    if (face.registered) return;
    face.registered = true;
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(face.resource));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) face.family = families.first();
}

// The main line sets one character per 17-pixel cell and draws the point and
// the separators 10 and 11 pixels into the cell: its digits must end there.
// The condensed cut's digits end within 10 pixels at the line's size (a
// permissively licensed face, as the program's own licence is), and its bold
// stems and dot stay solid black where a regular cut's 2-pixel dot greys
// away. Every other text, thin weights included, takes the book cut: the
// handheld drew those weights with its ordinary face, and a hairline cut
// cannot reach the text colour in its stems at 9 to 12 pixels.
CarriedFace& FaceFor(const FontSpec& spec) {
    static CarriedFace narrow{":/fonts/RobotoCondensed-Bold.ttf", QFont::Bold, 1.3, {}};
    static CarriedFace book{":/fonts/DejaVuSans.ttf", QFont::Normal, 1.16406, {}};
    CarriedFace& face = spec.faceName == "Tohoma" ? narrow : book;
    Register(face);
    return face;
}

// Text this size and larger keeps stems of two pixels and more, which
// smoothing leaves dark.
constexpr int kSmoothedFromPixels = 16;

// Smoothed, the one-pixel stems of small text fall between two pixel columns
// and show as two pale half-tones of the text colour; drawn whole by the
// hinted outline, every stem pixel has the text colour itself.
void SetPixelSize(QFont& font, int pixels) {
    font.setPixelSize(pixels);
    font.setStyleStrategy(pixels < kSmoothedFromPixels
                              ? QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoAntialias)
                              : QFont::NoFontMerging);
}

}  // namespace

QFont ResolveFont(const FontSpec& spec) {
    // Sizing a font takes a few metric queries; the display asks for the same
    // three fonts at every repaint.
    using Key = std::tuple<std::string, int, int>;
    static std::map<Key, QFont> cache;
    const Key key{spec.faceName, spec.height, spec.weight};
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    const CarriedFace& face = FaceFor(spec);
    QFont font(face.family);
    // Heavy weights are the cut emboldened by Qt; lighter ones than the cut
    // carried have no cut to go to.
    font.setWeight(spec.weight >= 600 ? std::max(face.weight, QFont::Bold) : face.weight);
    font.setHintingPreference(QFont::PreferFullHinting);
    // Hinting differs with and without smoothing, so the size is measured as
    // the text is drawn.
    const int cell = spec.height > 0 ? std::min(spec.height, 512) : 12;
    int pixels = std::max(1, static_cast<int>(cell / face.cellPerPixel));
    SetPixelSize(font, pixels);
    while (pixels > 1 && QFontMetrics(font).height() > cell) SetPixelSize(font, --pixels);
    cache.emplace(key, font);
    return font;
}

QFont ResolveFont(const FontSpec& spec, double scale) {
    QFont font = ResolveFont(spec);
    if (scale == 1.0) return font;
    if (font.pixelSize() > 0) {
        // Smoothing goes by the size in device pixels: a small text drawn at
        // a high scale has stems wide enough to keep it.
        SetPixelSize(font, std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
    } else {
        font.setPointSizeF(font.pointSizeF() * scale);
    }
    return font;
}

}  // namespace rpn::shell
