#pragma once
// The command bar's button pictures.

#include <QImage>
#include <QString>

namespace rpn::tools {

inline constexpr int kCommandIconSize = 16;
inline constexpr int kCommandIconCount = 9;

// A strip of nine 16 x 16 pictures side by side, 144 x 16 on a transparent
// background, in the order New, Cut, Copy, Paste, About, Open, Save, Undo,
// Redo: the command bar refers to them by their index in the strip.
QImage DrawCommandBarStrip(const QString& fontFamily);

}  // namespace rpn::tools
