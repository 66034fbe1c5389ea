#!/usr/bin/env python3
"""Writes a pseudo-translation of the template: every text with accents on its
letters and 40 % longer, its placeholders (%1), menu mnemonics (&) and line
ends kept, so that a test in it finds texts cut by widgets sized for English.

    pseudo-translate.py TEMPLATE OUTPUT.po
"""
import re
import sys

ACCENTED = str.maketrans(
    "AEIOUYCNaeiouycn", "ÀÉÎÖÛÝÇÑàéîöûýçñ")


def pseudo(text):
    if not text:
        return text
    # Placeholders and mnemonics stay as they are; only the letters between change.
    parts = re.split(r"(%\d|&&|&|\n)", text)
    out = "".join(p if re.fullmatch(r"%\d|&&|&|\n", p) else p.translate(ACCENTED) for p in parts)
    letters = sum(1 for c in text if c.isalpha())
    padding = "~" * max(1, (letters * 4 + 9) // 10)
    # The padding goes before a trailing line end, so that lines stay lines.
    if out.endswith("\n"):
        return out[:-1] + " " + padding + "\n"
    return out + " " + padding


def unquote(line):
    body = line[line.index('"') + 1:line.rindex('"')]
    return bytes(body, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def main(template, output):
    entries, current, key = [], None, None
    for line in open(template, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line.strip():
            current = None
            continue
        if line.startswith("#"):
            continue
        if current is None:
            current = {}
            entries.append(current)
        match = re.match(r'(msgctxt|msgid_plural|msgid|msgstr(\[\d\])?) (".*")$', line)
        if match:
            key = match.group(1)
            current[key] = unquote(match.group(3))
        elif line.startswith('"'):
            current[key] += unquote(line)
    with open(output, "w", encoding="utf-8") as out:
        out.write('msgid ""\nmsgstr ""\n'
                  '"Project-Id-Version: zoqrpn\\n"\n"PO-Revision-Date: 2026-01-01 00:00+0000\\n"\n'
                  '"Last-Translator: none\\n"\n"Language-Team: none\\n"\n"Language: en_XA\\n"\n'
                  '"MIME-Version: 1.0\\n"\n"Content-Type: text/plain; charset=UTF-8\\n"\n'
                  '"Content-Transfer-Encoding: 8bit\\n"\n'
                  '"Plural-Forms: nplurals=2; plural=(n != 1);\\n"\n')
        for entry in entries:
            if not entry.get("msgid"):
                continue
            out.write("\n")
            if "msgctxt" in entry:
                out.write("msgctxt " + quote(entry["msgctxt"]) + "\n")
            out.write("msgid " + quote(entry["msgid"]) + "\n")
            if "msgid_plural" in entry:
                out.write("msgid_plural " + quote(entry["msgid_plural"]) + "\n")
                out.write("msgstr[0] " + quote(pseudo(entry["msgid"])) + "\n")
                out.write("msgstr[1] " + quote(pseudo(entry["msgid_plural"])) + "\n")
            else:
                out.write("msgstr " + quote(pseudo(entry["msgid"])) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
