#!/usr/bin/env bash
# The element grid and the years grid beside it show the same rows, row for
# row at the same height, through view switches, year ranges and folds made
# with real input on the example plan, and to the last rows: Ctrl+End, Home,
# the wheel and Down held, at the plan window's design size and maximised.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

# The last rows at the plan window's design size and maximised, folded and
# unfolded: the amounts stand beside their own rows to the end.
open_example
expect_last_rows_in_step "design size folded"
expand_row_of_code 'VW.01'
expand_row_of_code 'VW.02'
expect_last_rows_in_step "design size unfolded"
maximize_plan_window
settle
expect_last_rows_in_step "maximised unfolded"
collapse_row_of_code 'VW.01'
collapse_row_of_code 'VW.02'
shot opened

choose_view Aantallen
expect_grids_in_step "quantities view"
expand_row_of_code 'VW.01'
expect_grids_in_step "VW.01 expanded"
expand_row_of_code '27.01'
expect_grids_in_step "27.01 expanded"
shot expanded
choose_view 'Gesorteerd - Per prioriteit'
expect_grids_in_step "view by priority"
choose_view 'Gesorteerd - Per discipline'
expect_grids_in_step "view by discipline"
set_year txtJaar0 2030
set_year txtJaar1 2060
expect_grids_in_step "years 2030-2060"
set_year txtJaar0 2027
set_year txtJaar1 2046
expect_grids_in_step "years 2027-2046"
choose_view Bedragen
expect_grids_in_step "amounts view"
shot amounts
# The rows folded in the quantities view are the amounts view's own: both
# grids show the amounts view's tree.
choose_view Aantallen
expect_grids_in_step "back to quantities"
grid_lines vsPlan | grep -qF "| 27.01 |" || fail "27.01 is not shown in the quantities view"
collapse_row_of_code 'VW.01'
expect_grids_in_step "VW.01 folded again"
choose_view 'Gesorteerd - Per discipline'
set_year txtJaar1 2050
choose_view Bedragen
expand_row_of_code 'VW.02'
expect_grids_in_step "VW.02 expanded in amounts"
choose_view Aantallen
expect_grids_in_step "quantities at last"
shot last

# Every entry into a year box selects its year, so that a year typed next
# replaces it: after a click, after a click once Return has taken a year and
# kept the keyboard in the box, and after Tab.
year_by_click()
{
    local box=$1 year=$2 leave=$3
    # shellcheck disable=SC2046
    click_at $(control_middle "$box")
    settle
    type_text "$year"
    keys "$leave"
    settle
    control_line "$box" | grep -q "text=\"$year\"" ||
        fail "$box typed $year after a click ($leave) holds $(control_line "$box" | sed -E 's/.* text=("[^"]*").*/\1/')"
    fail_if_asked "the year $year typed into $box was refused"
}
year_by_click txtJaar1 2046 Return
year_by_click txtJaar1 2047 Return
year_by_click txtJaar1 2048 Tab
year_by_click txtJaar1 2049 Tab
expect_grids_in_step "years by clicks"
# An emptied year box taken with Return says so and gets its year back.
# shellcheck disable=SC2046
click_at $(control_middle txtJaar1)
settle
keys BackSpace Return
wait_probe '^modal "[^"]' 10
shot empty-year-told
keys Return
wait_for 50 'control_line txtJaar1 | grep -q "text=\"2049\""' || fail "the emptied year box does not get its year back"
