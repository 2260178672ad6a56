#!/usr/bin/env bash
# Extra > Sorteercodes, the "Actief" cell of "Discipline": F2, "Ja", Enter.
# The typed word is taken as yes (not an error that ends the program); a word
# that says neither yes nor no is refused with a message and the window stays.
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

keys F2
wait_probe 'in "Sorteercodes" .*cols=8 .*editing=1'
keys ctrl+a BackSpace
type_text Ja
keys Return
sleep 0.5
program_running || { cat "$SESSION/program.log" >&2; fail "the program ended on the typed Ja"; }
grep -qi "exception" "$SESSION/program.log" && fail "an exception left an event handler: $(cat "$SESSION/program.log")"
codes | grep -q 'editing=0' || fail "the entry Ja was not taken"
probe | grep -m1 -A2 'in "Sorteercodes" .*cols=8' | grep -q '^row 1 .*| Discipline | 4 | True |' || fail "Ja did not read as yes"
shot ja-taken

keys F2
wait_probe 'in "Sorteercodes" .*cols=8 .*editing=1'
keys ctrl+a BackSpace
type_text Misschien
keys Return
wait_probe '^window QMessageBox .*active=1' 10
shot refused
keys Return
sleep 0.5
program_running || fail "the program ended on a refused entry"
codes | grep -q 'editing=1' || fail "the refused entry's editor did not stay open"
keys Escape
sleep 0.3
program_running || fail "the program ended"
# Escape does not close a window with help; its cancel button answers Alt+A.
[ -n "$(find_window '^Sorteercodes$')" ] || fail "Escape closed the window"
keys alt+a
sleep 0.5
if probe | grep -q '^window QMessageBox .*active=1'; then keys alt+j; fi
wait_for 50 '! probe | grep -q "^window QDialog \"frmSorteerCodes\" .*visible=1"' || fail "Alt+A did not close the window"
program_running || fail "the program ended"
shot closed
