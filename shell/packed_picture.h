#pragma once
// The faceplate pictures as the program carries them: unpacked pixels, which
// cost the first picture of the window far less than decoding a PNG.

#include <QByteArray>
#include <QImage>

namespace rpn::shell {

// The picture's pixels with a small header; the alpha channel is dropped.
QByteArray PackPicture(const QImage& picture);

// The picture `packed` holds, as RGB32; a null image for anything else
// (a short or foreign file, sizes that do not match its length).
QImage UnpackPicture(const QByteArray& packed);

}  // namespace rpn::shell
