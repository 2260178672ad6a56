#!/usr/bin/env bash
# "Wijzigen selectie" worked from the keyboard: two actions selected by their
# row headers, Ctrl+M, and from there on keys only. The window takes the
# keyboard on its first value; arrows walk to "Startjaar", the year is typed,
# Alt+W applies it to both rows, Alt+S closes the window and Ctrl+Z in the
# plan takes the change back.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

open_example_maximised
expand_row_of_code 'VW.01'
expand_row_of_code '27.01'
header=$(place_of vsPlan cols 0)
read -r _ y < <(cell_middle DAK02 Omschrijving)
click_at "$header" "$y"
read -r _ y < <(cell_middle DAK03 Omschrijving)
click_with_key shift "$header" "$y"
before=$(cell_text DAK02 Startjaar)/$(cell_text DAK03 Startjaar)
note "Startjaar before: $before"

keys ctrl+m
wait_active '^Wijzigen selectie$' || fail "the group-edit window did not take the keyboard"
wait_probe '^row 1 .*\| Code \|'
[ "$(edit_field colkey)" = sValue ] && [ "$(edit_field row)" = 1 ] ||
    fail "the keyboard is not on the first value (row $(edit_field row), column $(edit_field colkey))"
start=$(edit_row_of Startjaar)
[ -n "$start" ] || fail "no Startjaar row in the group-edit window"
for ((row = 1; row < start; ++row)); do keys Down; done
type_text 2030
keys Return
shot typed
[ "$(edit_field row)" = "$start" ] || fail "the typed year went to row $(edit_field row), not Startjaar"
keys alt+w
shot changed
after=$(cell_text DAK02 Startjaar)/$(cell_text DAK03 Startjaar)
[ "$after" = 2030/2030 ] || fail "after Wijzig the Startjaar cells show $after"

keys alt+s
# The program's own word: the window manager may keep a closed tool window's
# frame in its list for a while.
wait_for 50 '! probe | grep -q "^window .*title=\"Wijzigen selectie\" visible=1"' ||
    fail "Alt+S did not close the group-edit window"
wait_active '^Tarvo4' || fail "the plan did not get the keyboard back"
keys ctrl+z
shot undone
undone=$(cell_text DAK02 Startjaar)/$(cell_text DAK03 Startjaar)
[ "$undone" = "$before" ] || fail "undo left $undone, not $before"
keys alt+b a
answer_nee_if_asked
expect_clean_exit
