#!/usr/bin/env bash
# Find over the library window's overview, with keys: Ctrl+F on the
# overview, a column and a price no element has, Enter. "Niet gevonden!"
# closed with Enter leaves the find window on the overview, painted in the
# find colour, with the column chosen, and the plan's grid as it was: the
# window manager hands the keyboard to the main window while the message
# closes, and the plan's grid taking it must not take the search over.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

FIND_COLOUR='selback=#ff0000'
attached() { grid_head "$1" | grep -q "$FIND_COLOUR"; }
column_chosen() { control_line lstColumn | sed -E 's/.* text="([^"]*)".*/\1/'; }

open_example
open_library_below_plan
click_at "$(($(place_of vsBiblio cols 0) + 36))" "$(place_of vsBiblio rows 1)"
wait_for 50 'probe | grep -q "^focus .*holder=\"vsBiblio\""' || fail "the overview did not take the keyboard"
keys ctrl+f
wait_active '^Zoeken$'
attached vsBiblio || fail "the find window opened on another grid than the overview: $(grid_head vsBiblio)"

# The price column, by keys from the first column of the list.
keys Home
press_until Down 8 '[ "$(column_chosen)" = "Prijs / eh" ]' ||
    fail "the column list offers no 'Prijs / eh' (at '$(column_chosen)')"
keys Tab Tab
probe | grep -q '^focus .*"txtText"' || fail "two Tabs from the column list reached $(probe | grep '^focus')"
type_text 99999999
keys Return
wait_for 50 'probe | grep -q "qt_msgbox_label.* text=\"Niet gevonden!\""' ||
    fail "a price no element has said: $(probe | grep qt_msgbox_label | head -1)"
shot not-found
keys Return
wait_for 50 '! probe | grep -q "^modal \"[^\"]"' || fail "Enter left the message open"
wait_active '^Zoeken$'
settle
shot after-message
attached vsBiblio || fail "after the message the find window left the overview: $(grid_head vsBiblio)"
! attached vsPlan || fail "after the message the find window went to the plan's grid: $(grid_head vsPlan)"
[ "$(column_chosen)" = "Prijs / eh" ] || fail "after the message the column chosen is '$(column_chosen)'"

keys Escape
keys alt+b a
answer_nee_if_asked
expect_clean_exit
