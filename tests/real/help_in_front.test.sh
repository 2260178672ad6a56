#!/usr/bin/env bash
# F1 opens the help page of the window the user works in, and the help window
# comes in front of it with the keyboard: in the plan grid, in the modal
# element window, in the units window and in the find window.
source "$(dirname "$0")/session.sh"
start_session
start_program "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'
sleep 1

# The help window is the active window, on top of the stacking order, and
# shows the page; then it is closed again with its own button.
expect_help()
{
    local page=$1 step=$2
    local help
    help=$(wait_window 'Help$')
    wait_active 'Help$'
    sleep 0.3
    shot "$step"
    [ "$(printf '%d' "$help")" = "$(stacking_order | tail -1)" ] || fail "$step: the help window is not in front"
    probe | grep -qF "page \"brwHelp\" in \"Tarvo4 Help\" file=\"$page\"" ||
        fail "$step: the help window does not show '$page' ($(probe | grep '^page'))"
    keys alt+s
    wait_no_window 'Help$'
}

keys F1
expect_help "3.3.1 Wijzigen in het overzicht.htm" plan-grid

keys ctrl+g
wait_window '^Eigenschappen' >/dev/null
wait_active '^Eigenschappen'
keys F1
expect_help "3.3.2 Wijzigen in het Eigenschappenvenster.htm" element-window
wait_active '^Eigenschappen'
keys Escape
sleep 0.3
[ -n "$(find_window '^Eigenschappen')" ] && keys alt+s
wait_no_window '^Eigenschappen'

keys alt+e e
wait_active '^Eenheden$'
keys F1
expect_help "4.3 Eenheden.htm" units-window
wait_active '^Eenheden$'
keys Escape
wait_no_window '^Eenheden$'

keys ctrl+f
wait_active '^Zoeken$'
keys F1
expect_help "3.4 Zoeken en selecteren.htm" find-window
keys Escape
wait_no_window '^Zoeken$'

keys ctrl+m
wait_active '^Wijzigen selectie$'
keys F1
expect_help "3.3.3 Groepsgewijs wijzigen.htm" group-edit-window
