#!/usr/bin/env bash
# Two cells of one row typed in turn with real keys (F2 and Enter, arrows,
# typing and Tab): each value lands in its own cell, the current cell stays
# where the keys put it, a grey cell refuses typing with a word in the status
# bar, and the saved file holds both values. An entry left open when the
# planner goes to the view list is taken before the view changes. A quantity
# typed for a year of an object is kept nowhere and shown nowhere.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

open_example_maximised
expand_row_of_code 'VW.01'
expand_row_of_code '27.01'
# The years overview off (Ctrl+J, Beeld > Jarenoverzicht), so that every column of
# the element grid is in sight.
keys ctrl+j
shot expanded

# The description: F2, a new text, Enter; the current cell stays there.
click_at $(cell_middle DAK07 Omschrijving)
[ "$(grid_field vsPlan colkey)" = mOmschrijving ] || fail "the click did not make the description current"
keys F2 ctrl+a
type_text 'Dakveiligheid keuren'
keys Return
shot description-typed
[ "$(grid_field vsPlan editing)" = 0 ] || fail "the editor stays open after Enter"
[ "$(grid_field vsPlan colkey)" = mOmschrijving ] || fail "after Enter the current cell is $(grid_field vsPlan colkey), not the description"

# Along the row with the arrows to the quantity; typed over, Tab to the cost.
keys Right Right Right
[ "$(grid_field vsPlan colkey)" = dAantal ] || fail "three times Right reached $(grid_field vsPlan colkey), not the quantity"
type_text 2
keys Tab
shot quantity-typed
[ "$(grid_field vsPlan editing)" = 0 ] || fail "the editor stays open after Tab"
[ "$(grid_field vsPlan colkey)" = dKosten ] || fail "after Tab the current cell is $(grid_field vsPlan colkey), not the cost"

# Typing into the grey cost cell is refused with a word.
type_text 5
[ "$(grid_field vsPlan editing)" = 0 ] || fail "the read-only cost cell opened for editing"
probe | grep -q '^status .*text="Deze cel kan niet worden gewijzigd."' || fail "typing into a read-only cell went without a word"

# Back to the quantity: typed over again, Enter; the quantity stays current.
keys Left
type_text 3
keys Return
[ "$(grid_field vsPlan colkey)" = dAantal ] || fail "after Enter the current cell is $(grid_field vsPlan colkey), not the quantity"

description=$(cell_text DAK07 Omschrijving)
quantity=$(cell_text DAK07 Hoeveelheid)
cost=$(cell_text DAK07 Kosten)
note "DAK07: description '$description' quantity '$quantity' cost '$cost'"
[ "$description" = 'Dakveiligheid keuren' ] || fail "the description shows '$description'"
[[ "$quantity" =~ ^3([.,]000)?$ ]] || fail "the quantity shows '$quantity', not 3"
[[ "$cost" =~ ^555([.,]00)?$ ]] || fail "the cost shows '$cost', not 555"

keys ctrl+s
shot saved
stored=$(sqlite3 "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp" "SELECT mOmschrijving || '/' || dAantal || '/' || dKosten FROM Element WHERE ID_Element = 246")
note "stored: $stored"
[[ "$stored" =~ ^Dakveiligheid\ keuren/3(\.0)?/555(\.0)?$ ]] || fail "the file holds '$stored' for DAK07"

# The description typed again and left open: a click on the view list takes
# it, as Return would, before the rows are read for the next view.
click_at $(cell_middle DAK07 Omschrijving)
keys F2 ctrl+a
type_text 'Dakveiligheid jaarlijks keuren'
[ "$(grid_field vsPlan editing)" = 1 ] || fail "F2 opened no editor on the description"
choose_view Aantallen
shot view-switched-with-entry-open
[ "$(grid_field vsPlan editing)" = 0 ] || fail "the editor stays open after the view switch"

# In Aantallen a quantity typed into a year of an object (27.01, which has no
# cycle of its own) is kept nowhere, and its cell shows none: it showed the
# typed 5 as if the plan held it.
cycles() { sqlite3 "$1" "SELECT group_concat(ID_Cyclus || ':' || IFNULL(mJaren, '') || '/' || IFNULL(mAantallen, ''), ' ') FROM Cyclus"; }
cycles_before=$(cycles "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp")
keys ctrl+j
settle
grid_lines vsPlan | grep -qF '| 27.01 |' || expand_row_of_code 'VW.01'
object_row=$(grid_lines vsPlan | awk -F ' [|] ' '$3 == "27.01" { split($1, f, " "); print f[2] }' | head -1)
[ -n "$object_row" ] || fail "the row of 27.01 is not in sight"
y=$(grid_lines vsTaken | awk -v r="$object_row" '$2 == r { for (i = 1; i <= NF; i++) if ($i ~ /^y=/) print substr($i, 3) }' | head -1)
x=$(place_of vsTaken cols 3)
[ -n "$y" ] && [ "$y" -ge 0 ] && [ -n "$x" ] || fail "the year 2030 of 27.01 is out of sight"
click_at "$x" "$y"
[ "$(grid_field vsTaken colkey)" = COL2030 ] || fail "the click made $(grid_field vsTaken colkey) current, not 2030"
type_text 5
keys Return
settle
fail_if_asked "a quantity typed for an object asked something"
shown=$(grid_lines vsTaken | awk -v r="$object_row" '$2 == r' | awk -F ' [|] ' '{ print $5 }')
shot object-year-typed
[ -z "$shown" ] || fail "the year 2030 of the object 27.01 shows '$shown', which the plan does not hold"
save_plan "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
[ "$(cycles "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp")" = "$cycles_before" ] ||
    fail "a quantity typed for an object changed a cycle in the file"
stored=$(sqlite3 "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp" "SELECT mOmschrijving FROM Element WHERE ID_Element = 246")
[ "$stored" = 'Dakveiligheid jaarlijks keuren' ] ||
    fail "the description left open when the view list was chosen was dropped: the file holds '$stored'"
keys alt+b a
answer_nee_if_asked
expect_clean_exit
