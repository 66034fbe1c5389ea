#pragma once
// Fonts for the drawing contexts. Every face name resolves to a typeface that
// the program carries among its resources, so the display looks the same on
// every machine whatever fonts are installed: "Tohoma", the main line's face,
// to a narrow bold cut whose digits leave the gaps between the line's cells;
// every other name to a book cut.

#include <QFont>

#include "shell/framework/drawing_context.h"

namespace rpn::shell {

// The font for `spec`: the carried typeface for spec.faceName, emboldened for
// weights of 600 and more, fully hinted, unsmoothed below 16 pixels, and sized
// so that its character cell (ascent plus descent) is at most spec.height
// pixels. Registers the carried typeface on first use.
QFont ResolveFont(const FontSpec& spec);

// The same font for a picture of `scale` device pixels per pixel: the glyphs
// are made at the device size rather than enlarged afterwards.
QFont ResolveFont(const FontSpec& spec, double scale);

}  // namespace rpn::shell
