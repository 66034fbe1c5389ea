#pragma once
// The program's icon: a small calculator in the faceplate's colours.

#include <QImage>
#include <QString>

namespace rpn::tools {

// A square picture of size x size pixels on a transparent background. Sizes
// below 24 use a coarser keypad so that the keys stay apart; from 128 up the
// display shows a number in fontFamily.
QImage DrawCalculatorIcon(int size, const QString& fontFamily);

// The About box's 32 x 32 picture: the calculator with its display lit.
QImage DrawAboutIcon(const QString& fontFamily);

}  // namespace rpn::tools
