#!/usr/bin/env bash
# Clicks on rows stay clicks, also when they follow each other within the
# double-click interval at spots further apart than the double-click
# distance: each makes its row current, and no element window opens and no
# cell edit starts. A double click on a row's description opens the element
# window and starts no cell edit: once the window is closed no grid has an
# editor open, also not after a switch of view, and the description stays as
# it was.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

row_of_code() { grid_lines vsPlan | grep -F "| $1 |" | head -1 | awk '{ print $2 }'; }

open_example_maximised
expand_row_of_code 'VW.01'
before=$(cell_text 21.01 Omschrijving)
read -r x1 y1 < <(cell_middle 21.01 Omschrijving)
read -r x2 y2 < <(cell_middle VW.01 Omschrijving)
read -r x3 y3 < <(cell_middle VW.01 Code)
read_double_click_limits
# Three rounds of presses at the three spots, one xdotool call each, so that
# they follow each other within milliseconds: well inside the interval,
# however busy the machine. Each round ends on another row.
for round in "21.01 $x2 $y2 $x3 $y3 $x1 $y1" "VW.01 $x1 $y1 $x2 $y2 $x3 $y3" "21.01 $x3 $y3 $x2 $y2 $x1 $y1"; do
    read -r code xa ya xb yb xc yc <<<"$round"
    for spot in "$xa $ya $xb $yb" "$xb $yb $xc $yc"; do
        read -r xs ys xt yt <<<"$spot"
        ((xs - xt > DOUBLE_CLICK_PX || xt - xs > DOUBLE_CLICK_PX || ys - yt > DOUBLE_CLICK_PX || yt - ys > DOUBLE_CLICK_PX)) ||
            fail "the spots $xs,$ys and $xt,$yt lie within the double-click distance of $DOUBLE_CLICK_PX px"
    done
    wait_out_double_click "$xa" "$ya" 1
    xdotool mousemove "$xa" "$ya" click 1 mousemove "$xb" "$yb" click 1 mousemove "$xc" "$yc" click 1
    settle
    note_press "$xc" "$yc" 1
    probe | grep -q '^modal "[^"]' && fail "quick clicks at three spots ending on $code became a double click: $(probe | grep '^modal')"
    [ "$(current_plan_row)" = "$(row_of_code "$code")" ] ||
        fail "quick clicks at three spots did not end on $code (row $(row_of_code "$code")): row $(current_plan_row) is current"
    probe | grep -E '^grid ' | grep -q 'editing=1' && fail "quick clicks at three spots ending on $code started a cell edit"
done
note "clicks within ${DOUBLE_CLICK_MS} ms at spots more than ${DOUBLE_CLICK_PX} px apart stayed single clicks"
double_click_at $(cell_middle 21.01 Omschrijving)
wait_probe '^modal "Eigenschappen'
shot element-window
click_at $(control_middle cmdCancel)  # "Sluiten": nothing was changed
wait_for 100 '[ -z "$(probe | sed -n "s/^modal \"\(.*\)\"$/\1/p")" ]' || fail "the element window stays open"
settle
shot closed
probe | grep -E '^grid ' | grep -q 'editing=1' && fail "a cell editor is open after the element window closed"
choose_view Aantallen
shot quantities
probe | grep -E '^grid ' | grep -q 'editing=1' && fail "a cell editor is open after the view switch"
choose_view Bedragen
after=$(cell_text 21.01 Omschrijving)
[ "$before" = "$after" ] || fail "the description changed from '$before' to '$after'"
probe | grep -E '^control QLineEdit "qt_scrollarea_viewport"' && fail "an editor box is still shown in a grid"
exit 0
