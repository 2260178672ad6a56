# Each kind of cell of the plan window's element grid worked with real keys
# as a planner does (a text, a number, a year, the unit list, a sort-code
# list), in the views Bedragen and Aantallen, and a defect's check box in the
# defects view: typed over or picked from its list, Return (a box: a click or
# Space), Ctrl+S. The saved
# file (read with sqlite3) then holds in the cell's field what the cell
# shows, and every other stored field of that element is as it was; Ctrl+Z
# and Ctrl+S give the file as it was before the entry.
#
# Sourced by the tests with PLAN_FIX naming a change made to the example
# plan's file before it is opened (none, or "plain-levels": Niveau rows
# without a look of their own); with CELL_STEPS_ONLY set, only its steps are
# taken in (check_cell and its helpers), for a test's own session.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/plan_grids.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }

plan_file() { echo "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"; }

# Every stored field of one element, one line each: table, column, value.
# Its sort links by code, not by their own key, which a new link draws anew.
element_fields()
{
    local id=$1 spec table key col
    for spec in Element:ID_Element Koppel:ID_Child Cyclus:ID_Element Gebrek:ID_Element; do
        table=${spec%%:*} key=${spec#*:}
        for col in $(sqlite3 "$(plan_file)" "SELECT name FROM pragma_table_info('$table')"); do
            sqlite3 "$(plan_file)" "SELECT '$table $col ' || quote($col) FROM $table WHERE $key = $id"
        done
    done
    sqlite3 "$(plan_file)" "SELECT 'SorteerKoppel ' || ID_Sorteer || ' ' || quote(ID_Optie) FROM SorteerKoppel WHERE ID_Element = $id ORDER BY ID_Sorteer"
}

# Every stored field of the element tables of the whole plan; an empty
# field told apart from one never written (Null).
all_fields()
{
    local table
    for table in Element Koppel Cyclus Gebrek SorteerKoppel; do
        sqlite3 -nullvalue '<null>' "$(plan_file)" "SELECT '$table', * FROM $table ORDER BY 2, 3"
    done | md5sum
}

# The saved file, read whole: the save replaces it, and a reader must not
# come between.
file_readable()
{
    local first
    first=$(sqlite3 "$(plan_file)" "SELECT COUNT(*) FROM Element" 2>/dev/null) && [ -n "$first" ] &&
        [ "$(md5sum <"$(plan_file)")" = "$(nap 0.1; md5sum <"$(plan_file)" 2>/dev/null)" ]
}

# Ctrl+S, the plan no longer marked changed and its file written.
save_plan()
{
    keys ctrl+s
    fail_if_asked "Ctrl+S asked a question"
    wait_for 100 '! probe | grep -q "^sub \"[^\"]*\*\"" && file_readable' ||
        fail "Ctrl+S did not save the plan: $(probe | grep '^sub')"
}

# A stored value and a shown one are the same: as numbers where both are.
same_value()
{
    local stored=$1 shown=$2
    stored=${stored#\'} stored=${stored%\'}
    [ "$stored" = "$shown" ] && return 0
    # A box of its own shows its tick as "[x]" or "[ ]".
    [ "$stored" = 1 ] && [ "$shown" = "[x]" ] && return 0
    [ "$stored" = 0 ] && [ "$shown" = "[ ]" ] && return 0
    # A check box shows its state as a word.
    [ "$stored" = 1 ] && [ "$shown" = True ] && return 0
    [ "$stored" = 0 ] && [ "$shown" = False ] && return 0
    [[ "$stored" =~ ^-?[0-9.]+$ && "$shown" =~ ^-?[0-9.,]+$ ]] || return 1
    awk -v a="$stored" -v b="${shown//,/.}" 'BEGIN { exit !(a + 0 == b + 0) }'
}

# The entry itself, by its kind:
#   type:TEXT   the text typed over the cell, from its first key
#   pick:N      F2, Alt+Down, N times Down in the open list, Return
#   tick        Space on a check box
#   click       the click that made the cell current, on a check box
enter()
{
    local how=$1
    case "$how" in
    click) return ;;
    type:*) type_text "${how#type:}" ;;
    pick:*)
        keys F2
        [ "$(grid_field vsPlan editing)" = 1 ] || fail "F2 opened no list"
        keys alt+Down
        local i
        for ((i = 0; i < ${how#pick:}; i++)); do keys Down; done
        keys Return
        ;;
    tick) keys space; return ;;
    esac
    [ "$(grid_field vsPlan editing)" = 1 ] && keys Return
    # A question (a new unit) answered Ja.
    if probe | grep -q '^modal "[^"]'; then
        note "a question came: $(probe | grep '^label' | head -2 | tr '\n' ' '); answering Ja"
        keys alt+j
    fi
    [ "$(grid_field vsPlan editing)" = 0 ] || fail "the cell stays open after Return"
}

# One cell: the row of a code, a column by caption, the element's ID, its
# stored field as "table column" (a sort code: "SorteerKoppel ID_Sorteer"),
# what the cell must show afterwards, the entry, and the element's fields
# that follow from it.
check_cell()
{
    local what=$1 code=$2 caption=$3 id=$4 field=$5 wanted=$6 how=$7 follows=$8 state=${9:-}
    local before_all before after shown stored line name shown_before
    before_all=$(all_fields)
    before=$(element_fields "$id")
    shown_before=$(cell_text "$code" "$caption")
    if [ "$how" = tick ]; then
        # A click on a box ticks it: for Space the box is reached by the
        # keyboard, from the cell before it.
        click_at $(cell_middle "$code" "$(caption_before "$caption")")
        keys Right
        [ "$(grid_field vsPlan current)" = "\"$caption\"" ] || fail "$what: Right did not reach $caption"
    else
        click_at $(cell_middle "$code" "$caption")
    fi
    enter "$how"
    shown=$(cell_text "$code" "$caption")
    [ "$shown" = "$wanted" ] || fail "$what: the cell $caption of $code shows '$shown', not '$wanted'"
    probe | grep -q '^sub "[^"]*\*"' || fail "$what: the entry did not mark the plan changed"
    save_plan
    after=$(element_fields "$id")
    stored=$(grep -E "^$field " <<<"$after" | sed -E "s/^$field //")
    [ -n "$stored" ] || fail "$what: the file holds no $field for element $id"
    same_value "$stored" "$shown" || fail "$what: the file holds $field = $stored, the cell shows '$shown'"
    # A check box shows its state by its tick alone: the file must hold the
    # state the Space gave.
    [ -z "$state" ] || [ "$stored" = "$state" ] || fail "$what: the file holds $field = $stored, not $state"
    # Every other field of the element as it was.
    while read -r line; do
        name=$(cut -d' ' -f1,2 <<<"$line")
        [ "$name" = "$field" ] && continue
        [[ " $follows " == *" ${name#* } "* ]] && continue
        grep -qxF "$line" <<<"$after" || fail "$what: $line changed to '$(grep -E "^$name " <<<"$after")'"
    done <<<"$before"
    note "$what: $code $caption shows '$shown', stored $field = $stored"
    # What else the entry must have shown (the caller's check, if any).
    [ -z "${CHECK_AFTER_ENTRY:-}" ] || eval "$CHECK_AFTER_ENTRY" || fail "$what: $CHECK_AFTER_ENTRY"
    # Undone and saved: the file as before.
    keys ctrl+z
    save_plan
    [ "$(all_fields)" = "$before_all" ] || {
        diff <(echo "$before") <(element_fields "$id") >&2
        fail "$what: after Ctrl+Z and Ctrl+S the file differs from before the entry"
    }
    # A box shows the state it is back to.
    if [ "$how" = tick ] || [ "$how" = click ]; then
        [ "$(cell_text "$code" "$caption")" = "$shown_before" ] ||
            fail "$what: after Ctrl+Z the box shows '$(cell_text "$code" "$caption")', not '$shown_before'"
    fi
    shot "$(tr ' /' '--' <<<"$what")"
}

# The caption of the column shown before the one of a caption.
caption_before()
{
    grid_lines vsPlan | grep '^row 0 ' | head -1 | sed -E 's/^.* y=-?[0-9]+ [|] //' |
        awk -F ' [|] ' -v want="$1" '{ for (i = 2; i <= NF; i++) if ($i == want) { print $(i - 1); exit } }'
}

# The rows under the top one opened down to the row of a code.
show_row()
{
    click_row_of_code 'VW.01'
    walk_to_code "$1"
}

# A test of its own takes the steps above without the session below.
[ -n "${CELL_STEPS_ONLY:-}" ] && return 0

case "${PLAN_FIX:-}" in
plain-levels)
    start_session
    sqlite3 "$(plan_file)" "UPDATE Niveau SET mOpmaak = NULL"
    show_example_maximised
    ;;
*) open_example_maximised ;;
esac
# The years overview off (Ctrl+J), so that every column is in sight.
keys ctrl+j

# Discipline options: BK 31, W 32, E 33 (in the list: BK, E, W).
for view in Bedragen Aantallen; do
    [ "$view" = Bedragen ] || choose_view "$view"
    show_row GEV01
    check_cell "$view text" GEV01 Omschrijving 104 "Element mOmschrijving" "Voegwerk $view" "type:Voegwerk $view" ""
    check_cell "$view year" GEV01 Startjaar 104 "Cyclus nStartjaar" 2036 "type:2036" ""
    check_cell "$view sort code picked" GEV01 Discipline 104 "SorteerKoppel 30" 33 "pick:1" ""
    check_cell "$view sort code typed" GEV01 Discipline 104 "SorteerKoppel 30" 32 "type:W" ""
    show_row M1.03
    check_cell "$view number" M1.03 "Prijs / Eh" 106 "Element dPrijs" 57 "type:57" "dKosten"
    # A known unit, then one added on the question.
    unit=dag
    [ "$view" = Bedragen ] || unit=zak
    check_cell "$view unit $unit" M1.03 Eenheid 106 "Element sEenheid" "$unit" "type:$unit" ""
done
[ "$(sqlite3 "$(plan_file)" "SELECT group_concat(sEenheid) FROM Eenheid WHERE sEenheid LIKE '%ak'")" = zak ] ||
    fail "the units added are not zak alone: $(sqlite3 "$(plan_file)" "SELECT group_concat(sEenheid) FROM Eenheid")"

# The check box of a defect (its field Gebrek.bVerholpen), in the defects
# view: a plan shows its defects only in the view it was stored in, which
# no command chooses. The plan is closed, its view made the defects' in the
# file, and opened again from the recent files.
close_plan
sqlite3 "$(plan_file)" "UPDATE INI SET Data = '-3' WHERE Section = 'Taken' AND Entry = 'Weergave'"
open_recent_plan
maximize_plan_window
show_row G01
shot defects-view
[ "$(cell_text G01 Verholpen)" = "[ ]" ] || fail "the box of G01 shows '$(cell_text G01 Verholpen)', not '[ ]'"
# An object has no resolved mark: its row shows no box.
[ -z "$(cell_text 21.01 Verholpen)" ] || fail "the object 21.01 shows a box '$(cell_text 21.01 Verholpen)'"
# The parent of G01 and G02 shows their mean score as read: G01 (3, weight
# 2) and G02 (1, weight 1) make 2 (Goed); G01 resolved counts 1, so 1.
read_mean=$(cell_text 21.01 Conditie)
[ "$read_mean" = 2 ] || fail "21.01 shows the mean score '$read_mean', not 2"
# Defect G01 (element 156): ticked by a click and by Space, each undone.
check_cell "defect ticked by a click" G01 Verholpen 156 "Gebrek bVerholpen" "[x]" click "" 1
# Undone, redone and undone again: the parent's mean follows each time.
[ "$(cell_text 21.01 Conditie)" = 2 ] || fail "after Ctrl+Z 21.01 shows '$(cell_text 21.01 Conditie)', not 2"
keys ctrl+y
wait_for 50 '[ "$(cell_text G01 Verholpen)" = "[x]" ]' || fail "Ctrl+Y did not tick G01 again"
[ "$(cell_text 21.01 Conditie)" = 1 ] || fail "after Ctrl+Y 21.01 shows '$(cell_text 21.01 Conditie)', not 1"
keys ctrl+z
wait_for 50 '[ "$(cell_text G01 Verholpen)" = "[ ]" ]' || fail "Ctrl+Z did not clear G01 again"
[ "$(cell_text 21.01 Conditie)" = 2 ] || fail "after Ctrl+Z 21.01 shows '$(cell_text 21.01 Conditie)', not 2"
save_plan
[ "$(sqlite3 "$(plan_file)" "SELECT bVerholpen FROM Gebrek WHERE ID_Element = 156")" = 0 ] ||
    fail "after Ctrl+Y and Ctrl+Z the file does not hold G01 open"
check_cell "defect ticked by Space" G01 Verholpen 156 "Gebrek bVerholpen" "[x]" tick "" 1
# Ticked and kept: the defect's other cells turn grey and refuse typing.
click_at $(cell_middle G01 Verholpen)
[ "$(cell_text G01 Verholpen)" = "[x]" ] || fail "a click did not tick the box of G01 again"
save_plan
[ "$(sqlite3 "$(plan_file)" "SELECT bVerholpen FROM Gebrek WHERE ID_Element = 156")" = 1 ] ||
    fail "the ticked box of G01 was not saved"
click_at $(cell_middle G01 Belang)
keys F2
[ "$(grid_field vsPlan editing)" = 0 ] || fail "the importance of a resolved defect opens for typing"
shot defect-resolved
# Cleared by a click and by Space, each undone.
check_cell "defect cleared by a click" G01 Verholpen 156 "Gebrek bVerholpen" "[ ]" click "" 0
check_cell "defect cleared by Space" G01 Verholpen 156 "Gebrek bVerholpen" "[ ]" tick "" 0
# An object row's box is grey: a click and Space change nothing.
before_all=$(all_fields)
shown=$(cell_text 21.01 Verholpen)
click_at $(cell_middle 21.01 Verholpen)
keys space
[ "$(cell_text 21.01 Verholpen)" = "$shown" ] || fail "the grey box of 21.01 changed to '$(cell_text 21.01 Verholpen)'"
probe | grep -q '^sub "[^"]*\*"' && fail "a click and Space on the grey box of 21.01 marked the plan changed"
[ "$(all_fields)" = "$before_all" ] || fail "a click and Space on the grey box of 21.01 changed the file"
