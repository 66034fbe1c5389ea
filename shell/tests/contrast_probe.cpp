// Reads a screenshot of the calculator's window and measures, by the WCAG
// formula, the contrast of every text of the display against the display
// window and of every key legend against its key. Prints one table row per
// text and exits 1 when a bound is missed.
//
//   contrast_probe SCREENSHOT SCALE high    texts >= 7:1, legends >= 4.5:1
//   contrast_probe SCREENSHOT SCALE plain   the handheld's own colours: the
//                                           window (181, 247, 239) at level 0,
//                                           grey 128 stack lines, a black main line
//
// The faceplate is found at the bottom of the picture, its left edge by its
// dark body beside the display frame.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>

#include "engine/keypad.h"

namespace {

double Channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb pixel) {
    return 0.2126 * Channel(qRed(pixel)) + 0.7152 * Channel(qGreen(pixel)) +
           0.0722 * Channel(qBlue(pixel));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A rectangle in faceplate pixels, right and bottom excluded.
struct Area {
    int left;
    int top;
    int right;
    int bottom;
};

class Faceplate {
public:
    Faceplate(QImage picture, int scale) : picture_(std::move(picture)), scale_(scale) {
        top_ = picture_.height() - 268 * scale_;
        // Left of the display frame, row 40 crosses the dark body.
        const int row = top_ + 40 * scale_;
        for (int x = 0; x < picture_.width() && row >= 0; ++x) {
            if (qGray(picture_.pixel(x, row)) < 128) {
                left_ = x;
                break;
            }
        }
    }
    bool Found() const { return top_ >= 0 && left_ >= 0; }

    QRgb At(int x, int y) const {
        return picture_.pixel(left_ + x * scale_ + scale_ / 2, top_ + y * scale_ + scale_ / 2);
    }

    // Every device pixel of the area.
    std::vector<QRgb> Pixels(const Area& a) const {
        std::vector<QRgb> pixels;
        for (int y = top_ + a.top * scale_; y < top_ + a.bottom * scale_; ++y) {
            for (int x = left_ + a.left * scale_; x < left_ + a.right * scale_; ++x) {
                pixels.push_back(picture_.pixel(x, y) | 0xFF000000);
            }
        }
        return pixels;
    }

private:
    QImage picture_;
    int scale_;
    int top_ = -1;
    int left_ = -1;
};

QRgb MostCommon(const std::vector<QRgb>& pixels) {
    std::vector<QRgb> sorted = pixels;
    std::sort(sorted.begin(), sorted.end());
    QRgb best = 0;
    size_t bestRun = 0;
    for (size_t i = 0; i < sorted.size();) {
        size_t j = i;
        while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
        if (j - i > bestRun) {
            bestRun = j - i;
            best = sorted[i];
        }
        i = j;
    }
    return best;
}

// The text's contrast: that of its third most contrasting pixel against the
// background, so that a stray pixel does not count as text; 1 without ink.
struct Measure {
    double ratio = 1;
    QRgb ink = 0;
};

Measure TextContrast(const std::vector<QRgb>& pixels, QRgb background) {
    std::vector<std::pair<double, QRgb>> contrasts;
    for (QRgb p : pixels) contrasts.emplace_back(Contrast(p, background), p);
    std::sort(contrasts.begin(), contrasts.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    if (contrasts.size() < 3) return {};
    return {contrasts[2].first, contrasts[2].second};
}

std::string Hex(QRgb c) {
    char text[16];
    std::snprintf(text, sizeof text, "%3d,%3d,%3d", qRed(c), qGreen(c), qBlue(c));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: contrast_probe SCREENSHOT SCALE high|plain\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QImage picture =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const int scale = std::atoi(argv[2]);
    const bool high = std::string(argv[3]) == "high";
    const Faceplate face(picture, scale);
    if (picture.isNull() || scale < 1 || !face.Found()) {
        std::printf("FAIL: no faceplate in %s\n", argv[1]);
        return 1;
    }

    bool ok = true;
    const QRgb window = face.At(19, 13) | 0xFF000000;
    std::printf("display window %s\n", Hex(window).c_str());

    struct DisplayText {
        const char* name;
        Area area;
    };
    const DisplayText texts[] = {
        {"main line", {28, 11, 215, 37}},  {"stack Y", {92, 37, 188, 47}},
        {"stack Z", {92, 47, 188, 57}},    {"stack T", {92, 57, 188, 67}},
        {"angle tag", {190, 45, 223, 55}}, {"mode tag", {190, 57, 223, 67}},
        {"shift", {22, 52, 44, 68}},       {"prefix", {45, 52, 90, 68}},
    };
    double lowestText = 1e9;
    for (const DisplayText& text : texts) {
        const Measure m = TextContrast(face.Pixels(text.area), window);
        lowestText = std::min(lowestText, m.ratio);
        std::printf("%-24s ink %s  %6.2f:1\n", text.name, Hex(m.ink).c_str(), m.ratio);
    }

    double lowestLegend = 1e9;
    for (int code = 1; code <= rpn::kKeyCount; ++code) {
        if (code == 26) continue;  // the lower half of ENTER
        const rpn::KeyRectangle r = rpn::KeyRect(code);
        struct Part {
            const char* name;
            Area area;
        };
        const Part parts[] = {
            {"shifted", {r.left + 3, r.top + 2, r.right - 3, r.top + 11}},
            {"primary", {r.left + 3, r.top + 12, r.right - 3, r.bottom - 3}},
        };
        for (const Part& part : parts) {
            if (code == 25 && std::string(part.name) == "shifted") continue;  // F has none
            const std::vector<QRgb> pixels = face.Pixels(part.area);
            const QRgb key = MostCommon(pixels);
            const Measure m = TextContrast(pixels, key);
            lowestLegend = std::min(lowestLegend, m.ratio);
            std::printf("key %2d %-17s ink %s on %s  %6.2f:1\n", code, part.name,
                        Hex(m.ink).c_str(), Hex(key).c_str(), m.ratio);
        }
    }
    std::printf("lowest: display texts %.2f:1, key legends %.2f:1\n", lowestText, lowestLegend);

    if (high) {
        if (lowestText < 7.0) {
            std::printf("FAIL: a display text under 7:1\n");
            ok = false;
        }
        if (lowestLegend < 4.5) {
            std::printf("FAIL: a key legend under 4.5:1\n");
            ok = false;
        }
    } else {
        const auto has = [](const std::vector<QRgb>& pixels, QRgb colour) {
            return std::find(pixels.begin(), pixels.end(), colour | 0xFF000000) != pixels.end();
        };
        if (window != qRgb(181, 247, 239)) {
            std::printf("FAIL: the display window is not the handheld's cyan\n");
            ok = false;
        }
        if (!has(face.Pixels({92, 37, 188, 67}), qRgb(128, 128, 128))) {
            std::printf("FAIL: the stack lines are not grey 128\n");
            ok = false;
        }
        if (!has(face.Pixels({28, 11, 215, 37}), qRgb(0, 0, 0))) {
            std::printf("FAIL: the main line is not black\n");
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
