#!/usr/bin/env python3
"""Tells a leak report of Qt's own threads from one of ours.

Qt's D-Bus thread (started by the menu bar's look for a global menu) now and
then is still ending when the process's leak check runs: its thread data,
made by QtCore, is then reported, and the check aborts the program, although
nothing the program did leaked. A report is Qt's own when every direct leak was allocated
with Qt's libraries alone on the stack; a leak the program causes always has
one of its own frames on some direct leak's stack.

Usage: qt_only_leak.py LOG
Exit 0 and LOG rewritten without the report when the report is Qt's own;
exit 1, LOG untouched, when there is no report or it names our code.
"""
import re
import sys

FRAME = re.compile(r"^\s+#(\d+) ")
QT_LIBRARY = re.compile(r"/lib/x86_64-linux-gnu/libQt6\w+\.so")
DBUS_THREAD = "QDaemonThread::QDaemonThread"


def is_qt_own(frames):
    """Made by Qt's D-Bus thread (seen whole when stacks are unwound in full),
    or with Qt's libraries alone on the stack (as far as it is unwound)."""
    if any(DBUS_THREAD in frame for frame in frames):
        return True
    return all(QT_LIBRARY.search(frame) for frame in frames)


def main(path):
    with open(path, encoding="utf-8", errors="replace") as handle:
        lines = handle.read().splitlines(keepends=True)
    start = next((i for i, line in enumerate(lines) if "ERROR: LeakSanitizer" in line), None)
    if start is None:
        return 1
    end = next((i for i in range(start, len(lines)) if lines[i].startswith("SUMMARY:")), None)
    if end is None:
        return 1
    # The "=====" rule above the error belongs to the report.
    if start > 0 and lines[start - 1].startswith("====="):
        start -= 1
    # The frames of each direct leak; indirect ones hang off those.
    direct = []
    for line in lines[start:end]:
        if line.startswith("Direct leak"):
            direct.append([])
        elif line.startswith("Indirect leak"):
            direct.append(None)
        elif direct and direct[-1] is not None:
            frame = FRAME.match(line)
            if frame and int(frame.group(1)) > 0:
                direct[-1].append(line)
    direct = [frames for frames in direct if frames is not None]
    if not direct or not all(map(is_qt_own, direct)):
        return 1
    kept = lines[:start] + lines[end + 1:]
    # The blank line the report leaves behind.
    while kept and kept[-1].strip() == "":
        kept.pop()
    with open(path, "w", encoding="utf-8") as handle:
        handle.writelines(kept)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
