#!/usr/bin/env bash
# Escape in the element window while a box holds a change asks the closing
# question; answered Nee, the window stays open with the keyboard back in
# the box the user was typing in, so that what he types next lands there
# and Return goes on in the text instead of pressing "Ok".
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

focus_holder() { probe | sed -n 's/^focus [A-Za-z]* "[^"]*" holder="\([^"]*\)".*/\1/p'; }

open_example
click_row_of_code VW
keys ctrl+g
wait_probe '^modal "Eigenschappen' 10
keys Tab ctrl+End
[ "$(focus_holder)" = txtOmschrijving ] || fail "Tab from the code reached $(probe | grep '^focus'), not the description"
type_text " x"
keys Escape
wait_for 50 'probe | grep -q "^window QMessageBox"' || fail "Escape after a change asked no closing question"
keys alt+n
wait_for 50 '! probe | grep -q "^window QMessageBox"' || fail "Nee did not answer the closing question"
probe | grep -q '^window .*title="Eigenschappen' || fail "Nee closed the element window"
[ "$(focus_holder)" = txtOmschrijving ] || { shot after-nee; fail "after Nee the keyboard is on $(probe | grep '^focus'), not back in the description"; }
keys Return
probe | grep -q '^window .*title="Eigenschappen' || fail "Return after Nee closed the element window"
note "after Nee the description has the keyboard again"
close_element_window
keys alt+b a
answer_nee_if_asked
expect_clean_exit
