#!/usr/bin/env bash
# The program quit from a plan's own File menu while the plan is open: the
# plan and the program end cleanly, with exit code 0.
source "$(dirname "$0")/session.sh"
open_example
shot opened
keys alt+b a
shot after-quit
answer_nee_if_asked
expect_clean_exit
