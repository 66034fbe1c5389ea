#pragma once
// The texts of the display window, drawn over the faceplate: the main line in
// eleven cells with its point and digit-group separators, the stack lines and
// mode tags in small grey type, the shift indicator and the pending prefix.

#include "engine/calculator.h"
#include "engine/number_format.h"
#include "shell/framework/drawing_context.h"

namespace rpn::shell {

// Where the texts take their background colour from: a point inside the
// display window.
inline constexpr int kDisplayProbeX = 19;
inline constexpr int kDisplayProbeY = 13;

// The handheld's type, or the High Contrast one: every text black and heavy,
// the shift and the prefix larger, for the white window of that faceplate.
enum class DisplayLook { Standard, HighContrast };

// The numbers with the decimal mark and group separator of `numbers`.
void DrawDisplay(const rpn::Calculator& calc, DrawingContext& dc,
                 const rpn::NumberPresentation& numbers = rpn::NumberPresentation());
void DrawStackAndModes(const rpn::Calculator& calc, DrawingContext& dc,
                       DisplayLook look = DisplayLook::Standard,
                       const rpn::NumberPresentation& numbers = rpn::NumberPresentation());
void DrawIndicators(const rpn::Calculator& calc, DrawingContext& dc,
                    DisplayLook look = DisplayLook::Standard);

}  // namespace rpn::shell
