#!/usr/bin/env bash
# A plan window closed with the close box of its own title bar (a real click):
# the window goes, the program stays up, and quits cleanly afterwards.
source "$(dirname "$0")/session.sh"
open_example
wait_probe '^sub "[^"]*Voorbeeld[^"]*" visible=1 minimized=0'
shot opened
line=$(probe_line '^sub "[^"]*Voorbeeld')
read -r left top <<<"$(sed -E 's/.*screen=([0-9-]+),([0-9-]+).*/\1 \2/' <<<"$line")"
width=$(sed -E 's/.*geom=[0-9-]+,[0-9-]+,([0-9]+),.*/\1/' <<<"$line")
note "plan window at $left,$top, $width wide"
# The close box is the rightmost button of the sub-window's title bar.
click_at $((left + width - 12)) $((top + 11))
shot after-close-box
answer_nee_if_asked
program_running || fail "the program ended when the plan was closed"
probe | grep -q '^sub "' && fail "the plan window is still there"
shot closed
keys alt+b a
expect_clean_exit
