#include "shell/packed_picture.h"

#include <cstring>

#include <QtEndian>

namespace rpn::shell {
namespace {

constexpr char kMagic[] = "RPNPIX1\n";
constexpr qsizetype kMagicSize = sizeof kMagic - 1;
constexpr qsizetype kHeaderSize = kMagicSize + 8;
// Larger than any faceplate the program draws (3x is 720 x 804).
constexpr quint32 kMaximumEdge = 8192;

}  // namespace

QByteArray PackPicture(const QImage& picture) {
    // Bytes in a fixed order, so that the file means the same on every
    // processor the package is built for.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const auto width = static_cast<quint32>(rgb.width());
    const auto height = static_cast<quint32>(rgb.height());
    QByteArray packed(kMagic, kMagicSize);
    char edge[4];
    qToLittleEndian(width, edge);
    packed.append(edge, 4);
    qToLittleEndian(height, edge);
    packed.append(edge, 4);
    const qsizetype row = static_cast<qsizetype>(width) * 3;
    for (int y = 0; y < rgb.height(); ++y) {
        packed.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), row);
    }
    return packed;
}

QImage UnpackPicture(const QByteArray& packed) {
    if (packed.size() < kHeaderSize || std::memcmp(packed.constData(), kMagic, kMagicSize) != 0) {
        return {};
    }
    const quint32 width = qFromLittleEndian<quint32>(packed.constData() + kMagicSize);
    const quint32 height = qFromLittleEndian<quint32>(packed.constData() + kMagicSize + 4);
    if (width == 0 || height == 0 || width > kMaximumEdge || height > kMaximumEdge) return {};
    const qsizetype row = static_cast<qsizetype>(width) * 3;
    if (packed.size() != kHeaderSize + row * static_cast<qsizetype>(height)) return {};
    // The pixels are read in place and converted into an image of their own.
    const QImage rows(reinterpret_cast<const uchar*>(packed.constData() + kHeaderSize),
                      static_cast<int>(width), static_cast<int>(height), row,
                      QImage::Format_RGB888);
    return rows.convertToFormat(QImage::Format_RGB32);
}

}  // namespace rpn::shell
