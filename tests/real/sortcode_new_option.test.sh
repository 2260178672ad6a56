#!/usr/bin/env bash
# Extra > Sorteercodes with the keyboard in the code grid (Discipline): a
# click on "+" of the options grid adds "< Optie >", and what is typed next
# names it: "S", Tab, "Schilderwerk", Return. The code above keeps its name
# and level, nothing is asked, and after OK and Ctrl+S the plan file holds
# the option under Discipline.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"
source "$(dirname "$0")/sortcodes.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }
open_sort_codes

options() { probe | grep -m1 '^grid .* holder="vsOptie"'; }
option_rows() { probe | awk '/^grid / { inside = index($0, "holder=\"vsOptie\"") > 0; next } /^[a-z]+ / && !/^row / { inside = 0 } inside && /^row / { print }'; }

probe | grep -q '^focus .*vsGrid' || fail "the keyboard is not in a grid: $(probe | grep '^focus')"
code_row 1 | grep -q '| Discipline |' || fail "Discipline is not row 1: $(code_row 1)"
codes | grep -q 'row=1 ' || fail "Discipline is not the current code: $(codes)"
option_count() { options | sed -E 's/.* rows=([0-9]+) .*/\1/'; }
before=$(option_count)
note "Discipline has $((before - 1)) options"

plus=$(probe | grep -m1 '^toolbutton "New" of "vsOptie"')
[ -n "$plus" ] || fail "the options grid shows no + button: $(probe | grep '^toolbutton')"
read -r x y < <(sed -E 's/.* screen=([-0-9]+),([-0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4/' <<<"$plus" |
    awk '{ print $1 + int($3 / 2), $2 + int($4 / 2) }')
click_at "$x" "$y"
wait_for 50 '[ "$(option_count)" = "$((before + 1))" ]' || fail "+ added no option: $(options)"
options | grep -q 'editing=1 .*colkey=sOptie' || fail "the new option's name is not open for typing: $(options)"
probe | grep -q '^focus .* holder="qt_scrollarea_viewport"' || fail "the keyboard is not in the editor: $(probe | grep '^focus')"
shot added
type_text S
keys Tab
type_text Schilderwerk
keys Return
settle
no_message "typing after +"
shot typed
code_row 1 | grep -q '| Discipline |' || fail "the typing renamed the code: $(code_row 1)"
option_rows | grep -q '| S | Schilderwerk' || fail "the new option was not named by the typing: $(option_rows)"

keys alt+o
wait_for 100 '! probe | grep -q "^window QDialog \"frmSorteerCodes\" .*visible=1"' || fail "Alt+O did not close the window"
settle
keys ctrl+s
wait_for 100 '[ "$(sqlite3 "$PLAN" "SELECT sOmschrijving FROM SorteerOptie WHERE ID_Sorteer = 30 AND sOptie = '"'S'"'")" = Schilderwerk ]' ||
    fail "the plan file does not hold option S of Discipline: $(sqlite3 "$PLAN" "SELECT * FROM SorteerOptie WHERE ID_Sorteer = 30")"
[ "$(sqlite3 "$PLAN" "SELECT sSorteerCode || '/' || nNiveau FROM SorteerCode WHERE ID_Sorteer = 30")" = Discipline/4 ] ||
    fail "the code changed in the plan file: $(sqlite3 "$PLAN" "SELECT * FROM SorteerCode WHERE ID_Sorteer = 30")"
keys alt+b a
answer_nee_if_asked
expect_clean_exit
