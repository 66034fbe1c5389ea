"""AT-SPI client of the end-to-end trail test: finds the list named "Trail"
in the running calculator and reads its lines as a screen reader would.
Usage: trail_client.py MODE FILE
  third    the list shows, the line of 3 / reads once, as its operation and
           its shown value, and nothing more; the names of the lines are
           written to FILE
  same     the list shows again with the names FILE holds
Exits 0 only when every check passed."""

import sys
import time

import pyatspi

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


def items(trail):
    return [trail.getChildAtIndex(i) for i in range(trail.childCount)
            if trail.getChildAtIndex(i).getRole() == pyatspi.ROLE_LIST_ITEM]


def main():
    mode, path = sys.argv[1], sys.argv[2]
    trail = find_trail(30)
    if not check(trail is not None, "a list named 'Trail' is in the window"):
        return 1
    check(trail.getState().contains(pyatspi.STATE_SHOWING), "the trail list is showing")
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
