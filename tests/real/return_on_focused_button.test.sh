#!/usr/bin/env bash
# Return on a button that has the keyboard presses that button, as Space
# does, in a window with a default button and in one without: in Eenheden,
# whose default is "Ok", a changed unit and Return on "Annuleren" (reached
# by Tab) asks the closing question and, answered Ja, stores nothing; in the
# element window, which has no default button, a changed description and
# Return on "Ok" (reached by Alt+O) stores it and closes the window.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

PLAN_FILE=""
stored() { sqlite3 "$PLAN_FILE" "$1"; }
focused_button() { probe | sed -n 's/^focus QPushButton "\([^"]*\)".*/\1/p'; }
window_open() { probe | grep -q "^window .*title=\"$1"; }

open_example
PLAN_FILE="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
first_unit=$(stored "SELECT sEenheid FROM Eenheid ORDER BY sEenheid LIMIT 1")
description=$(stored "SELECT mOmschrijving FROM Element WHERE sCode = 'VW'")

# Eenheden: the first unit gets "xx", then Tab, Tab to Annuleren and Return.
keys alt+e e
wait_probe '^modal "Eenheden"' 10
grid_lines vsEenheid | grep -qF "| $first_unit" || fail "Eenheden does not show the unit $first_unit first"
keys F2 End
type_text "xx"
keys Return Tab Tab
[ "$(focused_button)" = cmdCancel ] || fail "Tab, Tab from the units grid reached $(probe | grep '^focus'), not Annuleren"
keys Return
wait_for 50 'probe | grep -q "^window QMessageBox"' || {
    shot return-on-annuleren
    window_open Eenheden && fail "Return on Annuleren did nothing"
    fail "Return on Annuleren closed Eenheden without the closing question, as Ok does"
}
keys alt+j
wait_for 50 '! window_open Eenheden' || fail "Eenheden stays open after Ja to the closing question"
note "Return on Annuleren asked the closing question"

# The element window: the description of VW gets " x", Alt+O reaches Ok
# (V&olgend shares the letter: the first press only gives Ok the keyboard).
click_row_of_code VW
keys ctrl+g
wait_probe '^modal "Eigenschappen' 10
keys Tab ctrl+End
type_text " x"
keys alt+o
[ "$(focused_button)" = cmdOK ] || fail "Alt+O reached $(probe | grep '^focus'), not Ok"
keys Return
wait_for 50 '! window_open Eigenschappen' || { shot return-on-ok; fail "Return on Ok left the element window open"; }
note "Return on Ok closed the element window"

save_plan "$PLAN_FILE"
[ "$(stored "SELECT count(*) FROM Eenheid WHERE sEenheid = '${first_unit}xx'")" = 0 ] ||
    fail "the unit typed in Eenheden was stored although Annuleren was pressed"
[ "$(stored "SELECT count(*) FROM Eenheid WHERE sEenheid = '$first_unit'")" = 1 ] ||
    fail "the unit $first_unit is gone after Annuleren"
[ "$(stored "SELECT mOmschrijving FROM Element WHERE sCode = 'VW'")" = "$description x" ] ||
    fail "the description changed in the element window was not stored: $(stored "SELECT mOmschrijving FROM Element WHERE sCode = 'VW'")"
keys alt+b a
answer_nee_if_asked
expect_clean_exit
