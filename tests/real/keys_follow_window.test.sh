#!/usr/bin/env bash
# The command keys of a plan (Ctrl+C/X/V/G/M/F/Z/Y, Delete, Insert,
# Shift+Insert, Ctrl+Insert) act on what the user sees selected in the
# window that has the keyboard. The table's tool windows (the plan
# situations are keys_follow_plan.test.sh):
#  - the library window: Ctrl+C copies the library's row, Ctrl+F searches
#    the library, every other key leaves the plan as it is (the plan can undo
#    and redo, so a Ctrl+Z or Ctrl+Y that reached it would show);
#  - the element window: no key changes the plan.
source "$(dirname "$0")/keys_table.sh"

# ---- the library window -----------------------------------------------------
open_example_maximised
wait_probe '^places "vsPlan" .* rows 1:'
# Two new buildings added and the second taken back: the plan can undo and
# redo, so a Ctrl+Z or Ctrl+Y that reached it from another window would
# change its rows.
for code in ZZ.90 ZZ.91; do
    click_row_of_code 'VW.03'
    keys Insert
    wait_for 50 'probe | grep -q "^modal \"Eigenschappen .* <nieuw>"' || fail "Insert in the plan opened no new element"
    type_text "$code"
    keys alt+o
    wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "the new element $code was not taken"
done
keys ctrl+z
grid_lines vsPlan | has '| ZZ.90 |' && ! grid_lines vsPlan | has '| ZZ.91 |' || fail "undo did not take ZZ.91 back alone"
# The plan's top row current: a key that reached the plan would refuse to
# copy it, or open its properties.
click_at "$(place_of vsPlan cols 2)" "$(place_of vsPlan rows 1)"
keys alt+b Left Left Left Left b
wait_probe '^places "vsBiblio" .* rows 1:'
xdotool windowmove "$(find_window '^Bibliotheek')" 0 520
settle
wait_probe '^places "vsBiblio" .* rows 1:[5-9][0-9][0-9]'
lib_x=$(place_of vsBiblio cols 2)
lib_y=$(place_of vsBiblio rows 1)
code=$(probe | awk '/^grid .* in "Bibliotheek/ { on = 1; next } /^grid / { on = 0 } on && /^row 1 / { print; exit }' |
    awk -F' [|] ' '{print $3}')
click_at "$lib_x" "$lib_y"
wait_active '^Bibliotheek'
shot library
for key in ctrl+c ctrl+Insert ctrl+x ctrl+v ctrl+g ctrl+m ctrl+z ctrl+y Delete Insert shift+Insert; do
    expect_nothing_else '^Bibliotheek' "$key"
done
# Find is the library's own: it searches the library.
keys ctrl+f
if wait_for 50 '[[ "$(active_title)" =~ ^Zoeken ]]'; then
    keys Escape
    wait_for 30 '! probe | grep -q "^window .*title=\"Zoeken"' || wrong "Escape did not close Zoeken"
else
    wrong "ctrl+f in the library opened no find window"
fi
# What Ctrl+C copied in the library is pasted into the plan.
rows_before=$(plan_row_count)
click_at "$(place_of vsPlan cols 2)" "$(place_of vsPlan rows 1)"
wait_active 'Tarvo4'
keys ctrl+v
wait_for 50 '[ "$(plan_row_count)" -gt "$rows_before" ]' && grid_lines vsPlan | has "| $code |" ||
    wrong "Ctrl+C in the library did not copy its row $code into the buffer"
fail_if_asked "pasting the library's copy asked something"
shot library-pasted
keys alt+b Left Left Left Left b
wait_for 50 '! probe | grep -q "^window .*title=\"Bibliotheek"' || fail "Beeld > Bibliotheek did not close the library"

# ---- the element window -----------------------------------------------------
click_row_of_code 'VW.02'
keys ctrl+g
wait_for 50 'probe | grep -q "^modal \"Eigenschappen"' || fail "Ctrl+G in the plan opened no element window"
probe | grep -E '^control .*"txtCode"' | grep -q 'text="VW.02"' || wrong "Ctrl+G opened another element than VW.02"
element=$(probe | grep '^modal ' | sed -E 's/^modal "(.*)"$/\1/')
shot element-window
for key in ctrl+c ctrl+x ctrl+v ctrl+g ctrl+m ctrl+f ctrl+z ctrl+y Delete Insert shift+Insert ctrl+Insert; do
    expect_nothing_else "^$element" "$key"
done
close_element_window

finish_table
