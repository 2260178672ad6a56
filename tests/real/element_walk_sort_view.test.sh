#!/usr/bin/env bash
# Vorig and Volgend in the element window walk a sort view's elements and
# step over its rows of sort options, which hold no element (Eigenschappen
# opens nothing on them): in "Gesorteerd - Per discipline", with every group
# folded, the complex VW stands under BK (row 2), E (row 327) and W. Volgend
# from the first VW goes on to the VW under E, Vorig comes back to the first,
# and Vorig there, with only the option row BK above it, stays on it; the
# window shows the complex all the while.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

title() { probe | sed -n 's/^window QDialog "frmObject" title="\([^"]*\)".*/\1/p'; }
plan_row() { probe | grep -m1 -E '^grid .*holder="vsPlan"' | sed -E 's/.* row=([0-9]+) .*/\1/'; }
row_key() { grid_lines vsPlan | grep -E "^row $1 " | sed -E 's/.* data=([A-Z]+).*/\1/'; }

# Sets ON_ROW to the plan's current row once it is the complex's.
ON_ROW=""
expect_on_complex()
{
    local what=$1
    ON_ROW=$(plan_row)
    [ "$(row_key "$ON_ROW")" = OBJ ] || { shot "${what// /-}"; fail "$what made the option row $ON_ROW current"; }
    [ "$(title)" = "Eigenschappen Complex" ] || fail "$what shows '$(title)', not the complex"
    control_line txtCode | grep -qF 'text="VW"' || fail "$what shows $(control_line txtCode)"
}

open_example_maximised
choose_view 'Gesorteerd - Per discipline'
click_row_of_code VW
first=$(plan_row)
[ "$(row_key $((first - 1)))" = SRO ] || fail "the first VW row ($first) is not under an option row"
keys ctrl+g
wait_probe '^modal "Eigenschappen Complex' 10

click_at $(control_middle cmdMove1)
expect_on_complex Volgend
second=$ON_ROW
[ "$second" -gt "$first" ] || fail "Volgend stayed on row $first"
note "Volgend: from row $first to row $second"

click_at $(control_middle cmdMove0)
expect_on_complex Vorig
back=$ON_ROW
[ "$back" = "$first" ] || fail "Vorig from row $second went to row $back, not back to $first"

click_at $(control_middle cmdMove0)
expect_on_complex "Vorig on the first VW"
stay=$ON_ROW
[ "$stay" = "$first" ] || fail "Vorig on the first VW went to row $stay"
note "Vorig: back to row $first, and there it stays"

close_element_window
keys alt+b a
answer_nee_if_asked
expect_clean_exit
