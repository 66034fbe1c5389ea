#pragma once
// The display's context menu: X, Y, Z, T or LAST X copied whole, in the
// shortest text that reads back to the same number. Edit > Copy keeps its
// seven digits; this menu is for taking a value elsewhere without loss.

class QPoint;

namespace rpn::shell {

class CRPNView;

// Opens the menu for a right click on the display window of the faceplate,
// and for the context-menu key wherever the faceplate has the focus.
void InstallDisplayCopyMenu(CRPNView& view);

}  // namespace rpn::shell
