#pragma once
// Qt key events to the virtual-key codes the calculator's keyboard table
// uses. Virtual-key codes name physical keys: Shift with the 8 of the main
// row is still the key 8, and the numeric pad has codes of its own.

#include <cstdint>

#include <QKeyEvent>

namespace rpn::shell {

// The code of a key, from Qt's key, its modifiers (only the keypad flag
// matters) and the X11 key code where the platform gives one (0 otherwise).
// Keys the calculator never asks about give 0.
uint32_t VirtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers, uint32_t x11KeyCode);

// The same for an event; the X11 key code is used only on the xcb platform.
uint32_t VirtualKeyFor(const QKeyEvent& event);

}  // namespace rpn::shell
