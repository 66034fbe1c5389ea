#pragma once
// The display's context menu: X, Y, Z, T or LAST X copied whole, in the
// shortest text that reads back to the same number. Edit > Copy keeps its
// seven digits; this menu is for taking a value elsewhere without loss.

class QString;

namespace rpn::shell {

class CRPNView;

// Opens the menu for a right click on the display window of the faceplate,
// and for the Menu key or Shift+F10 wherever the faceplate has the focus.
void InstallDisplayCopyMenu(CRPNView& view);

// The display's tooltip: how to open the menu and what it offers.
QString DisplayCopyMenuHint();

}  // namespace rpn::shell
