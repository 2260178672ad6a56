#!/usr/bin/env bash
# F1 opens the help page of the window the user works in, and the help window
# comes in front of it with the keyboard: first in the plan grid, then in the
# modal element window (where it used to open behind the main window).
source "$(dirname "$0")/session.sh"
open_example

# The help window is the active window, on top of the stacking order, and
# shows the page.
expect_help()
{
    local page=$1 step=$2
    local help
    wait_probe "^page \"brwHelp\" in \"Tarvo4 Help\" file=\"$page\"" 60
    help=$(wait_window 'Help$')
    wait_active 'Help$'
    settle
    shot "$step"
    [ "$(printf '%d' "$help")" = "$(stacking_order | tail -1)" ] || fail "$step: the help window is not in front"
}

keys F1
expect_help "3.3.1 Wijzigen in het overzicht.htm" plan-grid

# Back into the plan grid, on the first row, as a user clicks; then the
# element window of that row.
plan_at=$(probe | sed -n 's/^sub ".*screen=\([0-9-]*,[0-9-]*\).*/\1/p' | head -1)
IFS=, read -r px py <<<"$plan_at"
click_at $((px + 120)) $((py + 45))
keys ctrl+g
wait_window '^Eigenschappen' 60 >/dev/null
wait_active '^Eigenschappen' 60
keys F1
expect_help "3.3.2 Wijzigen in het Eigenschappenvenster.htm" element-window
