#!/usr/bin/env bash
# The toolbar's first-year box, clicked into again and again as a planner
# does: every click that enters the box selects its year, also the click some
# time after a year was applied with Return, so that typing replaces the year.
# A year typed with the caret inside the year shows as typed (never held at
# the bound 100000), and Return refuses it with the year message and puts the
# plan's year back. Two clicks meant as two are never sent as a double click.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

box_text() { control_line txtJaar0 | sed -E 's/.* text="([^"]*)".*/\1/'; }
box_selection() { control_line txtJaar0 | sed -nE 's/.* selected="([^"]*)".*/\1/p'; }

# A single click into the box, well apart from the click before it.
click_box()
{
    local x y
    read -r x y < <(control_middle txtJaar0)
    nap 0.7
    click_at $((x + 6)) "$y"
}
# The year typed over what the click selected, then Return.
apply_year()
{
    local year=$1 when=$2
    click_box
    wait_for 30 '[ "$(box_selection)" = "$(box_text)" ]' ||
        fail "$when: the click put the caret in the year ('$(control_line txtJaar0)')"
    type_text "$year"
    [ "$(box_text)" = "$year" ] || fail "$when: typing $year shows '$(box_text)'"
    keys Return
    wait_for 30 'grid_lines vsTaken | grep -q "^row 0 .*| $year |"' || fail "$when: the years grid does not start at $year"
    [ -z "$(probe | grep '^modal "[^"]')" ] || fail "$when: Return asked: $(probe | grep '^modal')"
    note "$when: $year applied"
}

open_example_maximised
control_line txtJaar0 | grep -q 'selected=' || fail "the probe tells no selection of the year box: $(control_line txtJaar0)"
apply_year 2030 "first click"
apply_year 2035 "second click, 0.7 s after the year was applied"
apply_year 2040 "third click"
# The plan's rows between, then the box again.
click_row_of_code VW.01
apply_year 2045 "a click after the grid had the keyboard"
# A double click into the box that holds the applied year selected and the
# keyboard: its second press comes within the double-click time of the first
# and leaves the year selected, so that typing replaces it.
read -r x y < <(control_middle txtJaar0)
double_click_at $((x + 6)) "$y"
wait_for 30 '[ "$(box_selection)" = "$(box_text)" ]' ||
    fail "a double click into the box after Return left '$(control_line txtJaar0)'"
type_text 2042
[ "$(box_text)" = 2042 ] || fail "typing 2042 after the double click shows '$(box_text)'"
keys Return
wait_for 30 'grid_lines vsTaken | grep -q "^row 0 .*| 2042 |"' || fail "the years grid does not start at 2042"
note "a double click after Return: 2042 applied"
# And a single click beyond the double-click time into the box that holds
# 2042 selected and the keyboard.
apply_year 2045 "a click beyond the double-click time after the double click"

# With the caret inside the year, the typed digits show as typed, and the
# year message refuses the number on Return.
click_box
keys End Left Left Left
type_text 2045
shot typed-inside
[ "$(box_text)" = 22045045 ] || fail "typing 2045 after the first digit of 2045 shows '$(box_text)', not what was typed"
keys Return
wait_for 50 'probe | grep -q "^label \"qt_msgbox_label\" .*text=\"Er is geen geldig jaartal ingevoerd!\""' ||
    fail "Return on 22045045 did not say the year is not valid: $(probe | grep '^modal\|qt_msgbox')"
shot refused
keys Return
wait_for 30 '[ "$(box_text)" = 2045 ]' || fail "the plan's year did not come back: '$(box_text)'"

keys alt+b a
for _ in 1 2 3; do answer_nee_if_asked; done
expect_clean_exit
