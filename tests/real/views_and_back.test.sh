#!/usr/bin/env bash
# Away to a sort view and back, the amounts view shows its rows, cells,
# folds and years exactly as before; a price typed in the sort view shows
# when the amounts view comes back.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

both_grids() { grid_lines vsPlan; echo "-- years"; grid_lines vsTaken; }
plan() { grid_head vsPlan; }

open_example_maximised
walk_to_code M1.03
amounts=$(both_grids)
shot amounts

choose_view 'Gesorteerd - Per discipline'
expect_grids_in_step "view by discipline"
choose_view Bedragen
expect_grids_in_step "amounts again"
if [ "$(both_grids)" != "$amounts" ]; then
    diff <(echo "$amounts") <(both_grids) | head -20 >&2
    fail "the amounts view came back otherwise than it was left"
fi
shot amounts_again

choose_view 'Gesorteerd - Per discipline'
click_row_of_code BK
walk_to_code M1.03
# The walk has opened the branches on its way: the first M1.03 in sight is
# the one the amounts view shows first.
click_row_of_code M1.03
press_until Tab 8 "plan | grep -q 'current=\"Prijs / Eh\"'" || fail "Tab did not reach the price: $(plan)"
keys F2
wait_probe 'holder="vsPlan".* editing=1|editing=1 .*holder="vsPlan"'
keys ctrl+a BackSpace
type_text '77'
keys Return
shot typed_in_sort_view

choose_view Bedragen
expect_grids_in_step "amounts after the typed price"
[ "$(cell_text M1.03 'Prijs / Eh')" = "77" ] || fail "the amounts view shows the old price: $(grid_lines vsPlan | grep -F '| M1.03 |')"
shot amounts_with_new_price
program_running || fail "the program ended"
