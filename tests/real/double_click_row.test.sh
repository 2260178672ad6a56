#!/usr/bin/env bash
# Clicks on a row's description stay clicks; a double click there opens the
# element window and starts no cell edit: once the window is closed no grid
# has an editor open, also not after a switch of view, and the description
# stays as it was.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

open_example_maximised
expand_row_of_code 'VW.01'
before=$(cell_text 21.01 Omschrijving)
# Clicks at one spot, each as soon as the program has handled the one
# before, stay single clicks however fast the machine: no element window.
for i in 1 2 3; do
    click_at $(cell_middle 21.01 Omschrijving)
    probe | grep -q '^modal "[^"]' && fail "click $i on the row became a double click: $(probe | grep '^modal')"
done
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
