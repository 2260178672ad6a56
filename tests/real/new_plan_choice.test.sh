#!/usr/bin/env bash
# The new-plan dialog selects no initial plan by itself: nothing shows as
# chosen, "Ok" alone makes no plan, and choosing "Standaard" with the keys
# and then "Ok" opens a new plan.
source "$(dirname "$0")/session.sh"
start_session
start_program
wait_main_window
keys alt+b n
wait_window '^Nieuw begroting$' >/dev/null
wait_active '^Nieuw begroting$'
settle
shot dialog
state=$(probe)
echo "$state" | grep -E '^list "lvNew"' >&2
echo "$state" | grep -qE '^list "lvNew" .*selected=\(\)' || fail "an initial plan shows as selected before the user chose one"
# The entry with the keyboard cursor is painted as if chosen: there is none.
echo "$state" | grep -qE '^list "lvNew" .*current=\(\)' || fail "an initial plan is painted as chosen before the user chose one"
keys alt+o
[ -n "$(find_window '^Nieuw begroting$')" ] || fail "Ok without a chosen initial plan closed the dialog"
probe | grep -q '^sub "' && fail "Ok without a chosen initial plan made a plan"
# The keyboard way: Tab back to the list, an arrow key chooses the first plan.
for _ in 1 2 3 4 5 6; do
    probe | grep -q '^focus QListWidget "lvNew"' && break
    keys shift+Tab
done
probe | grep -q '^focus QListWidget "lvNew"' || fail "Tab does not reach the list of initial plans"
probe | grep -qE '^list "lvNew" .*selected=\(\)' || fail "reaching the list chose a plan by itself"
keys Down
shot chosen
probe | grep -qE '^list "lvNew" .*selected=\(Standaard\)' || fail "the arrow key did not choose Standaard"
# Ok by a click, as most users give it.
read -r bx by bw bh <<<"$(numbers screen "$(probe | grep -E '^control QPushButton "cmdOK"')")"
click_at $((bx + bw / 2)) $((by + bh / 2))
# The chosen plan is made: the dialog closes and the plan window opens.
wait_probe '^sub "Begroting' 120
# Asked of the program itself: the window manager may keep the closed
# dialog's frame listed a while.
probe | grep -q '^window QDialog "frmNewPlan"' && fail "the new-plan dialog stays open"
shot plan
