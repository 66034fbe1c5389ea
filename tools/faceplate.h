#pragma once
// The two pictures of the calculator's face: the normal one and the one with
// every key lit, from which the window copies the key held down.

#include <QImage>
#include <QRect>
#include <QString>

namespace rpn::tools {

enum class FaceplateLook { Normal, Lit };

// The faceplate as the handheld showed it, or flat keys in few colours whose
// legends stay legible over the whole brightness range: a white display
// window, near-black and navy keys with white legends and yellow shifted
// legends, a yellow F key with a black legend, and every key outlined in white.
enum class FaceplateStyle { Standard, HighContrast };

inline constexpr int kFaceplateWidth = 240;
inline constexpr int kFaceplateHeight = 268;
// Rows above the keypad; both looks are identical there.
inline constexpr int kDisplayAreaHeight = 84;
// The flat window the program writes its texts into; it reads the background
// colour of those texts back from the picture, so the window has no texture.
inline constexpr QRect kDisplayWindow{17, 11, 207, 58};
inline constexpr QRgb kDisplayWindowColour = 0xFFB4F1EB;  // RGB 180, 241, 235
inline constexpr QRgb kHighContrastWindowColour = 0xFFFFFFFF;
inline constexpr QRect kDisplayFrame{7, 4, 226, 70};  // white, outer edge

// Draws one look in DejaVu Sans (fontFamily, already loaded) at `scale`
// pixels per faceplate pixel, from the same geometry at every scale. The
// result is 240 x 268 times the scale, opaque, Format_ARGB32.
QImage DrawFaceplate(FaceplateLook look, const QString& fontFamily, int scale = 1,
                     FaceplateStyle style = FaceplateStyle::Standard);

// The scales the faceplate pictures are drawn at, and the name of each
// picture among the program's resources ("faceplate_normal@2x.png",
// "faceplate_hc_lit.png").
inline constexpr int kFaceplateScales[] = {1, 2, 3};
QString FaceplateFileName(FaceplateLook look, int scale,
                          FaceplateStyle style = FaceplateStyle::Standard);

}  // namespace rpn::tools
