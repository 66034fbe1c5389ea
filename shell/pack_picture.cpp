// Build step: unpacks a faceplate picture into the form the program carries.
// A PNG costs the window's first picture its decoding (several milliseconds
// for the faceplate alone); the unpacked pixels cost only the resource
// system's own decompression, which is several times faster.
//
// Output: the magic "RPNPIX1\n", the width and height as 32-bit little-endian
// numbers, then the rows top to bottom, three bytes (red, green, blue) a pixel.
//
// usage: pack_picture INPUT.png OUTPUT

#include <cstdio>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include "shell/packed_picture.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pack_picture INPUT.png OUTPUT\n");
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "pack_picture: %s: not a picture\n", argv[1]);
        return 1;
    }
    const QByteArray packed = rpn::shell::PackPicture(picture);
    QFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(packed) != packed.size() || !output.flush()) {
        std::fprintf(stderr, "pack_picture: %s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
