#!/usr/bin/env bash
# Reads the resources of the given Setup.exe back with the mingw-w64 resource
# compiler and checks what Windows relies on:
#  - an application manifest as resource 1 of type 24 that runs the program
#    as the invoking user (no elevation prompt for a program named Setup.exe),
#    lists the supported Windows versions and asks for version 6 of the
#    common controls that draw the message boxes;
#  - version information whose numbers and texts carry the project's version
#    and the product name, with no company named;
#  - no symbol table and no debugging sections (the product is stripped).
#
# Usage: check_resources.sh <Setup.exe> <version, e.g. 3.0.0>
set -euo pipefail
exe="$1"
version="$2"
windres=i686-w64-mingw32-windres
objdump=i686-w64-mingw32-objdump

work="$(mktemp -d "${TMPDIR:-/tmp}/setup-resources.XXXXXX")"
trap 'rm -rf "$work"' EXIT
if ! "$windres" -i "$exe" -O rc -o "$work/resources.rc"; then
    echo "FAIL: no resources can be read from $exe" >&2
    exit 1
fi
rc="$work/resources.rc"

status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# The version as the four numbers of the binary fields.
IFS=. read -r major minor patch _ <<<"$version"
numbers="${major:-0}, ${minor:-0}, ${patch:-0}, 0"
grep -qx " FILEVERSION $numbers" "$rc" || fail "FILEVERSION is not $numbers"
grep -qx " PRODUCTVERSION $numbers" "$rc" || fail "PRODUCTVERSION is not $numbers"
# VFT_APP, and VOS_NT_WINDOWS32.
grep -qx " FILETYPE 0x1" "$rc" || fail "FILETYPE is not that of an application"
grep -qx " FILEOS 0x40004" "$rc" || fail "FILEOS is not 32-bit Windows NT"

# A VALUE line of the string table, as the resource compiler writes it back.
value() { sed -n "s/^ *VALUE \"$1\", \"\(.*\)\"$/\1/p" "$rc"; }
expect_value() {
    local got
    got="$(value "$1")"
    [[ "$got" == "$2" ]] || fail "$1 is '$got', expected '$2'"
}
expect_value ProductName "Zoq's RPN"
expect_value FileVersion "$version"
expect_value ProductVersion "$version"
expect_value OriginalFilename "Setup.exe"
[[ -n "$(value FileDescription)" ]] || fail "no FileDescription"
[[ -z "$(value CompanyName)" ]] || fail "a CompanyName is set: $(value CompanyName)"
grep -q 'VALUE "Translation", 0x409, 1200' "$rc" ||
    fail "the translation table does not name the US English Unicode block"

# The manifest comes back as quoted lines with doubled quotes; undo that.
manifest="$work/manifest.xml"
sed -n '/^1 24 /,/^END$/p' "$rc" |
    sed -n 's/^  "\(.*\)"$/\1/p' | sed 's/""/"/g; s/\\n$//' >"$manifest"
[[ -s "$manifest" ]] || fail "no manifest (resource 1 of type 24)"
if [[ -s "$manifest" ]]; then
    python3 - "$manifest" <<'EOF' || status=1
import sys
import xml.etree.ElementTree as ET

ns = {
    "asm1": "urn:schemas-microsoft-com:asm.v1",
    "asm3": "urn:schemas-microsoft-com:asm.v3",
    "compat": "urn:schemas-microsoft-com:compatibility.v1",
}
problems = []
try:
    root = ET.parse(sys.argv[1]).getroot()
except ET.ParseError as error:
    print(f"FAIL: the manifest is not well-formed XML: {error}", file=sys.stderr)
    sys.exit(1)

levels = root.findall(".//asm3:requestedExecutionLevel", ns)
if [level.get("level") for level in levels] != ["asInvoker"]:
    problems.append(f"requestedExecutionLevel is {[l.attrib for l in levels]}, expected asInvoker")
if any(level.get("uiAccess", "false") != "false" for level in levels):
    problems.append("uiAccess must be false")

windows_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
supported = [os.get("Id") for os in root.findall(".//compat:supportedOS", ns)]
if windows_10 not in supported:
    problems.append(f"supportedOS lacks Windows 10 and 11 ({windows_10}): {supported}")

dependencies = [
    identity.attrib
    for identity in root.findall(".//asm1:dependentAssembly/asm1:assemblyIdentity", ns)
]
if not any(
    d.get("name") == "Microsoft.Windows.Common-Controls" and d.get("version", "").startswith("6.")
    for d in dependencies
):
    problems.append(f"no dependency on version 6 of the common controls: {dependencies}")

for problem in problems:
    print(f"FAIL: {problem}", file=sys.stderr)
sys.exit(1 if problems else 0)
EOF
fi

symbols="$("$objdump" -t "$exe" | sed -n '/^SYMBOL TABLE:$/,$p' | sed 1d)"
[[ "$symbols" == "no symbols" ]] || fail "the program is not stripped: it has a symbol table"
if "$objdump" -h "$exe" | grep -q ' \.debug_'; then
    fail "the program carries debugging sections"
fi

[[ "$status" -eq 0 ]] && echo "PASS: manifest, version $version and stripped ($(stat -c %s "$exe") bytes)"
exit "$status"
