#!/usr/bin/env bash
# Each kind of element grid cell typed or picked, saved and undone (see
# grid_cells.sh), on a plan that never was a file: Bestand > Nieuw from the
# initial plan, its elements added through the element window, one of each
# level down to a resource, saved once under a name. Its elements hold what
# a new element gets (no description, no sort code, no unit, price 0, the
# cycle of the current year) and a defect added in the defects view holds
# the element window's defaults: most entries write a field that was never
# written, or insert the row that holds it.
CELL_STEPS_ONLY=1
source "$(dirname "$0")/grid_cells.sh"

NEW_PLAN=""
plan_file() { echo "$NEW_PLAN"; }

# The element window of a new element, its code typed into the Code box
# that has the keyboard, and Ok (Alt+O); the new row becomes current (under
# a folded parent, FOLDED set, it is out of sight until the parent opens).
type_new_element()
{
    local code=$1 folded=${2:-}
    wait_for 50 'probe | grep -q "^modal \"Eigenschappen"' || fail "no element window for $code"
    probe | grep -q '^focus .* holder="txtCode"$' || fail "the element window of $code opened without the keyboard in Code"
    type_text "$code"
    keys alt+o
    wait_for 100 '! probe | grep -q "^window .*title=\"Eigenschappen"' || fail "Alt+O did not close the element window of $code"
    [ -n "$folded" ] && return
    wait_for 50 'grid_lines vsPlan | grep -qE "^row $(current_plan_row) .*\| $code \|"' ||
        fail "the new element $code is not the current row"
}

# Bewerken > Toevoegen > the level at PLACE in the sub-menu (0 the top level)
# under the current row.
add_below()
{
    local place=$1 code=$2 folded=${3:-} i
    # Bestand, and the menu right of it.
    keys alt+b Right
    wait_for 30 'probe | grep -qE "^window QMenu \"hmnuMain1\" .*visible=1"' || fail "Alt+B and Right did not open Bewerken"
    keys t
    wait_for 30 '[ "$(probe | grep -cE "^window QMenu .*visible=1")" -ge 2 ]' || fail "Bewerken > Toevoegen shows no levels"
    for ((i = 0; i < place; ++i)); do keys Down; done
    keys Return
    type_new_element "$code" "$folded"
}

# The element's ID by its code, read from the saved file.
id_of() { sqlite3 "$(plan_file)" "SELECT ID_Element FROM Element WHERE sCode = '$1'"; }

# The rows under the plan's first row opened down to the row of a code.
show_row()
{
    click_row_of_code NC.1
    walk_to_code "$1"
}

start_session
start_program
wait_main_window
new_plan_by_keys
maximize_plan_window
keys ctrl+j

# The levels the plan takes from the library: Complex, Gebouw, Bouwdeel,
# Actie, Begrotingsregel, Middel; each new element one level below the
# current row, the last item of the levels offered.
keys shift+Insert
type_new_element NC.1
level=1
for code in NG.1 NB.1 NA.1 NR.1 NM.1; do
    add_below "$level" "$code"
    level=$((level + 1))
done
NEW_PLAN="$PROGRAM_HOME/Nieuw.mjp"
save_as_name "$NEW_PLAN"
wait_for 100 '[ -s "$NEW_PLAN" ] && probe | grep -q "^sub \"Begroting Nieuw\" "' || fail "the new plan was not saved as $NEW_PLAN"
fail_if_asked "Opslaan als asked a question"
action=$(id_of NA.1) resource=$(id_of NM.1)
[ -n "$action" ] && [ -n "$resource" ] || fail "the saved plan lacks NA.1 or NM.1"
# As a new element is made: an action with the cycle of this year, no sort
# code, and a resource without unit or price.
[ "$(sqlite3 "$NEW_PLAN" "SELECT nStartjaar || '/' || nCyclus FROM Cyclus WHERE ID_Element = $action")" = "$(date +%Y)/3" ] ||
    fail "the new action's cycle is $(sqlite3 "$NEW_PLAN" "SELECT * FROM Cyclus WHERE ID_Element = $action")"
[ "$(sqlite3 "$NEW_PLAN" "SELECT COUNT(*) FROM SorteerKoppel")" = 0 ] || fail "the new plan holds sort links already"
note "new plan saved: action $action, resource $resource"

# The views the new plan offers besides the defects view.
views=$(probe | grep -E '^control .*"lstWeergave"' | head -1)
note "view selector: $views"

# Discipline options: BK 31, W 32, E 33 (in the list: BK, E, W). A new
# action has none: the list opens on no option, and one Down takes the first.
for view in Bedragen Aantallen; do
    [ "$view" = Bedragen ] || choose_view "$view"
    show_row NA.1
    check_cell "$view text" NA.1 Omschrijving "$action" "Element mOmschrijving" "Voegwerk $view" "type:Voegwerk $view" ""
    check_cell "$view year" NA.1 Startjaar "$action" "Cyclus nStartjaar" 2036 "type:2036" ""
    check_cell "$view sort code picked" NA.1 Discipline "$action" "SorteerKoppel 30" 31 "pick:1" ""
    check_cell "$view sort code typed" NA.1 Discipline "$action" "SorteerKoppel 30" 32 "type:W" ""
    show_row NM.1
    check_cell "$view number" NM.1 "Prijs / Eh" "$resource" "Element dPrijs" 57 "type:57" "dKosten"
    unit=dag
    [ "$view" = Bedragen ] || unit=zak
    check_cell "$view unit $unit" NM.1 Eenheid "$resource" "Element sEenheid" "$unit" "type:$unit" ""
done
[ "$(sqlite3 "$NEW_PLAN" "SELECT group_concat(sEenheid) FROM Eenheid WHERE sEenheid LIKE '%ak'")" = zak ] ||
    fail "the units added are not zak alone: $(sqlite3 "$NEW_PLAN" "SELECT group_concat(sEenheid) FROM Eenheid")"

# The defects view, as the plan was stored in it; a defect added there under
# the building part.
keys alt+b t
answer_nee_if_asked
wait_for 50 '! probe | grep -q "^sub \"Begroting Nieuw"' || fail "the plan did not close"
sqlite3 "$NEW_PLAN" "UPDATE INI SET Data = '-3' WHERE Section = 'Taken' AND Entry = 'Weergave'"
keys alt+b 1
wait_probe '^sub "Begroting Nieuw[^"]*" visible=1'
settle
maximize_plan_window
show_row NB.1
# Complex, Gebouw, Bouwdeel, Gebrek; the building part shows folded here.
add_below 3 ND.1 folded
save_plan
show_row ND.1
defect=$(id_of ND.1)
[ -n "$defect" ] || fail "the saved plan lacks the defect ND.1"
# The element window stores its defaults: importance 3, extent 1, intensity
# 1 and the score they derive, 1; weight 1; not resolved.
[ "$(sqlite3 "$NEW_PLAN" "SELECT nBelang || nOmvang || nIntensiteit || nConditie || nZwaarte || '/' || bVerholpen FROM Gebrek WHERE ID_Element = $defect")" = "31111/0" ] ||
    fail "the new defect holds $(sqlite3 "$NEW_PLAN" "SELECT * FROM Gebrek WHERE ID_Element = $defect")"
shot defects-view
[ "$(cell_text ND.1 Verholpen)" = "[ ]" ] || fail "the box of ND.1 shows '$(cell_text ND.1 Verholpen)', not '[ ]'"
# A tick derives the same score again: nothing but the box is written.
check_cell "defect ticked by a click" ND.1 Verholpen "$defect" "Gebrek bVerholpen" "[x]" click "" 1
check_cell "defect ticked by Space" ND.1 Verholpen "$defect" "Gebrek bVerholpen" "[x]" tick "" 1
click_at $(cell_middle ND.1 Verholpen)
save_plan
[ "$(sqlite3 "$NEW_PLAN" "SELECT bVerholpen || '/' || nConditie FROM Gebrek WHERE ID_Element = $defect")" = 1/1 ] ||
    fail "the ticked box of ND.1 was not saved with its score: $(sqlite3 "$NEW_PLAN" "SELECT * FROM Gebrek WHERE ID_Element = $defect")"
check_cell "defect cleared by a click" ND.1 Verholpen "$defect" "Gebrek bVerholpen" "[ ]" click "" 0
