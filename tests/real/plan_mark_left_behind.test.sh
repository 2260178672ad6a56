#!/usr/bin/env bash
# Marks of use that no running program holds: one left by the program's
# earlier version (process 4242 on computer "vm", long ended) and one of this
# computer's machine id under a process number that runs now (the shell's).
# Opening the plan tells of neither and removes both; the program's own mark
# is there while the plan is open and gone after Afsluiten.
source "$(dirname "$0")/session.sh"
start_session
folder="$PROGRAM_HOME/Voorbeelden"
old="$folder/.Voorbeeld.mjp.vm.4242.in-gebruik"
printf 'gebruiker=oud\ncomputer=vm\n' >"$old"
tag=$(cat /etc/machine-id 2>/dev/null || true)
[ -n "$tag" ] || tag=vm2
alive="$folder/.Voorbeeld.mjp.$tag.$$.in-gebruik"
printf 'gebruiker=ander\ncomputer=%s\ngestart=1\n' "$(hostname)" >"$alive"

start_program "$folder/Voorbeeld.mjp"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'
settle
fail_if_asked "the open told of a mark nobody holds: $(probe | grep -m1 '^label "qt_msgbox_label"')"
[ -e "$old" ] && fail "the earlier version's mark stays"
[ -e "$alive" ] && fail "the mark under a running process number that nobody holds stays"
mine=$(find "$folder" -maxdepth 1 -name '.Voorbeeld.mjp.*.in-gebruik')
[ "$(wc -l <<<"$mine")" = 1 ] && [ -n "$mine" ] || fail "not one mark of the program's own: $mine"
note "own mark: ${mine##*/}"

keys alt+b a
answer_nee_if_asked
expect_clean_exit
[ -z "$(find "$folder" -maxdepth 1 -name '.Voorbeeld.mjp.*.in-gebruik')" ] || fail "a mark stays after Afsluiten"
