#!/usr/bin/env bash
# One figure is stored alike whichever way it is entered, and as the grid
# shows it. Prices on the half of a cent, by real keys on the resource M1.03
# of the example plan: typed into the element grid's price cell, set by
# "Wijzigen selectie" with "=", reached by "+ %" from 2,35 and 0,95, and typed
# into the element window. Before each road the price is put back to 1 and
# that is checked in the file, so a road that writes nothing does not pass on
# the road before it. A half goes away from zero by the decimal figure
# (2,585 -> 2,59, 1,045 -> 1,05, 0,125 -> 0,13, 10,005 -> 10,01) every time,
# checked with sqlite3 in the saved plan file. The figures are typed in the
# notation of the locale the test runs in: 2,585 in Dutch, 2.585 in C.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

# The first resource M1.03 of the example (price 55, quantity 1160).
ELEMENT=106
PLAN_FILE=""
stored() { sqlite3 "$PLAN_FILE" "SELECT dPrijs FROM Element WHERE ID_Element = $ELEMENT"; }
same_number() { LC_ALL=C awk -v a="$1" -v b="$2" 'BEGIN { exit !(b != "" && a + 0 == b + 0) }'; }

MISMATCHES=0
check()
{
    local road=$1 typed=$2 want=$3 now
    keys ctrl+s
    fail_if_asked "Ctrl+S asked a question"
    now=$(stored)
    if same_number "$want" "$now"; then
        note "$road '$typed' -> $now"
    else
        echo "FAIL: $road '$typed' stored $now, not $want" >&2
        MISMATCHES=$((MISMATCHES + 1))
    fi
}

# The price cell of M1.03: a click, F2, the text over what it holds, Return.
enter_grid()
{
    click_at $(cell_middle M1.03 'Prijs / Eh')
    keys F2
    wait_probe 'editing=1 .*holder="vsPlan"' 10
    keys End shift+Home
    type_text "$1"
    keys Return
    [ -z "$(probe | grep '^label "qt_msgbox_label"')" ] || fail "the grid refused '$1': $(probe | grep qt_msgbox_label)"
}

# "Wijzigen selectie" on M1.03 alone (chosen by its row header): the price's
# value and mutation (the n-th of "=", "+", "-", "x", "/", "+ %", "- %"),
# Alt+W, Alt+S.
enter_group()
{
    local value=$1 mutation=$2 i
    group_edit_code "$(place_of vsPlan cols 0)" M1.03 'Prijs / Eh'
    type_text "$value"
    keys Return
    if ((mutation > 0)); then
        keys Right F2
        for ((i = 0; i < mutation; ++i)); do keys Down; done
        keys Return
    fi
    shot "group-$value"
    keys alt+w
    [ -z "$(probe | grep '^label "qt_msgbox_label"')" ] || fail "the group edit refused '$value': $(probe | grep qt_msgbox_label)"
    keys alt+s
    wait_for 50 '! probe | grep -q "^window .*title=\"Wijzigen selectie\" visible=1"' ||
        fail "Alt+S did not close the group-edit window"
}

# The element window (Ctrl+G on the row): the price box, the text, Ok.
enter_window()
{
    click_at $(cell_middle M1.03 Omschrijving)
    keys ctrl+g
    wait_probe '^modal "Eigenschappen' 10
    click_at $(control_middle txtPrijs)
    keys End shift+Home
    type_text "$1"
    click_at $(control_middle cmdOK)
    wait_for 100 '! probe | grep -q "^window QDialog \"frmObject\""' || fail "Ok did not close the element window"
}

# The price back to 1 through the grid, and that in the file, before a road.
reset_price()
{
    enter_grid 1
    keys ctrl+s
    fail_if_asked "Ctrl+S asked a question"
    same_number 1 "$(stored)" || fail "the price was not put back to 1 before a road: $(stored)"
}

open_example_maximised
PLAN_FILE="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
keys ctrl+j  # the years grid out of the way: every column of the element grid in sight
for code in VW.01 21.01 GEV01 B30.01; do expand_row_of_code "$code"; done
click_row_of_code M1.03
wait_for 100 'grid_lines vsPlan | grep -q "^row $(current_plan_row) .*data=MDL$ELEMENT|"' ||
    fail "the current row is not element $ELEMENT: $(grid_head vsPlan)"

for figure in "2.585 2.59" "1.045 1.05" "0.125 0.13" "10.005 10.01"; do
    read -r written want <<<"$figure"
    typed=$(local_text "$written")
    reset_price
    enter_grid "$typed"
    check "grid" "$typed" "$want"
    reset_price
    enter_group "$typed" 0
    check "group edit =" "$typed" "$want"
    reset_price
    enter_window "$typed"
    check "element window" "$typed" "$want"
done
for figure in "2.35 2.59" "0.95 1.05"; do
    read -r written want <<<"$figure"
    start=$(local_text "$written")
    enter_grid "$start"
    enter_group 10 5
    check "group edit $start + % 10" "$start" "$want"
done
shot done
((MISMATCHES == 0)) || fail "$MISMATCHES figures stored otherwise than the grid stores them"

keys alt+b a
for _ in 1 2 3; do answer_nee_if_asked; done
expect_clean_exit
