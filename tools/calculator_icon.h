#pragma once
// The program's icon: a small calculator in the faceplate's colours.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace rpn::tools {

// A square picture of size x size pixels on a transparent background. Sizes
// below 24 use a coarser keypad so that the keys stay apart; from 128 up the
// display shows a number in fontFamily.
QImage DrawCalculatorIcon(int size, const QString& fontFamily);

// The About box's 32 x 32 picture: the calculator with its display lit; at
// `scale`, the same picture drawn at 32 times `scale` pixels.
QImage DrawAboutIcon(const QString& fontFamily, int scale = 1);

// Its name among the program's resources ("icon_about@2x.png").
QString AboutIconFileName(int scale);

// The icon as an SVG document on a 32 x 32 grid, with the detail of the
// kScalableDetail-pixel picture; the number is drawn as the outlines of
// DejaVuSans-Bold.ttf in fontDir. Empty when that file cannot be read.
inline constexpr int kScalableDetail = 256;
QByteArray DrawScalableIcon(const QString& fontDir);

}  // namespace rpn::tools
