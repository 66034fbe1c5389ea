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
    check(display.getRole() in (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL),
          "the display is static text (role %s)" % display.getRoleName())
    check(display.name == "0.000000 times ten to the 0",
          "a fresh start reads its zero line: %r" % display.name)
    check("SCI 6, degrees" in display.description,
          "the description holds mode and angle: %r" % display.description)
    text = display.queryText()
    check(text.getText(0, -1) == display.name, "the Text interface gives the reading")

    buttons = [n for n in descendants(panel) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    names = [b.name for b in buttons]
    check(len(buttons) == 30, "30 key buttons, found %d" % len(buttons))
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

    names_changed = []

    def on_name(event):
        if event.source is not None and event.source.getRole() == display.getRole():
            names_changed.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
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
    check(any(n.startswith("3") for n in names_changed),
          "a name-changed event for the display after a press: %s" % names_changed)
    for name in ("enter", "four", "plus"):
        press(name)
    check(display.name.startswith("7"), "3 ENTER 4 + reads 7: %r" % display.name)

    shift = by_name.get("F shift")
    if check(shift is not None, "a key named 'F shift'"):
        press("F shift")
        check(shift.getState().contains(pyatspi.STATE_CHECKED), "F shift is checked after F")
        press("zero")  # STO, then 3 stores X into register 3
        press("three")
        check(not shift.getState().contains(pyatspi.STATE_CHECKED), "F shift is cleared again")

    captions = [n.name for n in descendants(frame)
                if n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name.startswith("STO 3: ")]
    check(len(captions) == 1 and "7.000000" in captions[0],
          "the closed STO menu names its item 'STO 3: ...' with the value: %s" % captions)
    recall = [n.name for n in descendants(frame)
              if n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name.startswith("RCL 3: ")]
    check(len(recall) == 1, "the closed RCL menu names its item 'RCL 3: ...': %s" % recall)

    pyatspi.Registry.deregisterEventListener(on_name, "object:property-change:accessible-name")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
