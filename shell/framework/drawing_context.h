#pragma once
// The drawing operations the faceplate and the display need, and nothing more:
// read a pixel, text and background colours (the text background is always
// opaque), fonts made from a height, a weight and a face name, text placed by
// its top-left corner, and a plain copy of a rectangle from another picture.

#include <cstdint>
#include <string>

#include <QImage>

#include "engine/text.h"

namespace rpn::shell {

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// Height is the character cell in pixels (ascent plus descent); weight runs
// from 100 (thin) to 900 (black) with 400 the normal weight.
struct FontSpec {
    int height = 0;
    int weight = 400;
    std::string faceName;
    bool operator==(const FontSpec&) const = default;
};

// 0 is the font the context starts with; it is never deleted.
using FontHandle = int;

class DrawingContext {
public:
    virtual ~DrawingContext() = default;

    virtual Rgb GetPixel(int x, int y) = 0;
    virtual void SetTextColor(Rgb color) = 0;
    virtual void SetBkColor(Rgb color) = 0;

    virtual FontHandle CreateFont(const FontSpec& spec) = 0;
    // Makes `font` current and returns the font that was current before.
    virtual FontHandle SelectFont(FontHandle font) = 0;
    virtual void DeleteFont(FontHandle font) = 0;

    // The text's cells are filled with the background colour, then the glyphs
    // drawn in the text colour; (x, y) is the top-left corner of the first cell.
    virtual void TextOut(int x, int y, TextView text) = 0;

    // Copies the rectangle of `source` at (sourceX, sourceY) of the given size
    // unchanged to (x, y).
    virtual void BitBlt(int x, int y, int width, int height, const QImage& source, int sourceX,
                        int sourceY) = 0;
};

}  // namespace rpn::shell
