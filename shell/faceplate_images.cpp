#include "shell/faceplate_images.h"

#include <QString>

#include "shell/faceplate_brightness.h"

namespace rpn::shell {
namespace {

QImage LoadFace(const char* resource) {
    QImage image(QString::fromLatin1(resource));
    if (image.width() != kFaceWidth || image.height() != kFaceHeight) {
        image = QImage(kFaceWidth, kFaceHeight, QImage::Format_RGB32);
        image.fill(Qt::black);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage LoadNormalFace() {
    const QImage source = LoadFace(":/images/139.png");
    QImage face(kFaceWidth, kFaceHeight, QImage::Format_RGB555);
    for (int y = 0; y < kFaceHeight; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<uint16_t*>(face.scanLine(y));
        for (int x = 0; x < kFaceWidth; ++x) {
            out[x] =
                PackPixel(static_cast<uint8_t>(qRed(in[x])), static_cast<uint8_t>(qGreen(in[x])),
                          static_cast<uint8_t>(qBlue(in[x])));
        }
    }
    return face;
}

QImage LoadLitFace() { return LoadFace(":/images/141.png"); }

uint16_t* FacePixels(QImage& face) {
    // 240 pixels of two bytes fill a row exactly: rows carry no padding.
    return reinterpret_cast<uint16_t*>(face.bits());
}

}  // namespace rpn::shell
