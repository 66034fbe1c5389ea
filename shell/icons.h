#pragma once
// The program's pictures, each drawn at 1x, 2x and 3x (the window icon at
// more sizes) so that no desktop scale shows an enlarged bitmap; a file is
// decoded only when a picture of its size is first asked for.

#include <QIcon>

namespace rpn::shell {

inline constexpr int kCommandBarIconSize = 16;

// Cell `index` of the command-bar strip (0 New, 1 Cut, 2 Copy, 3 Paste,
// 4 About, 5 Open, 6 Save, 7 Undo, 8 Redo); a null icon when the strip is
// missing.
QIcon CommandBarIcon(int index);

// The window's icon, from 16 to 128 pixels.
QIcon WindowIcon();

// The About box's 32 x 32 picture (image 135).
QIcon AboutIcon();

}  // namespace rpn::shell
