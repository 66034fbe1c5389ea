"""AT-SPI client of the end-to-end trail test: finds the list named "Trail"
in the running calculator and reads its lines as a screen reader would.
Usage: trail_client.py MODE FILE
  third    the list shows, the line of 3 / reads once, as its operation and
           its shown value, and nothing more; the names of the lines are
           written to FILE
  same     the list shows again with the names FILE holds
  faceplate, trail
           that side has the keyboard and the other not (FILE unused)
  enter    presses F6 (with xdotool) and listens: the list's focus is heard,
           then its newest line's, last; the events are written to FILE
Exits 0 only when every check passed."""

import subprocess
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


def descendants(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from descendants(node.getChildAtIndex(i), depth + 1)


def find_trail(timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None:
                continue
            for window in app:
                if window is None or window.name != WINDOW_TITLE:
                    continue
                for node in descendants(window):
                    if node.name == "Trail" and node.getRole() in (
                            pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE):
                        return node
        time.sleep(0.3)
    return None


def find_faceplate(trail):
    window = trail
    while window is not None and window.getRole() != pyatspi.ROLE_FRAME:
        window = window.parent
    for node in descendants(window):
        if node.name == "Calculator":
            return node
    return None


def focused(node):
    return node is not None and node.getState().contains(pyatspi.STATE_FOCUSED)


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.02)


def check_side(trail, side):
    faceplate = find_faceplate(trail)
    check(faceplate is not None, "the faceplate is in the window")
    # A line reads as focused whenever it is the current one; the list
    # itself tells whether it has the keyboard.
    in_trail = focused(trail)
    in_faceplate = any(focused(node) for node in descendants(faceplate))
    check(in_trail == (side == "trail") and in_faceplate == (side == "faceplate"),
          "the %s has the keyboard (trail: %s, faceplate: %s)" % (side, in_trail, in_faceplate))


def check_entering(trail, path):
    heard = []

    def on_focus(event):
        if event.detail1 == 1:
            heard.append((event.source.getRole(), event.source.name))

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    pump(0.5)
    heard.clear()
    subprocess.run(["xdotool", "key", "--clearmodifiers", "F6"], check=True)
    pump(1.5)
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join("%s\t%s" % event for event in heard))
    print("heard: %s" % heard, flush=True)
    lines = items(trail)
    newest = lines[-1].name if lines else None
    roles = [role for role, _ in heard]
    check(bool(heard) and heard[-1] == (pyatspi.ROLE_LIST_ITEM, newest),
          "the newest line %r is heard last" % newest)
    check(any(role != pyatspi.ROLE_LIST_ITEM and name == "Trail" for role, name in heard),
          "the list itself is heard")
    first_list = next((i for i, (_, name) in enumerate(heard) if name == "Trail"), None)
    if roles and roles[-1] == pyatspi.ROLE_LIST_ITEM and first_list is not None:
        check(first_list < len(heard) - 1, "the list comes before its line")


def items(trail):
    return [trail.getChildAtIndex(i) for i in range(trail.childCount)
            if trail.getChildAtIndex(i).getRole() == pyatspi.ROLE_LIST_ITEM]


def main():
    mode, path = sys.argv[1], sys.argv[2]
    trail = find_trail(30)
    if not check(trail is not None, "a list named 'Trail' is in the window"):
        return 1
    check(trail.getState().contains(pyatspi.STATE_SHOWING), "the trail list is showing")
    if mode in ("faceplate", "trail"):
        check_side(trail, mode)
        return 1 if failures else 0
    if mode == "enter":
        check_entering(trail, path)
        return 1 if failures else 0
    lines = items(trail)
    names = [line.name for line in lines]
    print("lines: %s" % names, flush=True)
    if mode == "third":
        third = [line for line in lines if line.name == "3 divide, 0.333333333333"]
        check(len(third) == 1, "one line reads '3 divide, 0.333333333333': %s" % names)
        check(all(not line.description for line in lines),
              "no line says its value a second time: %s"
              % [line.description for line in lines])
        if third:
            index = third[0].getIndexInParent()
            check(index == len(lines) - 1,
                  "the newest line is last and knows its position (%d of %d)"
                  % (index + 1, len(lines)))
        with open(path, "w", encoding="utf-8") as out:
            out.write("\n".join(names))
    else:
        with open(path, encoding="utf-8") as saved:
            before = saved.read().split("\n")
        check(names[:len(before)] == before,
              "the lines of the last run are back: %s vs %s" % (names, before))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
