#!/usr/bin/env bash
# Every enabled add item acts. With the action GEV01 current, Bewerken >
# Toevoegen offers the levels from the top down to the one below the row:
# "Actie" (the row's own level) and "Begrotingsregel" (the level below) open
# the element window as the higher levels do, and the budget line typed there
# is stored under GEV01 (sqlite3 on the saved plan). The element grid's pop-up
# menu does the same. A new, empty plan gets its first element by keyboard:
# Shift+Ins opens the element window for an object with the keyboard in its
# Code box, and Alt+O (its Ok) takes the code typed there and closes it.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

PLAN_FILE=""
stored() { sqlite3 "$PLAN_FILE" "$1"; }
# A new element's window opens with the keyboard in its Code box: what is
# typed at once is the code.
expect_code_box_focused()
{
    probe | grep -q '^focus .* holder="txtCode"$' ||
        fail "$1 opened the element window without the keyboard in the Code box: $(probe | grep '^focus')"
}

# The item of the open add sub-menu with this caption, chosen by arrows from
# the first; then the element window must come with the keyboard.
choose_level()
{
    local caption=$1 how=$2 i
    local -a levels=(Complex Gebouw Bouwdeel Actie Begrotingsregel)
    for i in "${!levels[@]}"; do [ "${levels[$i]}" = "$caption" ] && break; done
    # The sub-menu beside the menu it belongs to: two menus open.
    wait_for 30 '[ "$(probe | grep -cE "^window QMenu .*visible=1")" -ge 2 ]' ||
        fail "$how > Toevoegen shows no sub-menu of levels"
    for ((; i > 0; --i)); do keys Down; done
    shot "$how-$caption"
    keys Return
    wait_for 50 'probe | grep -q "^modal \"Eigenschappen"' || fail "$how > Toevoegen > $caption opened no element window"
}

open_example_maximised
PLAN_FILE="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
for code in VW.01 21.01; do expand_row_of_code "$code"; done
click_row_of_code GEV01
wait_for 100 'grid_lines vsPlan | grep -q "^row $(current_plan_row) .*data=ACT104|"' ||
    fail "GEV01 (element 104) is not current: $(grid_head vsPlan)"
before=$(stored "SELECT COUNT(*) FROM Element")

# Bewerken is the second menu with the letter B.
keys alt+b alt+b
wait_for 30 'probe | grep -qE "^window QMenu \"hmnuMain1\" .*visible=1"' || fail "Alt+B twice did not open Bewerken"
keys t
choose_level Actie Bewerken
close_element_window

keys alt+b alt+b
wait_for 30 'probe | grep -qE "^window QMenu \"hmnuMain1\" .*visible=1"' || fail "Alt+B twice did not open Bewerken"
keys t
choose_level Begrotingsregel Bewerken
expect_code_box_focused "Bewerken > Toevoegen > Begrotingsregel"
type_text "BGR.T1"
shot typed
click_at $(button_middle "&Ok")
wait_for 100 '! probe | grep -q "^window .*title=\"Eigenschappen"' || fail "Ok did not close the element window"
# Under GEV01, which is folded.
expand_row_of_code GEV01
wait_for 50 'grid_lines vsPlan | grep -qF "| BGR.T1 |"' || fail "the new budget line does not show in the grid"

# The pop-up menu of the row: a right click on GEV01, Toevoegen, Actie.
click_row_of_code GEV01
read -r x y < <(cell_middle GEV01 Omschrijving)
click_at "$x" "$y" 3
wait_for 30 'probe | grep -qE "^window QMenu \"hpopBewerken\" .*visible=1"' || fail "the right click opened no pop-up menu"
keys t
choose_level Actie pop-up
close_element_window

keys ctrl+s
fail_if_asked "Ctrl+S asked a question"
[ "$(stored "SELECT COUNT(*) FROM Element")" = $((before + 1)) ] ||
    fail "the plan file holds $(stored "SELECT COUNT(*) FROM Element") elements, not $((before + 1))"
[ "$(stored "SELECT k.ID_Parent || '/' || k.nParentType || '/' || e.nType FROM Element e JOIN Koppel k ON k.ID_Child = e.ID_Element WHERE e.sCode = 'BGR.T1'")" = "104/2/3" ] ||
    fail "the budget line is not stored under GEV01: $(stored "SELECT * FROM Koppel k JOIN Element e ON k.ID_Child = e.ID_Element WHERE e.sCode = 'BGR.T1'")"
note "Toevoegen > Actie and Begrotingsregel act from the menu and the pop-up; the budget line is stored under GEV01"

close_plan

new_plan_by_keys
[ "$(plan_row_count)" = 1 ] || fail "the new plan is not empty: $(plan_row_count) rows"
probe | grep -qE '^tool "Add" .*enabled=1' || fail "the Add button is grey in an empty plan"
keys shift+Insert
wait_for 50 'probe | grep -q "^modal \"Eigenschappen"' || fail "Shift+Ins opened no element window in an empty plan"
expect_code_box_focused "Shift+Ins in an empty plan"
type_text "OBJ.1"
# The element window has no default button (Return in its text boxes is
# theirs): its Ok is Alt+O.
keys alt+o
wait_for 100 '! probe | grep -q "^window .*title=\"Eigenschappen"' || fail "Alt+O did not close the element window"
wait_for 50 'grid_lines vsPlan | grep -qF "| OBJ.1 |"' || fail "the first object does not show in the new plan"
shot first-element
note "an empty plan got its first element by Shift+Ins"

keys alt+b a
for _ in 1 2 3; do answer_nee_if_asked; done
expect_clean_exit
