#!/usr/bin/env bash
# A plan without a stored placement opens in the normal state at its design
# size (never as a minimised title bar). Moved and resized with the mouse and
# saved, it opens again from the recent-files list where the user left it.
source "$(dirname "$0")/session.sh"
open_example
shot opened
line=$(probe_line '^sub "[^"]*Voorbeeld')
note "$line"
grep -q 'visible=1 minimized=0 maximized=0' <<<"$line" || fail "the plan window does not open in the normal state"
read -r _ _ width height <<<"$(numbers geom "$line")"
((width >= 600 && height >= 350)) || fail "the plan window opens ${width}x${height}, not at its design size"

# Moved by its title bar, then made larger by its upper left corner (the
# lower edge lies beyond the main window's document area).
first=$line
read -r left top _ <<<"$(numbers screen "$line")"
drag $((left + 150)) $((top + 10)) $((left + 270)) $((top + 90))
line=$(probe_line '^sub "[^"]*Voorbeeld')
read -r left top _ <<<"$(numbers screen "$line")"
drag $((left + 2)) $((top + 2)) $((left - 58)) $((top - 38))
line=$(probe_line '^sub "[^"]*Voorbeeld')
read -r left top _ <<<"$(numbers screen "$line")"
click_at $((left + 200)) $((top + 10))
shot moved
moved=$(probe_line '^sub "[^"]*Voorbeeld')
note "$moved"
read -r _ _ width2 height2 <<<"$(numbers geom "$moved")"
[ "$(numbers screen "$moved")" != "$(numbers screen "$first")" ] && ((width2 > width && height2 > height)) ||
    fail "the drags did not move and size the plan window"

keys ctrl+s
keys alt+b t
answer_nee_if_asked
wait_for 50 '! probe | grep -q "^sub \"[^\"]*Voorbeeld[^\"]*\" visible=1"' || fail "the plan did not close"
keys alt+b 1
wait_probe '^sub "[^"]*Voorbeeld[^"]*" visible=1'
settle
shot reopened
again=$(probe_line '^sub "[^"]*Voorbeeld')
note "$again"
grep -q 'minimized=0 maximized=0' <<<"$again" || fail "the reopened plan window is not in the normal state"
[ "$(numbers geom "$again")" = "$(numbers geom "$moved")" ] ||
    fail "the reopened plan window is at $(numbers geom "$again"), not where it was left ($(numbers geom "$moved"))"
