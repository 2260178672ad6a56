#!/usr/bin/env bash
# The program backs its heap with large pages where the system offers them:
# it starts itself again once, as the same process with the same arguments,
# so the plan named on the command line opens, and its heap is marked for
# large pages. A sanitizer's build keeps its own heap and is left as it is.
source "$(dirname "$0")/session.sh"
open_example
shot opened
pid_before=$PROGRAM_PID
program_running || fail "the program ended after starting itself again"
thp=/sys/kernel/mm/transparent_hugepage/enabled
skip=""
if [ ! -r "$thp" ] || ! grep -q '\[madvise\]' "$thp"; then
    # Offered to every program or to none: no mark on the heap to look for.
    skip="large pages: $(cat "$thp" 2>/dev/null || echo 'no setting'): no mark on the heap to look for"
elif grep -q 'libasan\|libtsan' <<<"$(ldd "$TARVO4_EXE")"; then  # not a pipe: grep -q ends it early
    skip="a sanitizer's build: its heap is its own"
else
    flags=$(awk '/\[heap\]$/{h=1; next} h && /^VmFlags:/{print; exit}' "/proc/$pid_before/smaps")
    note "heap: $flags"
    [[ " $flags " == *" hg "* ]] || fail "the program's heap is not marked for large pages: '$flags'"
fi
keys alt+b a
answer_nee_if_asked
expect_clean_exit
# The heap was not looked at: a skip, not a pass.
[ -z "$skip" ] || { echo "SKIP: $skip"; exit 77; }
