#!/usr/bin/env bash
# A view switch builds the element grid's rows anew: rows selected in the
# view that was left are rows of other elements, or of none, in the next.
# After each switch the rows painted selected are the rows the status bar
# counts, and the group edit (Ctrl+M) and Del take no row that is not
# painted.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"
require_screen_reading

# Nothing is painted after the switch to VIEW, the status counts no
# selection, the group edit finds nothing selected, and Del asks for no
# selection and takes no element.
expect_no_selection_after()
{
    local view=$1 painted elements
    painted=$(painted_on_screen)
    [ -z "$painted" ] && [ "$(selected_count)" = 0 ] ||
        fail "after the switch to $view rows '$(echo $painted)' are painted, the status bar says '$(status_text 2)'"
    keys ctrl+m
    wait_for 50 'probe | grep -q "qt_msgbox_label.* text=\"Er is niets geselecteerd!\""' || {
        shot "group-edit-$view"
        fail "after the switch to $view Ctrl+M opened '$(probe | grep '^modal' | head -1)' on rows nobody sees selected"
    }
    keys Return
    wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "the message stays after Return"
    elements=$(in_copy "SELECT COUNT(*) FROM Element")
    keys Delete
    if probe | grep -q '^modal "[^"]'; then
        [[ "$(asked)" != "Verwijderen selectie?"* ]] || fail "after the switch to $view Del asked '$(asked)'"
        keys alt+n
    fi
    fail_if_asked "after the switch to $view Del left a question open"
    [ "$(in_copy "SELECT COUNT(*) FROM Element")" = "$elements" ] || fail "after the switch to $view Del took elements"
    note "$view: nothing painted, nothing selected, the group edit and Del take nothing"
}

open_example_maximised
select_row_of_code VW.02
ctrl_click_tree_of_code VW.03
[ "$(selected_count)" = 2 ] && [ "$(painted_on_screen | wc -l)" = 2 ] ||
    fail "two rows clicked: the status says '$(status_text 2)', painted: $(painted_on_screen | tr '\n' ' ')"
for view in Aantallen 'Gesorteerd - Per discipline' Bedragen; do
    choose_view "$view"
    expect_no_selection_after "$view"
done

keys alt+b a
for _ in 1 2 3; do answer_nee_if_asked; done
expect_clean_exit
