#!/usr/bin/env bash
# The real program under Xvfb in a German number format (LC_NUMERIC=de_DE.UTF-8,
# its menus in English so that their access keys are the ones typed below):
# 1 Return 3 ÷ and Ctrl+C put "0,3333333333333333" on the clipboard, which
# pastes back as the same number; View > Decimal Point switches to
# "0.3333333333333333", and the choice outlives a restart, as does its
# undoing. The profile and the trail file keep the C form throughout.
# Screenshots of the display and the trail in both forms, at scale 1 and 2,
# are left in the output folder.
# Usage: end_to_end_number_format.sh PATH_TO_RPN OUTPUT_FOLDER
set -euo pipefail
rpn="$1"
out="$2"
mkdir -p "$out"
if ! locale -a 2>/dev/null | grep -qx 'de_DE.utf8'; then
    echo "the de_DE.UTF-8 locale is not installed (scripts/test.sh makes it)"
    exit 77
fi
unset LC_ALL LANGUAGE
export LANG=C.UTF-8 LC_NUMERIC=de_DE.UTF-8 LC_MESSAGES=C

E2E_SCREEN="1280x1024x24"
source "$(dirname "$0")/x_session.sh"
e2e_in_xvfb "xclip import python3" "$0" "$@"
owner=""
cleanup() {
    e2e_cleanup
    [[ -n "$owner" ]] && kill "$owner" 2>/dev/null || true
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }
keys() { xdotool key --clearmodifiers "$@"; sleep 0.3; }

source "$(dirname "$0")/clipboard_session.sh"

# Copy gives `want`; X cleared and the copy pasted back gives it again.
copies_and_pastes_back() {
    local want="$1" first second
    first="$(copy_x)"
    [[ "$first" == "$want" ]] || fail "Copy gave \"$first\", not \"$want\""
    keys Delete
    keys ctrl+v
    second="$(copy_x)"
    [[ "$second" == "$want" ]] || fail "\"$want\" pasted back as \"$second\""
    echo "copied \"$want\" and pasted it back whole"
}

decimal_point_item() {
    e2e_open_menu v
    sleep 0.3
    keys d
}

shot() { import -window "$window" "$out/$1.png" 2>/dev/null || fail "no screenshot $1"; }

profile_value() { sed -n "s/^$1=//p" "$out/RPN.conf"; }

e2e_start_rpn
# The trail beside the faceplate, in the screenshots too.
e2e_open_menu v
sleep 0.3
keys t
e2e_focus
keys 1 Return 3 slash
copies_and_pastes_back 0,3333333333333333
# 1,234 would read as 1234 grouped as in English too: the copy says which.
keys Escape 1 period 2 3 4 Return
copies_and_pastes_back 1,2340
# A grouped number in FIX on the main line, and in Y.
keys Escape 1 2 3 4 5 period 5 Return 1 0 0 0 asterisk f 7 2 Return
shot de-1x

decimal_point_item
keys Escape 1 Return 3 slash
copies_and_pastes_back 0.3333333333333333
keys Escape 1 period 2 3 4 Return
copies_and_pastes_back 1.234
keys Escape 1 2 3 4 5 period 5 Return 1 0 0 0 asterisk f 7 2 Return
shot point-1x
keys 1 2 period 5 Return 1 Return 2 slash
e2e_exit_through_menu
[[ "$(profile_value DecimalPoint)" == true ]] ||
    fail "the profile does not keep Decimal Point: $(grep -A3 '^\[Window\]' "$out/RPN.conf")"
[[ "$(profile_value RegX)" == 5.000000e-01 ]] || fail "the profile's X is '$(profile_value RegX)'"
grep -q $'^12\\.5 ENTER\t12\\.5$' "$XDG_STATE_HOME/zoqrpn/trail.tsv" ||
    fail "the trail file does not keep the C form"
echo "Decimal Point is kept in the profile; the profile and the trail keep the C form"

# After a restart the point is still chosen; unchecking it is kept too.
e2e_start_rpn
copied="$(copy_x)"
[[ "$copied" == 0.5 ]] || fail "after a restart with Decimal Point Copy gave \"$copied\""
decimal_point_item
copied="$(copy_x)"
[[ "$copied" == 0,5 ]] || fail "Decimal Point unchecked: Copy gave \"$copied\""
e2e_exit_through_menu
[[ "$(profile_value DecimalPoint)" == false ]] || fail "the profile still keeps Decimal Point"
e2e_start_rpn
copied="$(copy_x)"
[[ "$copied" == 0,5 ]] || fail "after a restart without Decimal Point Copy gave \"$copied\""
echo "the decimal comma is back after a restart"
e2e_exit_through_menu

# The display at scale 2, in both forms.
export QT_SCALE_FACTOR=2
e2e_start_rpn
keys Escape 1 2 3 4 5 period 5 Return 1 0 0 0 asterisk f 7 2 Return
shot de-2x
decimal_point_item
shot point-2x
decimal_point_item
e2e_exit_through_menu
echo "screenshots: $out/de-1x.png $out/point-1x.png $out/de-2x.png $out/point-2x.png"
