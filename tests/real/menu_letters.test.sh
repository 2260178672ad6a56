#!/usr/bin/env bash
# Every menu of the menu bar by keyboard, with a plan open. "Bestand",
# "Bewerken" and "Beeld" share the letter B: each further Alt+B goes on to the
# next of them and round again, and so does B alone while the menu bar is
# active (after Escape from an open menu) or in an open menu without an item
# of that letter; in "Beeld", whose "Bibliotheek" takes B, B picks that item.
# F10 opens the first menu, and the arrows walk to every other one.
source "$(dirname "$0")/session.sh"
open_example

MENUS=(Bestand Bewerken Beeld Extra Venster Help)
# The caption of the open menu of the menu bar (its objectName is hmnuMain<n>).
open_menu()
{
    local n
    n=$(probe | grep -E '^window QMenu "hmnuMain[0-9]+" .*visible=1' | sed -E 's/.*"hmnuMain([0-9]+)".*/\1/' | tail -1)
    [ -n "$n" ] && echo "${MENUS[$n]}"
}
expect_menu()
{
    local wanted=$1 how=$2
    wait_for 30 '[ "$(open_menu)" = "$wanted" ]' || fail "$how: '$wanted' is not open (open: '$(open_menu)')"
    # On a busy machine the menu is told open before it has settled as the
    # bar's active menu; the next key waits until the program is done.
    settle
}
no_menu() { wait_for 30 '[ -z "$(open_menu)" ]' || fail "$1: '$(open_menu)' stays open"; }

keys alt+b
expect_menu Bestand "Alt+B"
shot bestand
keys alt+b
expect_menu Bewerken "Alt+B again"
keys alt+b
expect_menu Beeld "Alt+B a third time"
shot beeld
keys alt+b
expect_menu Bestand "Alt+B a fourth time"
keys alt+e
expect_menu Extra "Alt+E in an open menu"
keys Escape
no_menu "Escape"
# The menu bar is still active: B alone goes on from Extra to the next B menu.
keys b
expect_menu Bestand "B on the active menu bar"
keys b
expect_menu Bewerken "B in Bestand, which has no item with B"
keys b
expect_menu Beeld "B in Bewerken"
keys Escape Escape
no_menu "Escape twice"
program_running || fail "the program ended"
[ -z "$(probe | grep '^modal "[^"]')" ] || fail "a window opened: $(probe | grep '^modal')"

# A later Alt+B starts at Bestand again.
keys alt+b
expect_menu Bestand "Alt+B after the menus were left"
# Alt alone closes the open menu, as everywhere on the desktop.
keys alt
no_menu "Alt alone"
keys Escape

keys F10
expect_menu Bestand "F10"
# A menu opened by the arrows has no item highlighted, so Right goes on to
# the next menu every time, also from "Bewerken", whose first item
# "Toevoegen" has a sub-menu.
for menu in "${MENUS[@]:1}"; do
    keys Right
    expect_menu "$menu" "Right arrow"
done
keys Right
expect_menu Bestand "Right arrow past Help"
keys Left
expect_menu Help "Left arrow from Bestand"
shot help
keys Escape Escape
no_menu "Escape"

# B in Beeld picks its own "Bibliotheek".
keys alt+b alt+b alt+b
expect_menu Beeld "Alt+B three times"
keys b
wait_window 'Bibliotheek' 30 >/dev/null
no_menu "Bibliotheek chosen"
shot bibliotheek
program_running || fail "the program ended"
