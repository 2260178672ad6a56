#!/usr/bin/env bash
# The rows painted selected on the screen are the rows the commands on the
# selection take, in the view VIEW (Bedragen, Aantallen, Gebreken, or a sort
# view "Per discipline" or "Per prioriteit"; the plan opens in it):
#  - Shift+Down as the first keys after opening, at the plan window's design
#    size and then maximised, and after a click: the keys move the current
#    cell and paint nothing, Ctrl+C and the group edit find nothing
#    selected, and Del asks for the current row's element;
#  - a Shift click from one row to another across a folded row: the rows
#    painted are the rows the status counts, Del asks for them with the
#    number of elements under them, the group edit (Ctrl+M) changes them and
#    no other, Ctrl+C copies them and no other, and Del takes them.
# The painted rows are read off a screenshot: a row counts as painted when
# its middle line shows the grid's selection colour over more than a few
# pixels. What the commands took is read from the plan's working copy.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

VIEW=${VIEW:-Bedragen}
case "$VIEW" in
    Bedragen) VIEW_MODE=-2 ;;
    Aantallen) VIEW_MODE=-1 ;;
    Gebreken) VIEW_MODE=-3 ;;
    'Per discipline') VIEW_MODE=1128 ;;
    'Per prioriteit') VIEW_MODE=1129 ;;
    *) echo "unknown VIEW '$VIEW'" >&2; exit 2 ;;
esac
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }
require_screen_reading

# ---- rows of the element grid ----------------------------------------------------------

id_of_key() { sed -E 's/^[A-Z]{3}([0-9]+)\|.*/\1/' <<<"$1"; }
shift_click_at() { click_with_key shift "$1" "$2"; }
# A click on the code cell of a row: it becomes current, nothing selected.
click_row_of_row()
{
    local x y
    x=$(grid_field vsPlan colx | cut -d, -f2)
    y=$(grid_rows vsPlan | awk -v r="$1" '$1 == r { print $2 }')
    [ -n "$y" ] && [ "$y" -ge 0 ] && [ "$x" -ge 0 ] || fail "the code cell of row $1 is out of sight"
    click_at "$x" "$y"
}

# The codes of rows, by grid row.
code_of_row() { grid_lines vsPlan | awk -v r="$1" '$2 == r' | awk -F ' [|] ' '{ print $3 }'; }
key_of_row() { grid_lines vsPlan | awk -v r="$1" '$2 == r { sub(/^data=/, "", $4); print $4 }'; }

# ---- the plan's working copy ---------------------------------------------------------

# The elements a deletion of the rows of these keys ("OBJ123|0" ...) takes:
# each with everything linked under it, each once.
elements_under()
{
    local ids
    ids=$(for key in "$@"; do id_of_key "$key"; done | paste -sd,)
    in_copy "WITH RECURSIVE t(id) AS (SELECT ID_Element FROM Element WHERE ID_Element IN ($ids)
             UNION SELECT k.ID_Child FROM Koppel k JOIN t ON k.ID_Parent = t.id) SELECT COUNT(*) FROM t"
}

# The question of a deletion as the probe shows it: its lines joined by blanks.
delete_question()
{
    local first=$1 count=$2 what
    ((count == 1)) && what="Er wordt 1 element verwijderd." || what="Er worden $count elementen verwijderd."
    echo "$first  $what"
}

answer()
{
    keys "$1"
    wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "the question stays after $1"
}

# ---- what is painted against what the commands take ---------------------------------

# Nothing painted and nothing selected, the current row the third shown:
# Ctrl+C and the group edit say that nothing is selected, and Del asks for
# the current row's element, the one the frame stands on, with the elements
# under it.
expect_nothing_taken_but_the_current_row()
{
    local what=$1 painted current key level
    painted=$(painted_on_screen)
    [ -z "$painted" ] && [ "$(selected_count)" = 0 ] || {
        shot "painted-$what"
        fail "$what: rows $(echo $painted) are painted selected on the screen, the status bar says '$(status_text 2)'"
    }
    current=$(current_plan_row)
    [ "$current" = "$THIRD" ] ||
        fail "$what: Shift+Down twice from the first row left the current row at $current, not $THIRD"
    key=$(key_of_row "$current")
    if [[ "$key" == SR[CO]* ]]; then
        # A sort code or option is no element: the commands take nothing
        # there, with a word or without.
        refused_or_silent "$what" ctrl+c "Geen selectie"
        refused_or_silent "$what" ctrl+m "Er is niets geselecteerd!"
        refused_or_silent "$what" Delete ""
        note "$what: nothing painted, nothing taken (the current row is the sort row $(code_of_row "$current"))"
        return
    fi
    refused_without_selection ctrl+c
    keys ctrl+m
    wait_for 50 'probe | grep -q "qt_msgbox_label.* text=\"Er is niets geselecteerd!\""' ||
        fail "$what: Ctrl+M said '$(asked)'"
    answer Return
    keys Delete
    wait_for 50 'probe | grep -q "^modal \"[^\"]"' || fail "$what: Del asked nothing"
    level=$(in_copy "SELECT n.sOmschrijving FROM Niveau n JOIN Koppel k ON n.nNiveau = k.nNiveau + 1
                     WHERE k.ID_Child = $(id_of_key "$key") AND n.nType = k.nChildType")
    [ "$(asked)" = "$(delete_question "Verwijderen $level" "$(elements_under "$key")")" ] ||
        fail "$what: Del on the current row $(code_of_row "$current") asked '$(asked)'"
    answer alt+n
    note "$what: nothing painted, nothing taken but the current row $(code_of_row "$current") by Del"
}

# A key that takes nothing: it says why (TEXT), or nothing; no row changes.
refused_or_silent()
{
    local what=$1 key=$2 text=$3 rows
    rows=$(plan_row_count)
    keys "$key"
    if probe | grep -q '^modal "[^"]'; then
        [ -n "$text" ] && [ "$(asked)" = "$text" ] || fail "$what: $key said '$(asked)'"
        answer Return
    fi
    fail_if_asked "$what: $key left a question open"
    [ "$(plan_row_count)" = "$rows" ] || fail "$what: $key changed the rows"
}

# Ctrl+Home and Shift+Down twice; THIRD: the third row shown.
shift_down_twice()
{
    keys ctrl+Home
    THIRD=$(grid_rows vsPlan | sed -n 3p | cut -d' ' -f1)
    keys shift+Down shift+Down
}

# The rows a Shift click from row FROM to row TO selects: the rows shown
# from one to the other on FROM's level (the plan window selects rows of
# one kind on one level).
rows_shown_between()
{
    local from=$1 to=$2
    grid_lines vsPlan | awk -v from="$from" -v to="$to" '
        $2 == from { sub(/^level=/, "", $3); level = $3 }
        { l = $3; sub(/^level=/, "", l) }
        $2 >= from && $2 <= to && l == level { print $2 }'
}

# Rows FROM and TO chosen by a click on the one's tree cell and a Shift click
# on the other's: the rows painted on the screen (PAINTED) are the rows the
# status counts and the rows shown between.
choose_range()
{
    local what=$1 from=$2 to=$3 expected
    click_at $(tree_cell_of_row "$from")
    shift_click_at $(tree_cell_of_row "$to")
    expected=$(rows_shown_between "$from" "$to")
    wait_for 50 '[ "$(selected_count)" = "$(echo "$expected" | wc -l)" ]' ||
        fail "$what: the Shift click selected '$(status_text 2)'; $(echo "$expected" | wc -l) rows are shown between"
    PAINTED=$(painted_on_screen)
    [ "$PAINTED" = "$expected" ] || {
        shot "range-$what"
        fail "$what: rows $(echo $PAINTED) are painted selected, rows $(echo $expected) are shown between; the status bar says '$(status_text 2)'"
    }
}

# A Shift click across a folded row: Del asks for the elements under the
# rows painted; the group edit changes them and no other; Ctrl+C copies
# them and no other (a paste under the row PASTE_INTO adds as many); Del
# takes them.
expect_range_taken()
{
    local what=$1 from=$2 to=$3 paste_into=$4 painted keys_painted question ids count before row i
    choose_range "$what" "$from" "$to"
    painted=$PAINTED
    keys_painted=$(for row in $painted; do key_of_row "$row"; done)
    ids=$(for key in $keys_painted; do id_of_key "$key"; done | sort -un | paste -sd,)
    count=$(elements_under $keys_painted)

    if [[ "$VIEW" == Per* ]]; then
        # A sort view neither deletes nor copies.
        refused_or_silent "$what" Delete ""
        refused_or_silent "$what" ctrl+c ""
    else
        keys Delete
        wait_for 50 'probe | grep -q "^modal \"[^\"]"' || fail "$what: Del asked nothing"
        question=$(delete_question "Verwijderen selectie?" "$count")
        [ "$(asked)" = "$question" ] || fail "$what: Del asked '$(asked)', not '$question'"
        answer alt+n
    fi

    keys ctrl+m
    wait_active '^Wijzigen selectie$'
    wait_probe '^row 1 .*\| Code \|' 10
    row=$(edit_row_of Omschrijving)
    [ -n "$row" ] || fail "$what: no row Omschrijving in the group edit"
    for ((i = 1; i < row; ++i)); do keys Down; done
    type_text "Gekozen"
    keys Return alt+w alt+s
    wait_for 50 '! probe | grep -q "^window .*title=\"Wijzigen selectie\" visible=1"' || fail "Alt+S left the group edit open"
    [ "$(in_copy "SELECT ID_Element FROM Element WHERE mOmschrijving = 'Gekozen' ORDER BY ID_Element" | paste -sd,)" = "$ids" ] ||
        fail "$what: the group edit changed the elements $(in_copy "SELECT ID_Element FROM Element WHERE mOmschrijving = 'Gekozen'" | paste -sd,), not the ones painted ($ids)"
    keys ctrl+z
    wait_for 50 '[ "$(in_copy "SELECT COUNT(*) FROM Element WHERE mOmschrijving = '"'Gekozen'"'")" = 0 ]' ||
        fail "$what: Ctrl+Z left the group edit's change"

    if [ -n "$paste_into" ]; then
        choose_range "$what, for Ctrl+C" "$from" "$to"
        keys ctrl+c
        fail_if_asked "$what: Ctrl+C asked something"
        before=$(in_copy "SELECT COUNT(*) FROM Koppel WHERE ID_Parent = $(id_of_key "$(key_of_row "$paste_into")")")
        click_row_of_row "$paste_into"
        keys ctrl+v
        fail_if_asked "$what: the paste asked something"
        [ "$(in_copy "SELECT COUNT(*) FROM Koppel WHERE ID_Parent = $(id_of_key "$(key_of_row "$paste_into")")")" = \
            $((before + $(echo "$painted" | wc -l))) ] ||
            fail "$what: Ctrl+C and Ctrl+V added $(($(in_copy "SELECT COUNT(*) FROM Koppel WHERE ID_Parent = $(id_of_key "$(key_of_row "$paste_into")")") - before)) elements, $(echo "$painted" | wc -l) rows are painted"
        keys ctrl+z
        answer_nee_if_asked
    fi
    if [[ "$VIEW" == Per* ]]; then
        note "$what: $(echo "$painted" | wc -l) rows painted and taken by the group edit"
        return
    fi
    choose_range "$what, for Del" "$from" "$to"

    before=$(in_copy "SELECT COUNT(*) FROM Element")
    keys Delete
    wait_for 50 'probe | grep -q "^modal \"[^\"]"' || fail "$what: Del asked nothing"
    answer alt+j
    [ "$(in_copy "SELECT COUNT(*) FROM Element")" = $((before - count)) ] ||
        fail "$what: Del took $((before - $(in_copy "SELECT COUNT(*) FROM Element"))) elements, the question said $count"
    [ -z "$(in_copy "SELECT ID_Element FROM Element WHERE ID_Element IN ($ids)")" ] || fail "$what: Del left painted rows"
    keys ctrl+z
    wait_for 50 '[ "$(in_copy "SELECT COUNT(*) FROM Element")" = "$before" ]' || fail "$what: Ctrl+Z did not bring the rows back"
    note "$what: $(echo "$painted" | wc -l) rows painted and taken, $count elements under them"
}

# ---- the session ---------------------------------------------------------------------

open_example_in_view "$VIEW_MODE"
note "view $VIEW"

# The first keys after opening, at the design size and maximised; then after
# a click on a row's tree cell, which selects it.
shift_down_twice "first keys"
expect_nothing_taken_but_the_current_row "Shift+Down first"
maximize_plan_window
settle
shift_down_twice "first keys maximised"
expect_nothing_taken_but_the_current_row "Shift+Down maximised"
keys ctrl+Home
# (A sort option cannot be the first row selected: then none is.)
click_at $(tree_cell_of_row "$(grid_rows vsPlan | sed -n 2p | cut -d' ' -f1)")
wait_for 50 '[ "$(selected_count)" = "$(painted_on_screen | wc -l)" ]' ||
    fail "a click on the tree cell of the second row: '$(status_text 2)', painted rows $(painted_on_screen | paste -sd' ')"
[[ "$VIEW" == Per* ]] || [ "$(selected_count)" = 1 ] ||
    fail "a click on the tree cell of the second row selected '$(status_text 2)', not the row"
shift_down_twice "after a click"
expect_nothing_taken_but_the_current_row "Shift+Down after a click"

unfold_row() { click_row_of_row "$1"; keys ctrl+Right; }

# Maximised: from the first row down, each first child unfolded until a row
# shows three children (in the plain views the complex with its buildings;
# in a sort view the complex under its first option). The first and the
# third of them unfolded, the second folded between: a Shift click from the
# last row shown under the first to the second shown under the third (a
# paste goes under that third in the plain views).
keys ctrl+Home
node=$(grid_rows vsPlan | awk 'NR == 1 { print $1 }')
for ((i = 0; i < 6; ++i)); do
    unfold_row "$node"
    read -r first folded second _ < <(children_of "$node" | paste -sd' ')
    [ -n "${second:-}" ] && break
    node=$first
done
[ -n "${second:-}" ] || fail "no row with three rows under it"
unfold_row "$second"
unfold_row "$first"
from=$(grid_rows vsPlan | awk -v r="$folded" '$1 < r { last = $1 } END { print last }')
to=$(children_of "$second" | head -2 | tail -1)
into=""
[[ "$VIEW" == Per* ]] || into=$second
note "range from row $from ($(code_of_row "$from")) to row $to ($(code_of_row "$to")) across the folded row $folded ($(code_of_row "$folded"))"
expect_range_taken "across a folded row" "$from" "$to" "$into"
keys alt+b a
answer_nee_if_asked
expect_clean_exit
