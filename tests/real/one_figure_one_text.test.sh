#!/usr/bin/env bash
# One stored figure shows one text everywhere, and that text entered again
# changes nothing. The example's action GEV06 with a price of its own, 2.485,
# and the resource M1.03 under its budget line B30.01 at 0.945, put in the file before the
# program opens it; the figures typed in the notation of the locale the test
# runs in (2,49 in Dutch, 2.49 in C), each checked in the saved file (Ctrl+S)
# with sqlite3:
#  - the element grid shows 2,49 and 0,95;
#  - F2 and Return on each cell (the editor holds 2,485 and 0,945) change
#    nothing: not the price, not the cost, not VW.01 above them;
#  - the text shown, typed over the cell, changes nothing either; 2,48 typed
#    is stored as 2.48;
#  - the element window (Ctrl+G) shows GEV06's price as 2,49;
#  - the library's M1.03 at 2.485: the price update lists it as "wordt 2,49"
#    and writes 2.49.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

start_session
PLAN="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
LIBRARY="$PROGRAM_HOME/Biblio/Basis.mjb"
stored() { sqlite3 "$PLAN" "$1"; }
figure() { stored "SELECT printf('%.4f/%.4f', dPrijs, dKosten) FROM Element WHERE ID_Element = $1"; }

stored "UPDATE Element SET bBerekend = 0 WHERE ID_Element = 140;
        UPDATE Element SET dPrijs = 0.945, dKosten = 54.81 WHERE ID_Element = 142" ||
    fail "the example could not be prepared"
GEV06=$(figure 140)
M103=$(figure 142)
VW01=$(figure 102)
[ "$GEV06" = 2.4850/3603.2500 ] || fail "GEV06 stores $GEV06"

open_plan_maximised "$PLAN"
keys ctrl+j  # the years grid out of the way: every column of the element grid in sight
for code in VW.01 21.01 GEV06 B30.01; do expand_row_of_code "$code"; done
shot opened

# A cell of the element grid: a click, F2, then (when a text is given) the
# text over what the editor holds, Return.
enter()
{
    local code=$1 text=${2-}
    click_at $(cell_middle "$code" 'Prijs / Eh')
    keys F2
    wait_probe 'editing=1 .*holder="vsPlan"' 10
    if [ -n "$text" ]; then
        keys End shift+Home
        type_text "$text"
    fi
    keys Return
    wait_for 50 '! probe | grep -q "editing=1 .*holder=\"vsPlan\""' || fail "Return did not end the edit of $code"
    fail_if_asked "the grid refused '$text' on $code"
}

expect_unchanged()
{
    save_plan "$PLAN"
    [ "$(figure 140)" = "$GEV06" ] || fail "$1: GEV06 stores $(figure 140), not $GEV06"
    [ "$(figure 142)" = "$M103" ] || fail "$1: M1.03 stores $(figure 142), not $M103"
    [ "$(figure 102)" = "$VW01" ] || fail "$1: VW.01 stores $(figure 102), not $VW01"
    [ "$(shown_text GEV06 'Prijs / Eh')" = "$(local_text 2.49)" ] || fail "$1: GEV06 shows $(shown_text GEV06 'Prijs / Eh')"
    [ "$(shown_text M1.03 'Prijs / Eh')" = "$(local_text 0.95)" ] || fail "$1: M1.03 shows $(shown_text M1.03 'Prijs / Eh')"
    note "$1: nothing changed"
}

[ "$(shown_text GEV06 'Prijs / Eh')" = "$(local_text 2.49)" ] || fail "GEV06 shows $(shown_text GEV06 'Prijs / Eh')"
[ "$(shown_text M1.03 'Prijs / Eh')" = "$(local_text 0.95)" ] || fail "M1.03 shows $(shown_text M1.03 'Prijs / Eh')"

enter GEV06
enter M1.03
expect_unchanged "F2 and Return"
enter GEV06 "$(local_text 2.49)"
enter M1.03 "$(local_text 0.95)"
expect_unchanged "the shown text typed again"
enter GEV06 "$(local_text 2.48)"
save_plan "$PLAN"
[ "$(figure 140)" = 2.4800/3596.0000 ] || fail "2,48 typed on GEV06 stored $(figure 140)"

# The element window shows the figure as the grid does.
click_at $(cell_middle M1.03 Omschrijving)
keys ctrl+g
wait_probe '^modal "Eigenschappen' 10
shown=$(control_line txtPrijs | sed -E 's/.* text="([^"]*)".*/\1/')
[ "$shown" = "$(local_text 0.95)" ] || fail "the element window shows M1.03's price as '$shown'"
close_element_window

# The price update from a library price on the half.
sqlite3 "$LIBRARY" "UPDATE Element SET dPrijs = 2.485 WHERE sCode = 'M1.03' AND nType = 4" ||
    fail "the library could not be changed"
keys alt+e a
wait_window 'Actualiseren begroting' >/dev/null
wait_active '^Actualiseren begroting$'
keys alt+m
wait_for 100 'probe | grep -E "^tree \"trvElement\"" | grep -qF "M1.03  ->  $(local_text 0.95) wordt $(local_text 2.49)"' ||
    fail "the list does not show M1.03 from 0,95 at 2,49: $(probe | grep -E '^tree ')"
probe | grep -E '^tree "trvElement"' | grep -qF "wordt $(local_text 2.48)" && fail "the list shows a price as 2,48"
shot listed
keys alt+v
wait_for 100 'probe | grep -q "qt_msgbox_label.* text=\"Er zijn [0-9]* prijzen geactualiseerd.\""' ||
    fail "Vervangen said: $(probe | grep qt_msgbox_label | head -1)"
keys Return
wait_no_window 'Actualiseren begroting'
save_plan "$PLAN"
prices=$(stored "SELECT group_concat(DISTINCT printf('%.4f', dPrijs)) FROM Element WHERE sCode = 'M1.03'")
[ "$prices" = 2.4900 ] || fail "the price update wrote M1.03 as $prices, not 2.49"
[ "$(shown_text M1.03 'Prijs / Eh')" = "$(local_text 2.49)" ] || fail "M1.03 shows $(shown_text M1.03 'Prijs / Eh') after the update"

keys alt+b a
for _ in 1 2 3; do answer_nee_if_asked; done
expect_clean_exit
