#!/usr/bin/env bash
# A computed price (an action whose price its budget lines add up) refuses
# an entry also while its row is selected: the selection's highlight paints
# over the cell's grey, and the grid still knows the cell as one it may not
# change. In the example, a copy of GEV02 (a computed price) is pasted under
# 21.01 with the price column current: the pasted row is the selection and
# its price the current cell. F2 opens no editor, and neither does a digit
# typed. A copy of M1.03 (a price of its own) pasted under B30.01 the same
# way opens its editor by F2.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

current_caption() { grid_head vsPlan | sed -E 's/.* current="([^"]*)".*/\1/'; }
editing() { probe | grep -E '^grid .*holder="vsPlan"' | grep -q 'editing=1'; }
# A copy of the action CODE pasted under the object UNDER with the price
# column current: the pasted row becomes the selection and the current row,
# the current column staying. Its price is computed as the original's.
paste_copy_selected()
{
    local code=$1 under=$2 header
    header=$(place_of vsPlan cols 0)
    read -r _ y < <(cell_middle "$code" Omschrijving)
    click_at "$header" "$y"
    wait_for 50 '[ "$(selected_count)" = 1 ]' || fail "a click on the header of $code selected '$(status_text 2)'"
    keys ctrl+c
    click_at $(cell_middle "$under" 'Prijs / Eh')
    keys ctrl+v
    wait_for 100 '[ "$(selected_count)" = 1 ]' || fail "the paste under $under selected '$(status_text 2)'"
    fail_if_asked "the paste"
    [ "$(current_caption)" = 'Prijs / Eh' ] || fail "the current cell is '$(current_caption)', not a price"
}

open_example_maximised
keys ctrl+j  # the years grid out of the way
expand_row_of_code VW.01
expand_row_of_code 21.01
paste_copy_selected GEV02 21.01
shot selected-computed
keys F2
settle
editing && fail "F2 opened an editor on the selected computed price of the pasted GEV02"
type_text 7
settle
editing && fail "a digit typed opened an editor on the selected computed price of the pasted GEV02"
[ "$(selected_count)" = 1 ] || fail "the selection became '$(status_text 2)'"
note "F2 and a digit on a selected computed price open no editor"

# An own price opens by F2 as before.
expand_row_of_code GEV01
expand_row_of_code B30.01
paste_copy_selected M1.03 B30.01
keys F2
wait_for 50 editing || fail "F2 opened no editor on the selected own price of the pasted M1.03"
keys Escape
note "F2 on a selected own price opens its editor"

keys alt+b a
for _ in 1 2 3; do answer_nee_if_asked; done
expect_clean_exit
