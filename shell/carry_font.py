#!/usr/bin/env python3
"""Makes the copy of a typeface that rpn carries among its resources.

Keeps only the characters the display can show, since Qt reads every glyph
when it registers a face and the whole typeface costs start-up time. Renames
the family to one of the program's own, so that the carried file is what Qt
draws with even where the same typeface is installed on the system in another
version. Keeps the hinting: the small display texts are hinted so that their
stems land on whole pixels.

usage: carry_font.py SOURCE.ttf OUTPUT.ttf FAMILY
"""

import sys

from fontTools import subset

CHARACTERS = list(range(0x20, 0x7F)) + list(range(0xA0, 0x100))


def main(source, output, family):
    options = subset.Options()
    options.layout_features = ["*"]
    options.hinting = True
    options.name_IDs = ["*"]
    # FontForge's timestamp table, which the subsetter only warns about.
    options.drop_tables += ["FFTM"]
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=CHARACTERS)
    subsetter.subset(font)

    names = font["name"]
    style = names.getDebugName(2) or "Regular"
    # The typographic family and style, where the face has them, would group
    # it with its system siblings again.
    names.removeNames(nameID=16)
    names.removeNames(nameID=17)
    for record in names.names:
        if record.nameID == 1:
            record.string = family
        elif record.nameID == 4:
            record.string = f"{family} {style}"
        elif record.nameID == 6:
            record.string = f"{family}-{style}".replace(" ", "")
    subset.save_font(font, output, options)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[-1])
    main(*sys.argv[1:])
