#pragma once
// Alt and a letter typed as one quick chord, with a screen reader running.
// Qt then holds each key until the reader has seen it, but matches the
// chord's shortcut at once: the menu opens, and the Alt press that began the
// chord arrives after it, in the open menu, which takes a pressed Alt as
// the way out of the menus and closes at once. Here an Alt press that
// arrives in a menu while the Alt held since before it opened is still down
// is dropped: a second press needs a release first.

class QMenuBar;

namespace rpn::shell {

// Applies to the menus in `bar` when this is called.
void IgnoreAltPressedBeforeMenusOpened(QMenuBar& bar);

}  // namespace rpn::shell
