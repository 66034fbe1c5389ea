/*
 * Picks a packed picture from the resources by scale and style, unpacks it and brings it to the
 * requested device size. Both loaders go through LoadFace: the lit face is returned as it comes,
 * the normal one is repacked into 5-5-5 pixels. ApplyBrightness then changes such a picture in
 * place, so a second call adds to the first instead of replacing it.
 */
#include "shell/faceplate_images.h"

#include <cmath>
#include <span>

#include <QResource>
#include <QString>

#include "shell/faceplate_brightness.h"
#include "shell/framework/qt_drawing_context.h"
#include "shell/packed_picture.h"

namespace rpn::shell {
namespace {

// The scales the pictures are drawn at, and their resource names.
struct DrawnScale {
    int scale;
    const char* normal;
    const char* lit;
    const char* highContrastNormal;
    const char* highContrastLit;
};
constexpr DrawnScale kDrawnScales[] = {
    {1, ":/images/139.rgb", ":/images/141.rgb", ":/images/hc139.rgb", ":/images/hc141.rgb"},
    {2, ":/images/139@2x.rgb", ":/images/141@2x.rgb", ":/images/hc139@2x.rgb",
     ":/images/hc141@2x.rgb"},
    {3, ":/images/139@3x.rgb", ":/images/141@3x.rgb", ":/images/hc139@3x.rgb",
     ":/images/hc141@3x.rgb"},
};

const char* ResourceName(const DrawnScale& drawn, bool lit, FaceplateStyle style) {
    if (style == FaceplateStyle::HighContrast) {
        return lit ? drawn.highContrastLit : drawn.highContrastNormal;
    }
    return lit ? drawn.lit : drawn.normal;
}

bool IsWhole(double scale, int whole) { return std::abs(scale - whole) < 1e-9; }

QImage LoadFace(double scale, bool lit, FaceplateStyle style) {
    const QSize size = FaceSize(scale);
    // The exact picture when there is one, else the next larger, else the largest.
    const DrawnScale* drawn = &kDrawnScales[std::size(kDrawnScales) - 1];
    // The table ascends, so the first scale large enough is the nearest: 1.5 takes the 2x picture,
    // while 3.5 finds none and keeps the 3x one.
    for (const DrawnScale& candidate : kDrawnScales) {
        if (candidate.scale >= scale - 1e-9) {
            drawn = &candidate;
            break;
        }
    }
    const QResource resource(QString::fromLatin1(ResourceName(*drawn, lit, style)));
    QImage image = UnpackPicture(resource.uncompressedData());
    // A wrong size counts as damage. The black picture already has the requested size, so the
    // scaling below does not change it.
    if (image.size() != FaceSize(drawn->scale)) {
        image = QImage(size, QImage::Format_RGB32);
        image.fill(Qt::black);
    }
    if (!IsWhole(scale, drawn->scale)) {
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

}  // namespace

QSize FaceSize(double scale) {
    return {DeviceEdge(kFaceWidth, scale), DeviceEdge(kFaceHeight, scale)};
}

QImage LoadNormalFace(double scale, FaceplateStyle style) {
    const QImage source = LoadFace(scale, false, style);
    QImage face(source.size(), QImage::Format_RGB555);
    // Rows are fetched one by one because an odd width pads the 16-bit ones; the source must have
    // 32-bit pixels to be read as QRgb.
    for (int y = 0; y < face.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<uint16_t*>(face.scanLine(y));
        for (int x = 0; x < face.width(); ++x) {
            out[x] =
                PackPixel(static_cast<uint8_t>(qRed(in[x])), static_cast<uint8_t>(qGreen(in[x])),
                          static_cast<uint8_t>(qBlue(in[x])));
        }
    }
    return face;
}

QImage LoadLitFace(double scale, FaceplateStyle style) { return LoadFace(scale, true, style); }

// bits() detaches a shared image first, so writes through the pointer reach `face` alone; the
// pointer must not outlive its pixel data.
uint16_t* FacePixels(QImage& face) {
    // 240 pixels of two bytes fill a row exactly: rows carry no padding.
    return reinterpret_cast<uint16_t*>(face.bits());
}

void ApplyBrightness(QImage& face, int32_t level, FaceplateStyle style) {
    if (level == 0 || face.format() != QImage::Format_RGB555) return;
    // -1 marks the Standard style, which takes the full step. High Contrast at level 2 gives 7 / 2
    // = 3: a channel of 10 becomes 13, or 7 at level -2.
    const int step = style == FaceplateStyle::HighContrast ? BrightnessStep(level) / 2 : -1;
    // Rows of an odd width carry two bytes of padding, which stay untouched.
    for (int y = 0; y < face.height(); ++y) {
        const std::span<uint16_t> row(reinterpret_cast<uint16_t*>(face.scanLine(y)),
                                      static_cast<size_t>(face.width()));
        if (step < 0) {
            ApplyBrightness(row, level);
        } else {
            for (uint16_t& pixel : row) pixel = AdjustPixelBy(pixel, level > 0 ? step : -step);
        }
    }
}

}  // namespace rpn::shell
