#!/usr/bin/env bash
# Extra > Sorteercodes, the "Actief" cell of "Discipline": F2 ticks and clears
# the check box without an editor (no typed word, so none that is refused or
# that ends the program), and the window stays.
# The window opens with the keyboard in its grid, and Tab walks the cells.
source "$(dirname "$0")/session.sh"
start_session
start_program "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'
keys alt+e s
wait_window '^Sorteercodes$' >/dev/null
wait_probe '^grid .* in "Sorteercodes" visible=1'
shot opened
codes() { probe | grep -m1 '^grid .* in "Sorteercodes" .*cols=8 '; }
probe | grep -q '^focus QTableView' || fail "the window opens without the keyboard in its grid: $(probe | grep '^focus')"

# Row 1 is "Discipline"; Tab walks from "Sorteercode" to "Actief".
probe | grep -m1 -A1 'in "Sorteercodes" .*cols=8' | grep -q '^row 0 .*| Actief' || fail "no column Actief"
probe | grep -m1 -A2 'in "Sorteercodes" .*cols=8' | grep -q '^row 1 .*| Discipline |' || fail "Discipline is not row 1"
codes | grep -q 'row=1 .*current="Sorteercode"' || fail "the current cell is not the code of Discipline: $(codes)"
keys Tab Tab
codes | grep -q 'row=1 .*current="Actief"' || fail "Tab did not walk to Actief: $(codes); $(probe | grep '^focus')"

# F2 on the check box ticks or clears it at once: no editor opens, so no
# word can be typed that says neither yes nor no, and nothing ends the program.
keys F2
program_running || { cat "$SESSION/program.log" >&2; fail "the program ended on F2"; }
grep -qi "exception" "$SESSION/program.log" && fail "an exception left an event handler: $(cat "$SESSION/program.log")"
codes | grep -q 'editing=0' || fail "F2 opened an editor on the check box"
probe | grep -m1 -A2 'in "Sorteercodes" .*cols=8' | grep -q '^row 1 .*| Discipline | 4 | False |' || fail "F2 did not clear the check box"
shot f2-cleared
keys F2
probe | grep -q '^window QMessageBox .*visible=1' && fail "a message came for the check box"
probe | grep -m1 -A2 'in "Sorteercodes" .*cols=8' | grep -q '^row 1 .*| Discipline | 4 | True |' || fail "F2 did not tick the check box again"
keys Escape
program_running || fail "the program ended"
# Escape does not close a window with help; its cancel button answers Alt+A.
[ -n "$(find_window '^Sorteercodes$')" ] || fail "Escape closed the window"
keys alt+a
if probe | grep -q '^window QMessageBox .*active=1'; then keys alt+j; fi
wait_for 50 '! probe | grep -q "^window QDialog \"frmSorteerCodes\" .*visible=1"' || fail "Alt+A did not close the window"
program_running || fail "the program ended"
shot closed
