#pragma once
// The two pictures of the calculator's face: the normal one and the one with
// every key lit, from which the window copies the key held down.

#include <QImage>
#include <QRect>
#include <QString>

namespace rpn::tools {

enum class FaceplateLook { Normal, Lit };

inline constexpr int kFaceplateWidth = 240;
inline constexpr int kFaceplateHeight = 268;
// Rows above the keypad; both looks are identical there.
inline constexpr int kDisplayAreaHeight = 84;
// The flat window the program writes its texts into; it reads the background
// colour of those texts back from the picture, so the window has no texture.
inline constexpr QRect kDisplayWindow{17, 11, 207, 58};
inline constexpr QRgb kDisplayWindowColour = 0xFFB4F1EB;  // RGB 180, 241, 235
inline constexpr QRect kDisplayFrame{7, 4, 226, 70};      // white, outer edge

// Draws one look in DejaVu Sans (fontFamily, already loaded). The result is
// 240 x 268, opaque, Format_ARGB32.
QImage DrawFaceplate(FaceplateLook look, const QString& fontFamily);

}  // namespace rpn::tools
