#!/usr/bin/env bash
# Library elements into a plan, as a planner does it: a row of the library
# dragged by its description cell (not its tree cell, and not selected first)
# onto an object of the example plan; then a row copied in the library with
# Ctrl+C and pasted into the plan with Ctrl+V. Each adds the element to the
# plan's grid.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

open_example_maximised
wait_probe '^places "vsPlan" .* rows 1:'

open_library_below_plan
shot library-open
before=$(plan_row_count)
note "plan rows before: $before"

# The first object of the library, by its description cell.
lib_x=$(place_of vsBiblio cols 2)
lib_y=$(place_of vsBiblio rows 1)
plan_x=$(place_of vsPlan cols 2)
plan_y=$(place_of vsPlan rows 1)
[ -n "$lib_x" ] && [ -n "$lib_y" ] && [ -n "$plan_x" ] && [ -n "$plan_y" ] || fail "no places for the grids"
code=$(probe | awk '/^grid .* in "Bibliotheek/ { on = 1; next } /^grid / { on = 0 } on && /^row 1 / { print; exit }' |
    awk -F' [|] ' '{print $3}')
note "dragging library row 1 ($code) from $lib_x,$lib_y to plan row 1 at $plan_x,$plan_y"
drag "$lib_x" "$lib_y" "$plan_x" "$plan_y"
shot after-drag
fail_if_asked "the drop asked something"
after_drag=$(plan_row_count)
note "plan rows after the drag: $after_drag"
[ "$after_drag" -gt "$before" ] || fail "the drag added no row to the plan ($before -> $after_drag)"
probe | grep -E '^row [0-9]+ ' | grep -F "| $code |" >/dev/null || fail "the dragged element $code is not in the plan"

# Ctrl+C in the library, Ctrl+V in the plan on its first row.
click_at "$lib_x" "$lib_y"
wait_active 'Bibliotheek|Basis'
keys ctrl+c
click_at "$plan_x" "$plan_y"
wait_active 'Tarvo4'
keys ctrl+v
shot after-paste
fail_if_asked "the paste asked something"
after_paste=$(plan_row_count)
note "plan rows after the paste: $after_paste"
[ "$after_paste" -gt "$after_drag" ] || fail "Ctrl+C in the library and Ctrl+V in the plan added nothing"
program_running || fail "the program ended"
