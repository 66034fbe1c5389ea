#pragma once
// The command bar's button pictures.

#include <QImage>
#include <QString>

namespace rpn::tools {

inline constexpr int kCommandIconSize = 16;
inline constexpr int kCommandIconCount = 9;

// A strip of nine 16 x 16 pictures side by side, 144 x 16 on a transparent
// background, in the order New, Cut, Copy, Paste, About, Open, Save, Undo,
// Redo: the command bar refers to them by their index in the strip. At
// `scale` the strip is drawn, not enlarged, `scale` times as large, for
// desktops with as many device pixels per pixel.
QImage DrawCommandBarStrip(const QString& fontFamily, int scale = 1);

// The strip's name among the program's resources ("commandbar@2x.png").
QString CommandBarFileName(int scale);

}  // namespace rpn::tools
