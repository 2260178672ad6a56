#!/usr/bin/env bash
# Extra > Eenheden, Insert, a name of 51 letters where the table holds 50,
# Tab: typing stops at the 50th letter, no error window comes (then or at
# the next Return), and after Alt+O and Ctrl+S the plan file holds the unit
# with its 50 letters (sqlite3).
source "$(dirname "$0")/session.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }
start_session
start_program "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'
PLAN="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
keys alt+e e
wait_window '^Eenheden$' >/dev/null
wait_probe '^grid .* in "Eenheden" visible=1'
units() { probe | grep -m1 '^grid .* in "Eenheden" '; }
# Nothing in front but the units window itself (an error window is modal).
no_error()
{
    local modal
    modal=$(probe | grep -m1 '^modal')
    case "$modal" in
    'modal ""' | 'modal "Eenheden"') ;;
    *) fail "$1: $modal $(probe | grep '^label')" ;;
    esac
}

name=$(printf 'k%.0s' $(seq 51))
keys Insert
wait_probe 'in "Eenheden" .*editing=1' 5
type_text "$name"
probe | grep -q "^control QLineEdit .*text=\"${name:0:50}\"" ||
    fail "the editor does not hold the first 50 letters: $(probe | grep '^control QLineEdit')"
keys Tab
settle
no_error "Tab after 51 letters"
probe | grep -A40 -m1 'in "Eenheden"' | grep -q "^row [0-9]* .*| ${name:0:50}\$" || fail "the unit was not named with 50 letters"
keys Return
settle
no_error "Return after the long name"
shot named

keys alt+o
wait_for 50 '! probe | grep -q "^window .*title=\"Eenheden\" visible=1"' || fail "Alt+O did not close the window"
no_error "Alt+O"
keys ctrl+s
fail_if_asked "Ctrl+S asked a question"
[ "$(sqlite3 "$PLAN" "SELECT COUNT(*) FROM Eenheid WHERE sEenheid = '${name:0:50}'")" = 1 ] ||
    fail "the plan file does not hold the unit of 50 letters: $(sqlite3 "$PLAN" "SELECT sEenheid FROM Eenheid WHERE sEenheid LIKE 'kk%'")"
keys alt+b a
answer_nee_if_asked
expect_clean_exit
