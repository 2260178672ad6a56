#!/usr/bin/env bash
# Another program holds the save turn of the plan's folder, as one in the
# middle of a save does (the system's lock on the folder). Ctrl+S asks
# whether to wait; after Opnieuw a window says what the program waits for,
# goes on answering (the probe is answered, the screen shows it) and Escape
# ends the wait at once: the work stays in the window, the file keeps what
# it held. Waited on again, the wait ends by itself once the other save is
# done, and the work is written.
source "$(dirname "$0")/session.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }
command -v flock >/dev/null || { echo "SKIP: flock is not installed"; exit 77; }

open_example
plan="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
written() { sqlite3 "$plan" "SELECT COUNT(*) FROM Element WHERE mOmschrijving = 'Gewacht'"; }

keys Down Right Right F2
type_text "Gewacht"
keys Return
wait_probe '\| Gewacht \|' 10
wait_probe '^sub "Begroting Voorbeeld \*"' 10

# The folder opened by this shell and locked through it: closing it ends the
# other program's save.
exec {turn}<"$(dirname "$plan")"
flock -x "$turn" || fail "the folder could not be locked"

ask_and_wait()
{
    keys ctrl+s
    wait_for 100 'probe | grep -q "qt_msgbox_label.*Een ander programma is bezig"' ||
        fail "Ctrl+S did not ask whether to wait: $(probe | grep -m1 qt_msgbox_label)"
    keys Return
    wait_for 50 'probe | grep -q "^label \"WaitText\".*Tarvo4 wacht tot het andere programma klaar is"' ||
        fail "after Opnieuw no window says what the program waits for"
}

ask_and_wait
shot waiting
# Still answering a moment later: the wait runs in the window's own loop.
nap 1
probe | grep -q '^label "WaitText"' || fail "the wait window went before the wait ended"
keys Escape
wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "Escape did not end the wait"
fail_if_asked "the cancelled wait asked or told: $(probe | grep -m1 qt_msgbox_label)"
probe | grep -q '^sub "Begroting Voorbeeld \*"' || fail "after the cancelled wait the window shows $(probe | grep -m1 '^sub ')"
[ "$(written)" = 0 ] || fail "the cancelled save wrote the plan"

ask_and_wait
exec {turn}<&-
wait_for 100 '[ "$(written)" = 1 ]' || fail "the save did not go on once the other save was done"
wait_probe '^sub "Begroting Voorbeeld"' 10
shot saved
kill_program
