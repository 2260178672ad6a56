#!/usr/bin/env bash
# Find in the example plan as a planner does it: the description column
# clicked, Ctrl+F, the word typed, Enter. The find window takes the keyboard;
# with "only in the unfolded structure" unticked the search reaches folded
# rows, opens their branch and makes the row found the current row of the
# element grid, painted in the find colour.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/plan_grids.sh"

# The current row and column of the element grid, as "row col".
plan_cursor()
{
    probe | awk '/^grid / { last = $0 } index($0, "places \"vsPlan\"") == 1 { print last; exit }' |
        sed -E 's/.* row=([0-9-]+) col=([0-9-]+).*/\1 \2/'
}

open_example_maximised
wait_probe '^places "vsPlan" .* rows 1:'

# The description column of the first row, then Ctrl+F.
click_at "$(place_of vsPlan cols 2)" "$(place_of vsPlan rows 1)"
keys ctrl+f
wait_active '^Zoeken$'
shot find-open
probe | grep -q '^focus .*"txtText"' || probe | grep -E '^focus' | grep -qv 'vsGrid' ||
    fail "the find window has no box for the text ($(probe | grep '^focus'))"

# Folded rows are searched too once the box is unticked (Alt+O).
type_text kozijn
keys alt+o
keys Return
shot after-find
probe | grep -q '^modal "[^"]' && { probe | grep '^modal' >&2; fail "the search found nothing"; }
read -r row col <<<"$(plan_cursor)"
note "current cell after the search: row $row col $col"
[ "$row" -gt 1 ] || fail "the search did not move to a row ($row)"
line=$(probe | grep -E "^row $row " | head -1)
[ -n "$line" ] || fail "the row found is not shown (its branch stays folded)"
echo "$line" | grep -qi 'kozijn' || fail "the row found does not hold the word: $line"
[ "$col" = 2 ] || fail "the current column is not the description column ($col)"

# Enter again goes on to the next row holding the word.
keys Return
read -r next _ <<<"$(plan_cursor)"
note "next hit: row $next"
[ "$next" -gt "$row" ] || fail "the next search did not go on after row $row ($next)"
probe | grep -E "^row $next " | grep -qi 'kozijn' || fail "the next row found does not hold the word"
shot next-hit
keys alt+s
wait_for 50 '! probe | grep -q "^window QWidget \"frmZoeken\""' || fail "Sluiten leaves the find window open"
program_running || fail "the program ended"
