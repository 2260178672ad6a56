#!/usr/bin/env bash
# "Gesorteerd - Per discipline": the actions GEV01 to GEV03 (under BK, VW,
# VW.01, 21.01, reached by keys) selected by a click on GEV01's tree cell and
# a Shift click on GEV03's, and "Wijzigen selectie" (Ctrl+M) gives them
# Discipline E by keys: the view is read anew and they stand under E. Then,
# and after F5 on a selection made anew, the rows painted on the screen are
# the rows the status bar counts, and Ctrl+M and Del take those rows and no
# other (the working copy tells, by sqlite3).
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"
command -v sqlite3 >/dev/null || { echo "SKIP: sqlite3 is not installed"; exit 77; }
require_screen_reading

ACTIONS="104,114,124"  # GEV01, GEV02, GEV03
key_of_row() { grid_lines vsPlan | awk -v r="$1" '$2 == r { sub(/^data=/, "", $4); print $4 }'; }
id_of_key() { sed -E 's/^[A-Z]{3}([0-9]+)\|.*/\1/' <<<"$1"; }
# The option row (SRO + ID) that the first row of an element stands under.
option_above()
{
    grid_lines vsPlan | awk -v key="data=$1|" '
        / data=SRO/ { for (i = 1; i <= NF; i++) if ($i ~ /^data=SRO/) { option = $i; sub(/^data=SRO/, "", option); sub(/\|.*/, "", option) } }
        index($0, key) { print option; exit }'
}

# "Wijzigen selectie" (Ctrl+M) by keys: TEXT typed as the value of the row
# of the column CAPTION, Wijzig (Alt+W) and Sluiten (Alt+S). Every selected
# row takes it: a word that rows were left out fails.
group_edit_by_keys()
{
    local caption=$1 text=$2 what=$3
    group_edit_on_row "$caption"
    type_text "$text"
    keys Return alt+w
    fail_if_asked "$what: the group edit said '$(asked)'"
    keys alt+s
    wait_for 50 '! probe | grep -q "^window .*title=\"Wijzigen selectie\" visible=1"' || fail "$what: Alt+S left the group edit open"
}

# GEV01 to GEV03 chosen by a click on the one's tree cell and a Shift click
# on the other's: three rows painted and counted, those of the three.
select_gev01_to_gev03()
{
    local what=$1 painted
    click_tree_of_code GEV01
    shift_click_tree_of_code GEV03
    [ "$(selected_count)" = 3 ] || fail "$what: GEV01 to GEV03 chosen, the status bar says '$(status_text 2)'"
    painted=$(painted_on_screen)
    [ "$(for row in $painted; do id_of_key "$(key_of_row "$row")"; done | sort -n | paste -sd,)" = "$ACTIONS" ] ||
        fail "$what: GEV01 to GEV03 chosen, rows '$(echo $painted)' are painted"
}

# The rows painted on the screen are the rows the status bar counts, and
# what the group edit and Del take: with none, the group edit finds nothing
# selected and Del takes no element; with some, the group edit changes the
# elements of the rows painted and no other.
expect_selection_as_painted()
{
    local what=$1 painted count ids elements row i changed
    painted=$(painted_on_screen)
    count=$(selected_count)
    [ "$count" = "$(grep -c . <<<"$painted")" ] || {
        shot "painted-$(tr ' ' '-' <<<"$what")"
        fail "$what: the status bar says '$(status_text 2)', rows painted on the screen: '$(echo $painted)'"
    }
    if [ "$count" = 0 ]; then
        keys ctrl+m
        wait_for 50 'probe | grep -q "^modal \"[^\"]"' || fail "$what: Ctrl+M with nothing painted said nothing"
        [ "$(asked)" = "Er is niets geselecteerd!" ] ||
            fail "$what: Ctrl+M with nothing painted said '$(asked)'"
        keys Return
        wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "$what: the message after Ctrl+M stays"
        elements=$(in_copy "SELECT COUNT(*) FROM Element")
        keys Delete
        if probe | grep -q '^modal "[^"]'; then
            [[ "$(asked)" != "Verwijderen selectie?"* ]] ||
                fail "$what: Del with nothing painted asked '$(asked)'"
            keys alt+n
        fi
        fail_if_asked "$what: Del left a question open"
        [ "$(in_copy "SELECT COUNT(*) FROM Element")" = "$elements" ] || fail "$what: Del took elements"
        note "$what: nothing painted, nothing counted, nothing taken by Ctrl+M and Del"
        return
    fi
    ids=$(for row in $painted; do id_of_key "$(key_of_row "$row")"; done | sort -n | paste -sd,)
    group_edit_by_keys Omschrijving Gekozen "$what"
    changed=$(in_copy "SELECT ID_Element FROM Element WHERE mOmschrijving = 'Gekozen' ORDER BY ID_Element" | paste -sd,)
    [ "$changed" = "$ids" ] || fail "$what: the group edit changed the elements '$changed', the rows painted are of '$ids'"
    keys ctrl+z
    note "$what: $count rows painted, counted and taken by the group edit"
}

open_example_in_view 1128  # "Gesorteerd - Per discipline"
keys ctrl+j  # the years out of the way
keys ctrl+Home
walk_to_code GEV01
[ "$(option_above ACT104)" = 31 ] || fail "GEV01 does not stand under BK at the start"
[ "$(in_copy "SELECT COUNT(*) FROM SorteerKoppel WHERE ID_Sorteer = 30 AND ID_Optie = 31 AND ID_Element IN ($ACTIONS)")" = 3 ] ||
    fail "GEV01 to GEV03 are not BK in the working copy at the start"
select_gev01_to_gev03 "under BK"

# Discipline E for the three, by the group edit.
group_edit_by_keys Discipline E "GEV01 to GEV03 to E"
wait_for 50 '[ "$(in_copy "SELECT COUNT(*) FROM SorteerKoppel WHERE ID_Sorteer = 30 AND ID_Optie = 33 AND ID_Element IN ($ACTIONS)")" = 3 ]' ||
    fail "the group edit did not store Discipline E for GEV01 to GEV03"
shot moved
expect_selection_as_painted "after the group edit moved the rows"

# Selected anew where they stand now, under E (BK folded, E unfolded down
# to them by keys), and the view read anew with F5.
keys ctrl+Home ctrl+Left Down
walk_to_code GEV01
[ "$(option_above ACT104)" = 33 ] || fail "GEV01 does not stand under E after the group edit"
select_gev01_to_gev03 "under E"
keys F5
settle
expect_selection_as_painted "after F5"

keys alt+b a
for _ in 1 2 3; do answer_nee_if_asked; done
expect_clean_exit
