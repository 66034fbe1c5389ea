#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the desktop files
# land where the desktop looks for them and agree with each other.
#   check-install.sh BUILD_DIR PREFIX APP_ID UPDATE_MIME_DATABASE
set -euo pipefail
build="$1" prefix="$2" id="$3" update_mime="$4"

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
fail() { echo "FAIL: $*"; status=1; }
expect_file() { [[ -s "$prefix/$1" ]] || fail "not installed: $1"; }

entry="share/applications/$id.desktop"
expect_file "$entry"
expect_file "share/metainfo/$id.metainfo.xml"
expect_file "share/mime/packages/$id.xml"
expect_file "share/man/man1/rpn.1"
expect_file "share/man/man1/rpn-cli.1"
# The example programs, where the installed programs look for them beside
# their own bin/.
for program in factorial loan quadratic; do
    expect_file "share/zoqrpn/programs/$program.rpnp"
done

# The entry is started through D-Bus: the service of its name runs the
# installed program.
service="share/dbus-1/services/$id.service"
expect_file "$service"
grep -qx "DBusActivatable=true" "$prefix/$entry" 2>/dev/null || fail "the entry is not D-Bus activatable"
grep -qx "Name=$id" "$prefix/$service" 2>/dev/null || fail "$service does not own $id"
exec_line="$(sed -n 's/^Exec=//p' "$prefix/$service" 2>/dev/null || true)"
[[ "$exec_line" == /*/bin/rpn ]] || fail "$service runs '$exec_line', not an installed rpn"

# Each icon is a PNG of the size its folder names (width and height are the
# big-endian words at bytes 16 and 20).
icon="$(sed -n 's/^Icon=//p' "$prefix/$entry" 2>/dev/null || true)"
[[ "$icon" == "$id" ]] || fail "the entry's icon is '$icon', not '$id'"
for size in 16 32 48 64 128 256; do
    png="share/icons/hicolor/${size}x${size}/apps/$id.png"
    expect_file "$png"
    [[ -s "$prefix/$png" ]] || continue
    read -r w3 w2 w1 w0 h3 h2 h1 h0 < <(od -An -tu1 -j16 -N8 "$prefix/$png")
    width=$(( (w3 << 24) | (w2 << 16) | (w1 << 8) | w0 ))
    height=$(( (h3 << 24) | (h2 << 16) | (h1 << 8) | h0 ))
    [[ "$width" == "$size" && "$height" == "$size" ]] ||
        fail "$png is ${width}x${height}"
done

svg="share/icons/hicolor/scalable/apps/$id.svg"
expect_file "$svg"
grep -qs '<svg .*viewBox=' "$prefix/$svg" || fail "$svg is not an SVG picture"

# The metadata launches this entry, and the MIME type the entry opens is the
# one the shared MIME database learns for *.rpn.
grep -qs "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metadata does not launch $id.desktop"
mime_type="$(sed -n 's/^MimeType=\(.*\);$/\1/p' "$prefix/$entry" 2>/dev/null || true)"
mime_log="$("$update_mime" "$prefix/share/mime" 2>&1)" || fail "update-mime-database: $mime_log"
grep -qx "50:$mime_type:\*\.rpn" "$prefix/share/mime/globs2" ||
    fail "the MIME database does not map *.rpn to '$mime_type'"

exit "$status"
