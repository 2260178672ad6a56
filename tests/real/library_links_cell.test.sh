#!/usr/bin/env bash
# The library overview's WWW cell takes no text: on an element without web
# links neither F2 nor a typed letter opens an editor there, where a text
# typed into it stayed on screen and was kept nowhere.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

open_example
open_library_below_plan
click_at "$(($(place_of vsBiblio cols 0) + 36))" "$(place_of vsBiblio rows 1)"
wait_for 50 'probe | grep -q "^focus .*holder=\"vsBiblio\""' || fail "the overview did not take the keyboard"

# The WWW column by keys from the first column.
keys Home
press_until Right 12 '[ "$(grid_field vsBiblio colkey)" = sWWW ]' ||
    fail "Right did not reach the WWW column (at $(grid_field vsBiblio colkey))"
# The row clicked, a group of the overview, has no links: its WWW cell shows nothing.
row=$(grid_field vsBiblio row)
www_text() { grid_lines vsBiblio | awk -v r="$row" '$1 == "row" && $2 == r' | awk -F' [|] ' '{ print $NF }' | sed 's/ *$//'; }
[ -z "$(www_text)" ] || fail "the WWW cell of row $row shows '$(www_text)'"

keys F2
settle
[ "$(grid_field vsBiblio editing)" = 0 ] || { shot f2; fail "F2 opened an editor in the WWW cell of row $row"; }
type_text x
settle
[ "$(grid_field vsBiblio editing)" = 0 ] || { shot typed; fail "a typed letter opened an editor in the WWW cell of row $row"; }
[ -z "$(www_text)" ] || fail "the WWW cell of row $row shows '$(www_text)' after a typed letter"
note "the WWW cell of row $row took neither F2 nor a letter"
shot links-cell

keys alt+b a
answer_nee_if_asked
expect_clean_exit
