#pragma once
// The texts of the display window, drawn over the faceplate: the main line in
// eleven cells with its point and digit-group separators, the stack lines and
// mode tags in small grey type, the shift indicator and the pending prefix.

#include "engine/calculator.h"
#include "shell/framework/drawing_context.h"

namespace rpn::shell {

// Where the texts take their background colour from: a point inside the
// display window.
inline constexpr int kDisplayProbeX = 19;
inline constexpr int kDisplayProbeY = 13;

// The handheld's type, or the High Contrast one: every text black and heavy,
// the shift and the prefix larger, for the white window of that faceplate.
enum class DisplayLook { Standard, HighContrast };

void DrawDisplay(const rpn::Calculator& calc, DrawingContext& dc);
void DrawStackAndModes(const rpn::Calculator& calc, DrawingContext& dc,
                       DisplayLook look = DisplayLook::Standard);
void DrawIndicators(const rpn::Calculator& calc, DrawingContext& dc,
                    DisplayLook look = DisplayLook::Standard);

}  // namespace rpn::shell
