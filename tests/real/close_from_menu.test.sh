#!/usr/bin/env bash
# A plan closed from its own File menu, then the program quit from the same
# menu: the window goes, the program stays up and ends cleanly.
source "$(dirname "$0")/session.sh"
open_example
shot opened
keys alt+b t
shot after-close
answer_nee_if_asked
settle
program_running || fail "the program ended when the plan was closed"
probe | grep -q '^sub "' && fail "the plan window is still there"
shot closed
