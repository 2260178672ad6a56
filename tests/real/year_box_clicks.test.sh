#!/usr/bin/env bash
# The toolbar's first-year box, clicked into again and again as a planner
# does: every click that enters the box selects its year, also the click some
# time after a year was applied with Return, so that typing replaces the year.
# So does a click into the box that kept the keyboard with its year selected
# (Return on the year it held, or on a year refused), and a click as a hand
# gives it, the pointer moving across the digits while the button is held.
# A year typed with the caret inside the year shows as typed (never held at
# the bound 100000), and Return refuses it with the year message and puts the
# plan's year back. Two clicks meant as two are never sent as a double click.
# A changed year taken with Return leaves the box the keyboard, and Tab from
# it with a changed year gives the second box the keyboard.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

box_text() { control_line txtJaar0 | sed -E 's/.* text="([^"]*)".*/\1/'; }
box_selection() { control_line txtJaar0 | sed -nE 's/.* selected="([^"]*)".*/\1/p'; }
# The case a step names: the box has the keyboard with its whole year selected.
expect_box_keeps_keyboard()
{
    probe | grep -q '^focus QLineEdit "txtText" holder="txtJaar0"' && [ "$(box_selection)" = "$(box_text)" ] ||
        fail "$1: the box does not have the keyboard with its year selected ($(probe | grep '^focus'); $(control_line txtJaar0))"
}

# A single click into the box, well apart from the click before it: a quick
# press and release where the pointer stands, or with `held` the press after
# the year's first digit and the release after its second, the pointer
# moving with the button down.
click_box()
{
    local how=${1:-quick} x y
    read -r x y < <(control_middle txtJaar0)
    nap 0.7
    if [ "$how" = held ]; then
        drag $((x + 6)) "$y" $((x + 14)) "$y"
    else
        click_at $((x + 6)) "$y"
    fi
}
# The year typed over what the click selected, then Return.
apply_year()
{
    local year=$1 when=$2 how=${3:-quick}
    click_box "$how"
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
apply_year 2041 "a click held while the pointer moves across the year, 0.7 s after the year was applied" held
# The year the box holds typed again: Return changes nothing in the plan, and
# the box keeps the keyboard with its year selected.
apply_year 2041 "a click held once more, the year it holds typed again" held
expect_box_keeps_keyboard "after Return on the year it held"
apply_year 2040 "a click into the box that kept the keyboard after Return"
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
expect_box_keeps_keyboard "after the refused year"
apply_year 2044 "a click into the box that kept the keyboard after the refused year"

# A changed year taken with Return leaves the box the keyboard with the year
# selected (the plan's change greys the toolbar out for a moment), so the
# next year is typed and taken without a click.
expect_box_keeps_keyboard "after Return on a changed year"
type_text 2033
[ "$(box_text)" = 2033 ] || fail "typing 2033 into the box that kept the keyboard shows '$(box_text)'"
keys Return
wait_for 30 'grid_lines vsTaken | grep -q "^row 0 .*| 2033 |"' ||
    fail "2033 typed after Return, without a click: the years grid does not start at 2033"
expect_box_keeps_keyboard "after Return on 2033 typed without a click"
note "a year typed and taken after Return without a click"
# Tab from the first box with a changed year takes it and moves the keyboard
# on to the second box.
type_text 2031
keys Tab
wait_for 30 'grid_lines vsTaken | grep -q "^row 0 .*| 2031 |"' || fail "Tab did not take 2031 from the first box"
wait_for 30 'probe | grep -q "^focus QLineEdit \"txtText\" holder=\"txtJaar1\""' ||
    fail "Tab from the first box with a changed year did not give the second box the keyboard ($(probe | grep '^focus'))"
note "Tab from a changed first box: the second box has the keyboard"

keys alt+b a
for _ in 1 2 3; do answer_nee_if_asked; done
expect_clean_exit
