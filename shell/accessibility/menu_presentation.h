#pragma once
// The menus of the bar as screen readers present those of other toolkits.
// Qt opens a menu from the bar with its first item chosen and tells only that
// item, so a listener never hears which menu opened; and a submenu that
// closes gives the focus back to its item without telling it.

class QMenuBar;

namespace rpn::shell::accessibility {

// While an assistive technology is attached: a menu opened from the bar
// starts with no item chosen and tells its title ("File menu"), as it does
// when Left or Right moves to the next one; Down then reaches the first item.
// A submenu that closes tells its item again. Applies to the menus in `bar`
// when this is called.
void PresentMenusByName(QMenuBar& bar);

}  // namespace rpn::shell::accessibility
