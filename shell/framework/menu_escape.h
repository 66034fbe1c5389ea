#pragma once
// Escape in a menu of the menu bar: Qt closes the menu but leaves the bar in
// keyboard navigation, holding the focus, so the keys typed next move about
// the bar or are lost until a second Escape. Here one Escape closes the menu
// and the focus stays where it was before the menu opened.

class QMenuBar;

namespace rpn::shell {

// Applies to the menus in `bar` when this is called; submenus keep Qt's own
// Escape, which goes back to the menu above them.
void CloseMenusOnEscape(QMenuBar& bar);

}  // namespace rpn::shell
