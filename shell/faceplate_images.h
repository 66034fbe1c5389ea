#pragma once
// The two faceplate pictures among the program's resources: image 139 (the
// faceplate as normally seen) and image 141 (every key lit), each drawn at 1x,
// 2x and 3x the faceplate's 240 x 268 pixels; and the same two in the High
// Contrast style, decoded only when that style is shown.

#include <cstdint>

#include <QImage>
#include <QSize>

namespace rpn::shell {

enum class FaceplateStyle { Standard, HighContrast };

// The faceplate's size in device pixels at `scale` device pixels per
// faceplate pixel.
QSize FaceSize(double scale);

// Image 139 at `scale` as 5-5-5 pixels (QImage::Format_RGB555 has exactly
// that layout), each channel the top five bits of the stored 8-bit one. The
// pictures drawn at 1x, 2x and 3x are used as they are; other scales are
// smoothly reduced from the next larger one (enlarged from 3x above it). A
// missing or damaged resource gives a black picture of the right size.
QImage LoadNormalFace(double scale = 1.0, FaceplateStyle style = FaceplateStyle::Standard);

// Image 141 at `scale`, as above but with 8-bit channels, for plain copies of
// lit keys.
QImage LoadLitFace(double scale = 1.0, FaceplateStyle style = FaceplateStyle::Standard);

// The pixels of a Format_RGB555 picture of 240 x 268, row after row.
uint16_t* FacePixels(QImage& face);

// The brightness level applied to every pixel of a Format_RGB555 picture of
// any size. The High Contrast style moves half as far (steps 1, 3, 5 and 7):
// its legends and display texts then keep their contrast at every level.
void ApplyBrightness(QImage& face, int32_t level, FaceplateStyle style = FaceplateStyle::Standard);

}  // namespace rpn::shell
