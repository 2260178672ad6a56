#!/usr/bin/env bash
# scripts/run on a machine without a display builds as always, then says in
# one line that a display is needed and does not start the program (which
# would only abort in Qt).
set -uo pipefail
source_dir="${TARVO4_SOURCE:?}"
build="${TARVO4_BUILD:?}"
fail() { echo "FAIL: $*" >&2; exit 1; }

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM TARVO4_BUILD_DIR="$build" \
    bash "$source_dir/scripts/run" >/dev/null 2>"$errors" </dev/null
code=$?
cat "$errors" >&2
[ "$code" -eq 1 ] || fail "exit code $code, not 1"
[ "$(wc -l <"$errors")" -eq 1 ] || fail "not one line on the error output"
grep -q "needs a display" "$errors" || fail "the line does not say that a display is needed"
echo "ok: $(cat "$errors")"
