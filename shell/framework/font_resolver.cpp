#include "shell/framework/font_resolver.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>

namespace rpn::shell {
namespace {

struct CarriedFace {
    const char* resource;
    QString family;
    bool registered = false;
};

// Thin weights use the extra-light cut; the rest the book cut, which Qt
// emboldens for heavy weights.
CarriedFace& FaceForWeight(int weight) {
    static CarriedFace extraLight{":/fonts/DejaVuSans-ExtraLight.ttf", {}, false};
    static CarriedFace book{":/fonts/DejaVuSans.ttf", {}, false};
    CarriedFace& face = weight < 300 ? extraLight : book;
    if (!face.registered) {
        face.registered = true;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(face.resource));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        face.family = families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first();
    }
    return face;
}

QFont::Weight QtWeight(int weight) {
    if (weight < 1) return QFont::Normal;
    if (weight > 1000) return QFont::Black;
    return static_cast<QFont::Weight>(weight);
}

}  // namespace

QFont ResolveFont(const FontSpec& spec) {
    // Sizing a font takes a few metric queries; the display asks for the same
    // three fonts at every repaint.
    using Key = std::tuple<int, int>;
    static std::map<Key, QFont> cache;
    const Key key{spec.height, spec.weight};
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    const CarriedFace& face = FaceForWeight(spec.weight);
    QFont font(face.family);
    font.setWeight(QtWeight(spec.weight));
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    const int cell = spec.height > 0 ? std::min(spec.height, 512) : 12;
    // The carried faces' character cell (ascent plus descent) is 1.16406 em; the
    // guess lands on the right size, which the check below confirms, without
    // loading a font engine at a probe size first.
    constexpr double kCellPerPixel = 1.16406;
    int pixels = std::max(1, static_cast<int>(cell / kCellPerPixel));
    font.setPixelSize(pixels);
    while (pixels > 1 && QFontMetrics(font).height() > cell) {
        --pixels;
        font.setPixelSize(pixels);
    }
    cache.emplace(key, font);
    return font;
}

QFont ResolveFont(const FontSpec& spec, double scale) {
    QFont font = ResolveFont(spec);
    if (scale == 1.0) return font;
    if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
    } else {
        font.setPointSizeF(font.pointSizeF() * scale);
    }
    return font;
}

}  // namespace rpn::shell
