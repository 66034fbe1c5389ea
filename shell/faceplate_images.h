#pragma once
// The two faceplate pictures among the program's resources: image 139 (the
// faceplate as normally seen) and image 141 (every key lit).

#include <cstdint>

#include <QImage>

namespace rpn::shell {

// Image 139 as 5-5-5 pixels (QImage::Format_RGB555 has exactly that layout),
// each channel the top five bits of the stored 8-bit one. A missing or
// damaged resource gives a black picture of the right size.
QImage LoadNormalFace();

// Image 141 as stored, for plain copies of lit keys.
QImage LoadLitFace();

// The pixels of a Format_RGB555 picture of 240 x 268, row after row.
uint16_t* FacePixels(QImage& face);

}  // namespace rpn::shell
