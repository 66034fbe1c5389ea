#!/usr/bin/env bash
# Files that are not this calculator's state files, given to --load and
# --state: each is refused with the same words and exit status 1, the file is
# left byte for byte as it was, and no state is kept anywhere.
#   rpn_cli_foreign_files.sh RPN_CLI SOURCE_DIR
set -euo pipefail
cli="$1"
source_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_STATE_HOME="$work/xdg"

mkdir "$work/files"
cp "$source_dir/README.md" "$work/files/notes.md"
cp "$source_dir/shell/resources/commandbar@2x.png" "$work/files/picture.png"
cp "$cli" "$work/files/program"
"$cli" 1 ENTER 3 / 4 2 . --save "$work/valid.rpn" >/dev/null
python3 - "$work/valid.rpn" "$work/files" <<'PY'
import random, struct, sys
valid = open(sys.argv[1], "rb").read()
folder = sys.argv[2]
open(folder + "/appended.rpn", "wb").write(valid + b"\n")
open(folder + "/bright.rpn", "wb").write(valid[:-4] + struct.pack("<i", 5))
sci = "SCI".encode("utf-16-le")
at = valid.index(sci)
open(folder + "/foo.rpn", "wb").write(valid[:at] + "FOO".encode("utf-16-le") + valid[at + 6:])
random.seed(34)
for i in range(50):
    open(f"{folder}/random-{i}", "wb").write(bytes(random.randrange(256) for _ in range(2048)))
PY

count=0
for file in "$work"/files/*; do
    sum="$(sha256sum <"$file")"
    for option in --load --state; do
        set +e
        "$cli" "$option" "$file" 1 + >"$work/stdout" 2>"$work/stderr"
        status=$?
        set -e
        name="$option $(basename "$file")"
        [[ $status -eq 1 ]] || fail "$name: status $status"
        grep -q "not a state file of this calculator" "$work/stderr" ||
            fail "$name: $(cat "$work/stderr")"
        [[ ! -s "$work/stdout" ]] || fail "$name: printed a state"
        [[ "$(sha256sum <"$file")" == "$sum" ]] || fail "$name: the file was changed"
        count=$((count + 1))
    done
done
# Only the locks of --state may stand beside them: no temporary or saved file.
leftovers="$(find "$work/files" -name '.*' ! -name '*.lock' | wc -l)"
[[ "$leftovers" == 0 ]] || fail "$leftovers files left beside the refused ones"
[[ ! -e "$XDG_STATE_HOME" ]] || fail "a refused run kept state"

# The file the calculator wrote still loads, and --state goes on saving it.
"$cli" --state "$work/valid.rpn" 5 ENTER >/dev/null || fail "the valid file was refused"
echo "ok: $count refusals"
