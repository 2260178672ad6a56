#!/usr/bin/env bash
# Extra > Eenheden worked from the keyboard: Insert adds a unit whose name is
# open for typing at once; Delete on a unit that elements use asks first;
# Escape is the window's cancel, which asks about the unsaved changes.
source "$(dirname "$0")/session.sh"
start_session
start_program "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'
keys alt+e e
wait_window '^Eenheden$' >/dev/null
wait_probe '^grid .* in "Eenheden" visible=1'
units() { probe | grep -m1 '^grid .* in "Eenheden" '; }
probe | grep -q '^focus QTableView' || fail "the window opens without the keyboard in its grid"
rows=$(units | sed 's/.* rows=\([0-9]*\) .*/\1/')

keys Insert
wait_probe 'in "Eenheden" .*editing=1' 5
units | grep -q "rows=$((rows + 1)) " || fail "Insert added no row: $(units)"
type_text zak
keys Return
probe | grep -A20 -m1 'in "Eenheden"' | grep -q '^row [0-9]* .*| zak$' || fail "the new unit was not named by typing"
shot added

# "st" is the unit of many elements: Delete asks, No keeps it.
keys ctrl+Home
for ((i = 0; i < rows + 1; i++)); do
    r=$(units | sed 's/.* row=\([0-9]*\) .*/\1/')
    probe | grep -A20 -m1 'in "Eenheden"' | grep -qE "^row $r .*\| st$" && break
    keys Down
done
keys Delete
wait_probe '^window QMessageBox .*active=1' 10
shot asked
keys alt+n
probe | grep -A20 -m1 'in "Eenheden"' | grep -qE '^row [0-9]+ .*\| st$' || fail "No did not keep the unit st"

keys Escape
wait_probe '^window QMessageBox .*active=1' 10
keys alt+j
wait_for 50 '! probe | grep -q "^window .*title=\"Eenheden\" visible=1"' || fail "Escape did not close the window"
program_running || fail "the program ended"
