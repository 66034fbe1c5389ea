"""AT-SPI client of the end-to-end accessibility test: drives the running
calculator as a screen reader would and prints FAIL lines for what it misses.
Exits 0 only when every check passed."""

import sys
import time

import pyatspi
from gi.repository import GLib

WINDOW_TITLE = "Zoq's RPN"
failures = []


def check(ok, what):
    print(("ok: " if ok else "FAIL: ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def pump(seconds):
    """Runs the event loop so that queued AT-SPI events reach the listeners."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.02)


def descendants(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from descendants(node.getChildAtIndex(i), depth + 1)


def find_frame(timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            for window in app:
                if window is not None and window.name == WINDOW_TITLE:
                    return app, window
        time.sleep(0.3)
    return None, None


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return w > 0 and h > 0 and ox <= x and oy <= y and x + w <= ox + ow and y + h <= oy + oh


def main():
    app, frame = find_frame(60)
    if not check(frame is not None, "the application's window is on the AT-SPI bus"):
        return 1

    panel = next((n for n in descendants(frame) if n.name == "Calculator"), None)
    if not check(panel is not None, "the faceplate panel is in the tree"):
        return 1
    display = panel.getChildAtIndex(0)
    check(display.getRole() == pyatspi.ROLE_TEXT,
          "the display is text (role %s)" % display.getRoleName())
    states = display.getState()
    check(states.contains(pyatspi.STATE_FOCUSABLE) and not states.contains(pyatspi.STATE_EDITABLE),
          "the display is focusable and not editable")
    check(states.contains(pyatspi.STATE_FOCUSED), "the display has the focus with the faceplate")
    check(display.name == "Display", "the display is named: %r" % display.name)
    text = display.queryText()
    content = text.getText(0, -1)
    check(content.startswith("0.000000 times ten to the 0; Y ") and "SCI 6, degrees" in content,
          "the display's text is the reading, then stack, mode and angle: %r" % content)
    buttons = [n for n in descendants(panel) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    names = [b.name for b in buttons]
    # ENTER is one key, though the keypad gives its lower half a code too.
    check(len(buttons) == 29, "29 key buttons, found %d" % len(buttons))
    check(all(names) and len(set(names)) == len(names), "every key has its own name")
    window_box = extents(frame)
    outside = [b.name for b in buttons if not inside(extents(b), window_box)]
    check(not outside, "every key's rectangle lies in the window (outside: %s)" % outside)
    by_name = {b.name: b for b in buttons}
    seven = by_name.get("seven")
    if check(seven is not None, "a key named 'seven'"):
        check(extents(seven)[2:] == (34, 33), "the 7 key is 34 x 33: %s" % (extents(seven),))
        check(seven.description == "keyboard 7; shifted: fixed display, keyboard F then 7",
              "the 7 key's keyboard keys and shifted function: %r" % seven.description)
    eight = by_name.get("eight")
    if seven is not None and eight is not None:
        check(extents(eight)[0] - extents(seven)[0] == 39, "keys stand 39 pixels apart")
    # ENTER stands two rows high: its button covers its own row and the next,
    # down to one pixel above the foot of the keys beside its lower half.
    enter, one, zero = by_name.get("enter"), by_name.get("one"), by_name.get("zero")
    if enter is not None and one is not None and zero is not None:
        e, upper, lower = extents(enter), extents(one), extents(zero)
        check(e[1] == upper[1] and e[1] + e[3] == lower[1] + lower[3] - 1,
              "ENTER covers both of its rows: %s (rows %s and %s)" % (e, upper, lower))

    announced = []

    def on_shown(event):
        source = event.source
        if event.detail1 and source is not None and source.getRole() == pyatspi.ROLE_NOTIFICATION:
            announced.append(source.getChildAtIndex(0).name)

    pyatspi.Registry.registerEventListener(on_shown, "object:state-changed:showing")
    pump(1.0)

    def press(name):
        key = by_name.get(name)
        if not check(key is not None, "a key named %r" % name):
            return False
        action = key.queryAction()
        check(action.getName(0) == "press" or action.nActions == 1, "%r has a press action" % name)
        action.doAction(0)
        pump(0.3)
        return True

    press("three")
    pump(1.0)
    check(announced == ["3"], "a press announces the new reading: %s" % announced)
    for name in ("enter", "four", "plus"):
        press(name)
    pump(1.0)
    check(text.getText(0, -1).startswith("7"), "3 ENTER 4 + reads 7: %r" % text.getText(0, -1))
    check(announced[-1:] == ["7"],
          "3 ENTER 4 + announces 7: %s" % announced)

    shift = by_name.get("F shift")
    if check(shift is not None, "a key named 'F shift'"):
        press("F shift")
        check(shift.getState().contains(pyatspi.STATE_CHECKED), "F shift is checked after F")
        press("zero")  # STO, then 3 stores X into register 3
        press("three")
        check(not shift.getState().contains(pyatspi.STATE_CHECKED), "F shift is cleared again")

    captions = [n.name for n in descendants(frame)
                if n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name.startswith("STO 3: ")]
    check(captions == ["STO 3: 7"],
          "the closed STO menu names its item 'STO 3: ...' with the value: %s" % captions)
    recall = [n.name for n in descendants(frame)
              if n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name.startswith("RCL 3: ")]
    check(len(recall) == 1, "the closed RCL menu names its item 'RCL 3: ...': %s" % recall)

    # Every title of the menu bar is a shown item of the bar, named as a menu,
    # and holds its menu.
    bar = next((n for n in descendants(frame) if n.getRole() == pyatspi.ROLE_MENU_BAR), None)
    if check(bar is not None, "the menu bar is in the tree"):
        titles = [bar.getChildAtIndex(i) for i in range(bar.childCount)]
        check([t.name for t in titles] ==
              ["File menu", "Edit menu", "View menu", "STO menu", "RCL menu", "Help menu",
               "Programs menu"],
              "the bar's titles are its menus: %s" % [t.name for t in titles])
        # The trail, the look and the zoom are in View, none of them in File.
        menus = {t.name: [t.getChildAtIndex(0).getChildAtIndex(i).name
                          for i in range(t.getChildAtIndex(0).childCount)]
                 for t in titles if t.childCount == 1}
        check(menus.get("View menu") == ["Trail", "Programs", "High Contrast", "Decimal Point",
                                         "Zoom menu"],
              "the View menu holds Trail, Programs, High Contrast, Decimal Point and Zoom: %s"
              % menus.get("View menu"))
        moved = set(menus.get("File menu", [])) & {"Trail", "High Contrast", "Zoom menu"}
        check(not moved, "the File menu holds none of them: %s" % sorted(moved))
        hidden = [t.name for t in titles if not t.getState().contains(pyatspi.STATE_SHOWING)]
        check(not hidden, "every title of the bar is showing (not: %s)" % hidden)
        for title in titles:
            menu = title.getChildAtIndex(0) if title.childCount == 1 else None
            check(menu is not None and menu.parent == title and title.parent == bar,
                  "the %s title holds its menu" % title.name)

    pyatspi.Registry.deregisterEventListener(on_shown, "object:state-changed:showing")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
