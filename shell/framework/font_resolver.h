#pragma once
// Fonts for the drawing contexts. Every face name resolves to a typeface that
// the program carries among its resources, so the display looks the same on
// every machine whatever fonts are installed.

#include <QFont>

#include "shell/framework/drawing_context.h"

namespace rpn::shell {

// The font for `spec`: the carried typeface in the weight nearest to
// spec.weight, sized so that its character cell (ascent plus descent) is at
// most spec.height pixels. Registers the carried typefaces on first use.
QFont ResolveFont(const FontSpec& spec);

// The same font for a picture of `scale` device pixels per pixel: the glyphs
// are made at the device size rather than enlarged afterwards.
QFont ResolveFont(const FontSpec& spec, double scale);

}  // namespace rpn::shell
