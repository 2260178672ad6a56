#!/usr/bin/env bash
# The program quit from a plan's own File menu while the plan is open: the
# plan and the program end cleanly, with exit code 0.
source "$(dirname "$0")/session.sh"
start_session
start_program "$PROGRAM_HOME/Voorbeelden/Voorbeeld.mjp"
wait_main_window
wait_probe '^sub "[^"]*Voorbeeld'
shot opened
keys alt+b a
sleep 1
shot after-quit
if program_running && probe | grep -q '^modal "[^"]'; then
    note "a save question came: answering Nee"
    keys alt+n
fi
expect_clean_exit
