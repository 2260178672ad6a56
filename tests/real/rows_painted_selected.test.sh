#!/usr/bin/env bash
# The element grid paints as selected exactly the rows a command acts on:
# after a click following a Shift click, after clicks on data cells and a
# key (nothing painted, Ctrl+C and Ctrl+X refused), after Ctrl clicks
# (Del takes the one row painted), after a search, and after a paste and its
# undo. A paste lower down brings the pasted row into sight in both grids;
# one press and drag on an unselected row copies it. At the plan window's
# design size, then maximised.
#
# LEVELS says which levels the plan has (tests/CMakeLists.txt runs each):
# "example" the example plan's, "no-looks" its levels without an appearance
# (mOpmaak Null, as plans made by other tools have them), "none" no Niveau
# rows at all. The rows of such a plan all look alike: what is painted
# selected is told from the others only by the selection's colours.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

choose_levels
require_screen_reading

# The element grid's rows painted in the selection's colours, one a line.
painted_rows() { grid_lines vsPlan | awk -v look="$SELECTED_LOOK" 'index($0, look) { print $2 }'; }

# The rows of those in sight whose look is the selection's.
painted_rows_in_sight()
{
    grid_lines vsPlan | awk -v look="$SELECTED_LOOK" 'index($0, look) {
        for (i = 1; i <= NF; i++) if ($i ~ /^y=/ && substr($i, 3) + 0 >= 0) print $2 }' | sort -n
}

# As many rows are painted selected as are selected, and each painted row
# is one the status counts; on the screen itself the rows in sight in the
# selection's colour are those.
expect_painted_as_selected()
{
    local what=$1 painted count
    wait_for 50 '[ "$(painted_rows | wc -l)" = "$(selected_count)" ]' || {
        painted_rows >&2
        fail "$what: $(painted_rows | wc -l) rows are painted selected, the status bar says '$(status_text 2)'"
    }
    wait_for 50 '[ "$(painted_on_screen vsPlan)" = "$(painted_rows_in_sight)" ]' ||
        fail "$what: the screen shows rows $(painted_on_screen vsPlan | paste -sd' ') in the selection's colour, the grid's looks rows $(painted_rows_in_sight | paste -sd' ')"
    note "$what: $(selected_count) rows selected and painted"
}

start_session
PLAN="$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
if [ -n "$LEVELS_SQL" ]; then
    command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }
    sqlite3 "$PLAN" "$LEVELS_SQL" || fail "the plan's levels could not be changed"
    note "levels: $LEVELS, $(sqlite3 "$PLAN" "SELECT COUNT(*) FROM Niveau WHERE mOpmaak IS NOT NULL") with an appearance"
fi
start_program "$PLAN"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'
settle
shot opened
expand_row_of_code 'VW.01'
# The look of a selected row, read from one: the painted rows are those in it.
click_tree_of_code '24.01'
wait_for 50 '[ "$(selected_count)" = 1 ]' || fail "a click on the tree cell of 24.01 selects nothing"
SELECTED_LOOK=$(grid_lines vsPlan | grep -F '| 24.01 |' | head -1 | sed -E 's/.* (look=[^ ]+) .*/\1/')
note "a selected row looks $SELECTED_LOOK"
expect_painted_as_selected "24.01 clicked"

# A Shift click selects the rows of the level between; a plain click after
# it leaves one row selected, and one painted.
shift_click_tree_of_code '57.01'
wait_for 50 '[ "$(selected_count)" -gt 2 ]' || fail "the Shift click selected '$(status_text 2)'"
expect_painted_as_selected "Shift click to 57.01"
click_tree_of_code '27.01'
wait_for 50 '[ "$(selected_count)" = 1 ]' || fail "after a plain click the status says '$(status_text 2)'"
expect_painted_as_selected "27.01 clicked after the Shift click"
shot after-shift-click

# A click on a data cell (the code: the description is out of sight at this
# size), or a key, makes a row current and selects nothing: no row is
# painted selected (also after a second click, when the grid picks rows as a
# list box), and Ctrl+C and Ctrl+X say "Geen selectie".
click_row_of_code '24.01'
expect_painted_as_selected "the code of 24.01 clicked"
click_row_of_code '57.01'
[ "$(selected_count)" = 0 ] || fail "a click on a code cell selected '$(status_text 2)'"
expect_painted_as_selected "the code of 57.01 clicked after it"
shot code-clicked
refused_without_selection ctrl+c
expect_painted_as_selected "Ctrl+C refused"
keys Down
expect_painted_as_selected "Down from 57.01"
refused_without_selection ctrl+x
# Del takes the current row when none is selected, after its question.
keys Delete
wait_for 50 'probe | grep -q "qt_msgbox_label.* text=\"Verwijderen [^s]"' ||
    fail "Del on the current row asked: $(probe | grep qt_msgbox_label | head -1)"
keys alt+n
wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "the question of Del stays"

# The one row painted selected is the row Del takes, also when a Ctrl click
# took the current row out of the selection.
click_tree_of_code '24.01'
ctrl_click_tree_of_code '27.01'
wait_for 50 '[ "$(selected_count)" = 2 ]' || fail "the Ctrl click on 27.01 selected '$(status_text 2)'"
ctrl_click_tree_of_code '27.01'
wait_for 50 '[ "$(selected_count)" = 1 ]' || fail "the second Ctrl click on 27.01 left '$(status_text 2)'"
expect_painted_as_selected "27.01 Ctrl clicked in and out again"
grid_lines vsPlan | grep -F '| 24.01 |' | grep -qF "$SELECTED_LOOK" || fail "24.01 is not the row painted selected"
keys Delete
wait_for 50 'probe | grep -q "qt_msgbox_label.* text=\"Verwijderen "' ||
    fail "Del with 24.01 selected asked: $(probe | grep qt_msgbox_label | head -1)"
keys alt+j
wait_for 100 '! grid_lines vsPlan | grep -qF "| 24.01 |"' || fail "Del did not take the selected 24.01"
grid_lines vsPlan | grep -qF '| 27.01 |' || fail "Del took the current row 27.01, not the selected 24.01"
keys ctrl+z
wait_for 100 'grid_lines vsPlan | grep -qF "| 24.01 |"' || fail "Ctrl+Z did not bring 24.01 back"
expect_painted_as_selected "the deletion undone"
grid_lines vsPlan | grep -F '| 24.01 |' | grep -qF "$SELECTED_LOOK" || fail "24.01 brought back is not the row painted selected"

# The row a search finds is selected and painted so; Ctrl+C copies it
# without a word.
click_row_of_code '24.01'
keys ctrl+f
wait_active '^Zoeken$'
type_text '57.01'
keys Return
wait_for 50 'grid_lines vsPlan | grep -E "^row $(current_plan_row) " | grep -qF "| 57.01 |"' ||
    fail "the search did not reach 57.01"
keys Escape
wait_for 50 '! probe | grep -q "^window .*title=\"Zoeken\" visible=1"' || fail "Escape leaves the find window open"
wait_for 50 '[ "$(selected_count)" = 1 ]' || fail "the row found is not selected: '$(status_text 2)'"
expect_painted_as_selected "57.01 found"
keys ctrl+c
settle
fail_if_asked "Ctrl+C on the row found asked something"

# Copy GEV04, paste it under 24.01 and undo the paste: the row that took the
# pasted row's place is not painted selected.
expand_row_of_code '21.01'
click_tree_of_code 'GEV04'
keys ctrl+c
settle
click_tree_of_code '24.01'
keys ctrl+v
if [ "$LEVELS" = none ]; then
    # Without levels no level takes a defect: the paste is refused with a
    # word, and 24.01 stays the one row painted selected.
    wait_for 100 'probe | grep -q "qt_msgbox_label.* text=\"Ongeldig niveau om te plakken!\""' ||
        fail "the paste of a defect into a plan without levels said: $(probe | grep qt_msgbox_label | head -1)"
    keys Return
    wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "the refusal of the paste stays"
    expect_painted_as_selected "the paste of GEV04 under 24.01 refused"
    grid_lines vsPlan | grep -F '| 24.01 |' | grep -qF "$SELECTED_LOOK" || fail "24.01 is not the row painted selected"
else
    wait_for 100 'grid_lines vsPlan | grep -qF "| GEV04 |" && [ "$(selected_count)" = 1 ]' || fail "the paste under 24.01 did not show"
    expect_painted_as_selected "GEV04 pasted under 24.01"
    pasted_key=$(grid_lines vsPlan | awk -v r="$(current_plan_row)" '$2 == r { print $4 }')
    [[ "$pasted_key" == data=* ]] || fail "no key on the pasted row: '$pasted_key'"
    keys ctrl+z
    settle
    answer_nee_if_asked
    wait_for 50 '! grid_lines vsPlan | grep -qF " $pasted_key "' || fail "Ctrl+Z left the pasted GEV04 ($pasted_key) under 24.01"
    expect_painted_as_selected "the paste undone"
fi
shot paste-undone

# One press and drag on the tree cell of an unselected row copies it onto
# VW.03 (the drop asks nothing).
collapse_row_of_code '21.01'
collapse_row_of_code '24.01'
rows_before=$(plan_row_count)
# The elements with a code in the working copy.
copies_of() { sqlite3 "$(example_working_copy)" "SELECT COUNT(*) FROM Element WHERE sCode = '$1'"; }
copies_before="$(copies_of 27.01) $(copies_of 57.01)"
click_tree_of_code '57.01'
read -r fx fy <<<"$(tree_cell_of_code '27.01')"
read -r tx ty <<<"$(tree_cell_of_code 'VW.03')"
drag "$fx" "$fy" "$tx" "$ty"
wait_for 100 '[ "$(plan_row_count)" -gt "$rows_before" ]' ||
    fail "one press and drag of the unselected 27.01 onto VW.03 copied nothing"
# The row pressed went, not the one selected before.
read -r copied27 copied57 <<<"$copies_before"
[ "$(copies_of 27.01) $(copies_of 57.01)" = "$((copied27 + 1)) $copied57" ] ||
    fail "the drag of 27.01 onto VW.03 left the plan with 27.01 and 57.01: $(copies_of 27.01) $(copies_of 57.01), before $copies_before"
expect_painted_as_selected "27.01 dragged onto VW.03"
shot dragged

# Maximised: VW.01 and VW.02 unfolded, VW.03 current, the grids wheeled back
# to the top; a paste under VW.03 shows the pasted row in both grids.
maximize_plan_window
settle
keys ctrl+Home
expand_row_of_code 'VW.02'
click_tree_of_code '57.01'
keys ctrl+c
settle
keys ctrl+End Home
collapse_row_of_code 'VW.03'
click_row_of_code 'VW.03'
read -r wx wy <<<"$(grid_middle vsPlan)"
xdotool mousemove --sync "$wx" "$wy"
for ((i = 0; i < 40; i++)); do xdotool click 4; done
wait_for 50 '[ "$(grid_scroll vsPlan | cut -d" " -f1)" = 0 ]' || fail "the wheel did not bring the element grid to the top"
keys ctrl+v
wait_for 100 '[ "$(selected_count)" = 1 ]' || fail "the paste under VW.03 selected '$(status_text 2)'"
pasted=$(current_plan_row)
for grid in vsPlan vsTaken; do
    y=$(grid_lines "$grid" | awk -v r="$pasted" '$2 == r { for (i = 1; i <= NF; i++) if ($i ~ /^y=/) print substr($i, 3) }')
    [ -n "$y" ] && [ "$y" -ge 0 ] || fail "the pasted row $pasted is out of sight in $grid"
done
expect_grids_in_step "the paste under VW.03"
expect_painted_as_selected "57.01 pasted under VW.03"
shot pasted-in-sight
